/*
 * Records the quads, lines and debug texts of a frame instead of showing them. Calls that set the
 * texture, blending, mapping or clip only change m_State, and each recorded shape takes a copy of
 * it. Drawing goes through TouchFrame, which empties the lists only if the frame before has ended.
 * Textures live in a map by slot, which links a quad to its file name.
 */
#include "support/devices/fake_graphics.h"

#include "engine/storage.h"

#include <algorithm>
#include <iterator>
#include <utility>

static CBox BoxAround(std::span<const vec2> Points)
{
	// Starts from the first point, so the span must not be empty.
	CBox Box = {Points[0], Points[0]};
	for(const vec2 &Point : Points)
	{
		Box.m_Min = {std::min(Box.m_Min.x, Point.x), std::min(Box.m_Min.y, Point.y)};
		Box.m_Max = {std::max(Box.m_Max.x, Point.x), std::max(Box.m_Max.y, Point.y)};
	}
	return Box;
}

CBox CDrawnQuad::Bounds() const
{
	return BoxAround(m_aPositions);
}

CBox CDrawnQuad::Subset() const
{
	return BoxAround(m_aTexCoords);
}

CFakeGraphics::CFakeGraphics(int Width, int Height)
{
	m_ScreenWidth = Width;
	m_ScreenHeight = Height;
	CFakeGraphics::MapScreen(0, 0, Width, Height);
	LoadNullTexture();
	// Drops whatever the null texture left in the map, so that NumTextures starts at zero.
	m_Textures.clear();
}

std::vector<CDrawnQuad> CFakeGraphics::QuadsWith(int Texture) const
{
	std::vector<CDrawnQuad> Found;
	std::ranges::copy_if(
		m_Quads, std::back_inserter(Found), [&](const CDrawnQuad &Quad) { return Quad.m_Texture == Texture; });
	return Found;
}

std::vector<CDrawnQuad> CFakeGraphics::QuadsWith(const std::string &Filename) const
{
	std::vector<CDrawnQuad> Found;
	for(const CDrawnQuad &Quad : m_Quads)
	{
		const auto Texture = m_Textures.find(Quad.m_Texture);
		// Names are looked up now, not when the quad was drawn: a quad whose texture has since
		// been deleted is no longer found.
		if(Texture != m_Textures.end() && Texture->second.m_Filename == Filename)
			Found.push_back(Quad);
	}
	return Found;
}

void CFakeGraphics::TouchFrame()
{
	// Reads and resets the flag in one step, so only the first drawing after the end of a frame
	// clears the lists.
	if(!std::exchange(m_FrameEnded, false))
		return;
	m_Frame++;
	m_Quads.clear();
	m_Lines.clear();
	m_DebugTexts.clear();
	m_ClearColor.reset();
}

void CFakeGraphics::EndFrame()
{
	// Makes a frame without any drawing count too: after two swaps in a row the lists are empty,
	// and do not still show the earlier frame.
	TouchFrame();
	m_FrameEnded = true;
}

void CFakeGraphics::Swap()
{
	m_NumSwaps++;
	EndFrame();
}

void CFakeGraphics::Clear(float r, float g, float b)
{
	TouchFrame();
	m_ClearColor = vec4(r, g, b, 0);
}

void CFakeGraphics::ClipEnable(int x, int y, int w, int h)
{
	const CBox Window = {vec2(0, 0), vec2(m_ScreenWidth, m_ScreenHeight)};
	// Does not depend on the mapping: in a window of 800 x 600, a clip at (200, 150) of 400 x 300
	// becomes (0.25, 0.25) to (0.75, 0.75).
	m_State.m_Clip = Window.Fraction(CBox{vec2(x, y), vec2(x, y) + vec2(w, h)});
}

void CFakeGraphics::MapScreen(float TopLeftX, float TopLeftY, float BottomRightX, float BottomRightY)
{
	CGraphicsBase::MapScreen(TopLeftX, TopLeftY, BottomRightX, BottomRightY);
	m_State.m_Screen = {{TopLeftX, TopLeftY}, {BottomRightX, BottomRightY}};
}

