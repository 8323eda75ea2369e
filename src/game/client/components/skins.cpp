/*
 * Turns each skin picture into two textures and a blood colour, and hands them out by index or
 * name. OnInit lists the folder, SkinScan picks out the PNG files, and LoadSkin does the work on
 * one copy of the pixels, which MakeColorable overwrites. RenderInfo then chooses between the
 * original and the grey texture, which is tinted with the player's colours.
 */
#include "game/client/components/skins.h"

#include "base/color.h"
#include "base/mem.h"
#include "base/str.h"
#include "engine/storage.h"

static constexpr char EXTENSION[] = ".png";
static constexpr int BODY_SIDE = 96; // the body is the top-left square of this many pixels
static constexpr int MAX_CHANNEL = 255;
static constexpr int BODY_GREY = 192; // what the body's main shade becomes in every skin, so that all tint alike
static constexpr int ALPHA = 3; // the channel of an RGBA pixel
static constexpr int SOLID_ALPHA = 128; // a more opaque pixel is part of the body
static constexpr int RGB_CHANNELS = 3;

// Calls Visit(pixel) for the top-left square of a picture, or as much of it as there is.
template<typename FVisit>
static void ForEachPixel(const CImageInfo &Image, int Side, FVisit Visit)
{
	const size_t PixelSize = CImageInfo::BytesPerPixel(Image.m_Format);
	for(int y = 0; y < std::min(Side, Image.m_Height); y++)
	{
		for(int x = 0; x < std::min(Side, Image.m_Width); x++)
			Visit(Image.m_pData + (y * Image.m_Width + x) * PixelSize);
	}
}

static bool IsSolid(const CImageInfo &Image, const unsigned char *pPixel)
{
	// Without an alpha channel each pixel counts as solid. The format is tested first, because a
	// pixel of three bytes has no pPixel[ALPHA].
	return Image.m_Format != CImageInfo::FORMAT_RGBA || pPixel[ALPHA] > SOLID_ALPHA;
}

static void SetGrey(unsigned char *pPixel, int Grey)
{
	std::fill_n(pPixel, RGB_CHANNELS, Grey);
}

// The body's average colour at unit length; white for a body that is black or invisible.
static vec3 BloodColor(const CImageInfo &Image)
{
	vec3 Sum;
	ForEachPixel(Image, BODY_SIDE, [&](const unsigned char *pPixel) {
		if(IsSolid(Image, pPixel))
			Sum = {Sum.r + pPixel[0], Sum.g + pPixel[1], Sum.b + pPixel[2]};
	});
	// Dividing by the length keeps the hue and drops the brightness: a sum of (300, 400, 0) has
	// length 500 and gives (0.6, 0.8, 0).
	const float Length = std::hypot(Sum.r, Sum.g, Sum.b);
	return Length > 0.0f ? vec3{Sum.r / Length, Sum.g / Length, Sum.b / Length} : vec3{1.0f, 1.0f, 1.0f};
}

static void MakeColorable(const CImageInfo &Image)
{
	ForEachPixel(Image, INT_MAX,
		[](unsigned char *pPixel) { SetGrey(pPixel, (pPixel[0] + pPixel[1] + pPixel[2]) / RGB_CHANNELS); });

	int aFrequency[MAX_CHANNEL + 1] = {};
	// All three channels are equal by now, so the first one is enough. Pixels that are not solid
	// add 0, and in a tie the darkest shade is taken.
	ForEachPixel(Image, BODY_SIDE, [&](const unsigned char *pPixel) { aFrequency[*pPixel] += IsSolid(Image, pPixel); });
	const auto MainGrey = static_cast<int>(std::ranges::max_element(aFrequency) - aFrequency);

	// Stretches the shades on both sides of the main one. With a main grey of 128, 64 becomes 96,
	// 128 becomes 192, and 200 becomes 192 + 72 * 63 / 127 = 227. Neither division can be by zero:
	// the first needs a grey above MainGrey, so MainGrey is below 255, and the second a grey from
	// 1 up to MainGrey.
	ForEachPixel(Image, BODY_SIDE, [MainGrey](unsigned char *pPixel) {
		const int Grey = *pPixel;
		if(Grey > MainGrey)
			SetGrey(pPixel, BODY_GREY + (Grey - MainGrey) * (MAX_CHANNEL - BODY_GREY) / (MAX_CHANNEL - MainGrey));
		else if(Grey > 0)
			SetGrey(pPixel, Grey * BODY_GREY / MainGrey);
	});
}

