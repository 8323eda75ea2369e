#include "base/io.h"
#include "base/mem.h"
#include "engine/client/png.h"
#include "game/tables/content.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace
{
const std::filesystem::path gs_Data = DATA_DIR;

// A picture of the data directory, decoded as the client does it.
class CPicture
{
public:
	explicit CPicture(const std::filesystem::path &Name)
	{
		const io_ptr File(io_open((gs_Data / Name).c_str(), IO_READ));
		m_Decoded = File && ReadPng(File.get(), &m_Image) == EPngResult::OK;
	}
	CPicture(const CPicture &) = delete;
	~CPicture() { mem_free(m_Image.m_pData); }

	bool IsDecoded() const { return m_Decoded; }
	bool HasAlpha() const { return m_Decoded && m_Image.m_Format == CImageInfo::FORMAT_RGBA; }
	std::pair<int, int> Size() const { return {m_Image.m_Width, m_Image.m_Height}; }

	// Whether more than a speck is visible. The outermost pixels are left out: a neighbour may spill into them.
	bool Shows(const SPRITE &Sprite) const
	{
		constexpr int FAINTEST = 32;
		const int Left = m_Image.m_Width * Sprite.m_X / Sprite.m_pSet->m_GridWidth;
		const int Top = m_Image.m_Height * Sprite.m_Y / Sprite.m_pSet->m_GridHeight;
		const int Width = m_Image.m_Width * Sprite.m_W / Sprite.m_pSet->m_GridWidth;
		const int Height = m_Image.m_Height * Sprite.m_H / Sprite.m_pSet->m_GridHeight;
		int NumVisible = 0;
		for(int y = Top + 1; y < Top + Height - 1; y++)
			for(int x = Left + 1; x < Left + Width - 1; x++)
				NumVisible += !HasAlpha() || m_Image.m_pData[(y * m_Image.m_Width + x) * 4 + 3] >= FAINTEST;
		return NumVisible > Width * Height / 100;
	}

	bool ShowsAnything() const
	{
		const SPRITESET OneCell = {nullptr, 1, 1};
		return Shows({"", &OneCell, 0, 0, 1, 1});
	}

private:
	CImageInfo m_Image;
	bool m_Decoded = false;
};

void ExpectSpritesOf(const IMAGE &Image, const CPicture &Picture)
{
	for(const SPRITE &Sprite : g_pData->m_aSprites)
	{
		if(Sprite.m_pSet->m_pImage == &Image && Sprite.m_W > 0)
		{
			EXPECT_TRUE(Picture.Shows(Sprite)) << Sprite.m_pName;
		}
	}
}

bool IsSheet(const IMAGE &Image)
{
	return std::ranges::any_of(g_pData->m_aSpriteSets, [&](const SPRITESET &Set) { return Set.m_pImage == &Image; });
}

// The pictures that an image of the content tables stands for: its file, or every skin for the null image.
std::vector<std::filesystem::path> PicturesOf(const IMAGE &Image)
{
	if(&Image != &g_pData->m_aImages[IMAGE_NULL])
		return {Image.m_pFilename};
	std::vector<std::filesystem::path> Skins;
	for(const auto &Entry : std::filesystem::directory_iterator(gs_Data / "skins"))
		Skins.push_back(Entry.path());
	return Skins;
}

// Cells whose sides are powers of two pixels: a cell that isn't whole takes in its neighbour's edge, and one that is a
// power of two stays whole in the halved texture of a lower texture quality. A picture that is no sheet is one cell.
void ExpectTexture(const CPicture &Picture, int CellsAcross = 1, int CellsDown = 1)
{
	ASSERT_TRUE(Picture.IsDecoded());
	const auto [Width, Height] = Picture.Size();
	const auto IsWhole = [](int Pixels, int Cells) {
		return Pixels % Cells == 0 && std::has_single_bit<unsigned>(Pixels / Cells);
	};
	EXPECT_TRUE(IsWhole(Width, CellsAcross) && IsWhole(Height, CellsDown))
		<< Width << "x" << Height << " pixels for " << CellsAcross << "x" << CellsDown << " cells";
	EXPECT_TRUE(Picture.ShowsAnything());
}
} // namespace

TEST(Pictures, EveryContentImageHoldsItsSprites)
{
	for(const IMAGE &Image : g_pData->m_aImages.subspan(IMAGE_NULL + 1))
	{
		SCOPED_TRACE(Image.m_pFilename);
		const CPicture Picture(Image.m_pFilename);
		ASSERT_TRUE(Picture.IsDecoded());
		ExpectSpritesOf(Image, Picture);
		if(!IsSheet(Image)) // a sheet's size is up to its grid, below
			ExpectTexture(Picture);
	}
}

TEST(Pictures, EverySheetIsCutIntoWholeCells)
{
	for(const SPRITESET &Set : g_pData->m_aSpriteSets)
	{
		for(const std::filesystem::path &Name : PicturesOf(*Set.m_pImage))
		{
			SCOPED_TRACE(Name);
			ExpectTexture(CPicture(Name), Set.m_GridWidth, Set.m_GridHeight);
		}
	}
}

TEST(Pictures, ThoseLoadedByNameExist)
{
	for(const char *pName : {"blob.png", "debug_font.png", "editor/background.png", "editor/checker.png",
			"editor/cursor.png", "editor/entities.png"})
	{
		SCOPED_TRACE(pName);
		ExpectTexture(CPicture(pName));
	}
}

TEST(Pictures, EverySkinIsComplete)
{
	std::set<std::string> Names;
	for(const auto &Entry : std::filesystem::directory_iterator(gs_Data / "skins"))
	{
		const std::string Name = Entry.path().stem();
		SCOPED_TRACE(Name);
		Names.insert(Name);
		const CPicture Skin(Entry.path());
		ASSERT_TRUE(Skin.HasAlpha());
		EXPECT_EQ(Skin.Size(), std::pair(256, 128));
		ExpectSpritesOf(g_pData->m_aImages[IMAGE_NULL], Skin);

		// The client takes such names for special skins, which players can't wear.
		EXPECT_EQ(Name[0] == 'x' || Name[1] == '_', Name == "x_ninja");
	}
	EXPECT_TRUE(Names.contains("default"));
	EXPECT_TRUE(Names.contains("x_ninja"));
}

TEST(Pictures, EveryFlagOfTheIndexExistsUnderACodeOfItsOwn)
{
	std::ifstream Index(gs_Data / "countryflags/index.txt");
	std::map<int, std::string> Names;
	for(std::string Name, Code; std::getline(Index, Name);)
	{
		if(Name.empty() || Name[0] == '#')
			continue;
		SCOPED_TRACE(Name);
		ASSERT_TRUE(std::getline(Index, Code) && Code.starts_with("== "));
		EXPECT_TRUE(Names.emplace(std::stoi(Code.substr(3)), Name).second);
		const CPicture Flag("countryflags/" + Name + ".png");
		ASSERT_TRUE(Flag.HasAlpha());
		EXPECT_EQ(Flag.Size(), std::pair(128, 64));
		EXPECT_TRUE(Flag.ShowsAnything());
	}
	EXPECT_GT(Names.size(), 200u);
	EXPECT_EQ(Names[-1], "default");
	EXPECT_EQ(Names[36], "AU"); // listed as 036, which must not be read as octal
	EXPECT_EQ(Names[392], "JP");
}