bool CFakeGraphics::LoadPNG(CImageInfo *pImg, const char *pFilename, int StorageType)
{
	// Fetched at each load, as Init does not do it. The kernel must hold a storage by then.
	m_pStorage = Kernel()->RequestInterface<IStorage>();
	return CGraphicsBase::LoadPNG(pImg, pFilename, StorageType);
}

int CFakeGraphics::LoadTexture(const char *pFilename, int StorageType, int StoreFormat, int Flags)
{
	constexpr unsigned char WHITE[] = {255, 255, 255, 255};
	const int Slot = m_ReadTextureFiles || !*pFilename
		? CGraphicsBase::LoadTexture(pFilename, StorageType, StoreFormat, Flags)
		: LoadTextureRaw(1, 1, CImageInfo::FORMAT_RGBA, WHITE, CImageInfo::FORMAT_RGBA, Flags);
	// Without this check, the index operator would add an entry for a slot that has none, such as
	// that of the null texture.
	if(m_Textures.contains(Slot))
		m_Textures[Slot].m_Filename = pFilename;
	return Slot;
}

void CFakeGraphics::CreateTexture(int Slot, int Width, int Height, int Format, const void *pData, int)
{
	// Copied even when it is not kept, so that the sanitizer sees data that is shorter than its size says.
	const unsigned char *pPixels = static_cast<const unsigned char *>(pData);
	const size_t Size = static_cast<size_t>(Width) * Height * CImageInfo::BytesPerPixel(Format);
	m_Textures[Slot] = {"", Width, Height, Format, {pPixels, pPixels + Size}};
	// Assigning a new vector gives the memory back, which clear() need not do.
	if(!m_KeepPixels)
		m_Textures[Slot].m_Pixels = std::vector<unsigned char>();
}

void CFakeGraphics::QuadsText(float x, float y, float Size, float r, float g, float b, float a, const char *pText)
{
	// Must come before the text is noted, or the base class's drawing could start the new frame
	// and wipe it.
	TouchFrame();
	if(m_Record)
		m_DebugTexts.push_back(pText);
	CGraphicsBase::QuadsText(x, y, Size, r, g, b, a, pText);
}

int CFakeGraphics::GetVideoModes(CVideoMode *pModes, int MaxModes)
{
	const int Count = std::min(MaxModes, static_cast<int>(m_VideoModes.size()));
	std::copy_n(m_VideoModes.begin(), Count, pModes);
	return Count;
}

void CFakeGraphics::DrawVertices(EDrawing Drawing, std::span<const CVertex> Vertices)
{
	TouchFrame();
	if(!m_Record)
		return;

	const auto Position = [&](size_t i) { return vec2(Vertices[i].m_X, Vertices[i].m_Y); };
	const auto Color = [&](size_t i) {
		const CColor &Color = Vertices[i].m_Color;
		return vec4(Color.m_R, Color.m_G, Color.m_B, Color.m_A);
	};
	if(Drawing == DRAWING_LINES)
	{
		// Two vertices make a line, so their number must be even. The colour is that of the first.
		for(size_t i = 0; i < Vertices.size(); i += 2)
			m_Lines.push_back({m_State, Position(i), Position(i + 1), Color(i)});
		return;
	}

	for(size_t i = 0; i < Vertices.size(); i++)
	{
		// Corner 0 opens a new quad with the state of this moment, and the next three fill it:
		// vertex 5 is corner 1 of the second quad.
		const size_t Corner = i % NUM_CORNERS;
		if(Corner == 0)
			m_Quads.push_back({m_State, {}, {}, {}});
		m_Quads.back().m_aPositions[Corner] = Position(i);
		m_Quads.back().m_aTexCoords[Corner] = {Vertices[i].m_TexCoord.m_U, Vertices[i].m_TexCoord.m_V};
		m_Quads.back().m_aColors[Corner] = Color(i);
	}
}