bool CSkins::CSkin::operator<(const CSkin &Other) const
{
	return str_comp(m_aName, Other.m_aName) < 0;
}

void CSkins::OnInit()
{
	m_aSkins.clear();
	Storage()->ListDirectory(IStorage::TYPE_ALL, "skins", SkinScan, this);
	if(m_aSkins.empty())
	{
		Console()->Print(IConsole::LEVEL_STANDARD, "gameclient", "failed to load skins. folder='skins/'");
		m_aSkins.add(CSkin());
	}
}

int CSkins::SkinScan(const char *pName, int IsDir, int StorageType, void *pUser)
{
	if(!IsDir && str_ends_with(pName, EXTENSION))
		static_cast<CSkins *>(pUser)->LoadSkin(pName, StorageType);
	return 0;
}

void CSkins::LoadSkin(const char *pFilename, int StorageType)
{
	char aPath[IStorage::MAX_PATH_LENGTH];
	str_format(aPath, sizeof(aPath), "skins/%s", pFilename);
	CImageInfo Image;
	if(!Graphics()->LoadPNG(&Image, aPath, StorageType))
	{
		Console()->Printf(IConsole::LEVEL_INFO, "game", "failed to load skin from %s", pFilename);
		return;
	}
	// Owns the pixels from here on and releases them when the function returns.
	const mem_ptr<unsigned char> Pixels(Image.m_pData);

	CSkin Skin;
	// The original texture and the blood colour have to be taken before MakeColorable turns the
	// same pixels grey.
	Skin.m_OrgTexture = Graphics()->LoadImage(Image);
	Skin.m_BloodColor = BloodColor(Image);
	MakeColorable(Image);
	Skin.m_ColorTexture = Graphics()->LoadImage(Image);
	const int NameLength = str_length(pFilename) - str_length(EXTENSION);
	// The size includes the terminator: "blue.png" has 8 - 4 = 4 characters to keep, so 5 are
	// passed. A longer name is cut to fit m_aName.
	str_copy(Skin.m_aName, pFilename, std::min<int>(NameLength + 1, sizeof(Skin.m_aName)));

	Console()->Printf(IConsole::LEVEL_INFO, "game", "load skin %s", Skin.m_aName);
	m_aSkins.add(Skin);
}

const CSkins::CSkin *CSkins::Get(int Index) const
{
	// A command-line argument can change the client's state before the skins are loaded.
	static constexpr CSkin NOT_LOADED;
	// With ten skins, index 12 gives skin 2, and a negative remainder becomes 0. The test for an
	// empty list also prevents a modulo by zero.
	return m_aSkins.empty() ? &NOT_LOADED : &m_aSkins[std::max(Index % Num(), 0)];
}

int CSkins::Find(const char *pName) const
{
	for(int i = 0; i < Num(); i++)
	{
		if(str_comp(m_aSkins[i].m_aName, pName) == 0)
			return i;
	}
	return -1;
}

int CSkins::FindOrDefault(const char *pName) const
{
	const int Index = Find(pName);
	return Index >= 0 ? Index : std::max(Find(DEFAULT_SKIN), 0);
}

CBixRenderInfo CSkins::RenderInfo(int Index, bool UseCustomColor, int ColorBody, int ColorFeet) const
{
	if(!UseCustomColor)
		return {Get(Index)->m_OrgTexture, COLOR_WHITE, COLOR_WHITE, CBixRenderInfo::GAME_SIZE};
	return {Get(Index)->m_ColorTexture, GetColorV4(ColorBody), GetColorV4(ColorFeet), CBixRenderInfo::GAME_SIZE};
}

vec3 CSkins::GetColorV3(int PackedColor)
{
	const vec4 Color = GetColorV4(PackedColor);
	return {Color.r, Color.g, Color.b};
}

vec4 CSkins::GetColorV4(int PackedColor)
{
	const auto Byte = [PackedColor](
						  int Shift) { return static_cast<float>(PackedColor >> Shift & 0xff) / MAX_CHANNEL; };
	// The lightness byte runs from 0.5 at 0 to 1.0 at 255.
	return hsl_to_rgb(Byte(16), Byte(8), 0.5f + Byte(0) * 0.5f);
}
