/*
 * Looks after the pictures that a map's tiles and quads are drawn with. A loaded picture is taken
 * over as RGBA pixels along with a texture made from them, and the pixels are kept because the
 * search for opaque tiles reads them. Sorting the map's images by name moves them to new
 * positions, so every stored image index has to be translated in the same step.
 */
#include "game/editor/editor.h"

#include "base/mem.h"
#include "base/str.h"

#include <algorithm>

CEditorImage::~CEditorImage()
{
	// The graphics may be absent, as when the model is used without a window; the pixels are freed
	// either way.
	if(m_TexID != IGraphics::NO_TEXTURE && m_pEditor->Graphics())
		m_pEditor->Graphics()->UnloadTexture(m_TexID);
	mem_free(m_pData);
}

// A tile counts as opaque when no pixel of it lets more than a trace of the background through.
static constexpr int OPAQUE_ALPHA = 250;
static constexpr unsigned char FULL_CHANNEL = 255;
static constexpr int RGB_BYTES = 3;

void CEditorImage::AnalyseTileFlags()
{
	// Clear flags mean "not opaque", which is what a sheet keeps if its tiles would not be square.
	mem_zero(m_aTileFlags, sizeof(m_aTileFlags));
	const int TileWidth = m_Width / TILESET_SIDE;
	const int TileHeight = m_Height / TILESET_SIDE;
	if(TileWidth != TileHeight)
		return;
	// A sheet too small for a pixel a tile, or one whose picture is missing, has nothing to look through.
	if(TileWidth == 0 || !HasPixels())
	{
		std::fill(std::begin(m_aTileFlags), std::end(m_aTileFlags), TILEFLAG_OPAQUE);
		return;
	}

	constexpr int ALPHA = CMapItemImage::BYTES_PER_PIXEL - 1;
	const size_t Pitch = static_cast<size_t>(m_Width) * CMapItemImage::BYTES_PER_PIXEL;
	for(int TileY = 0; TileY < TILESET_SIDE; TileY++)
	{
		for(int TileX = 0; TileX < TILESET_SIDE; TileX++)
		{
			// Both loops also stop on this flag, so the first pixel with an alpha below 250 ends
			// the tile: 250 still passes, 249 does not.
			bool Opaque = true;
			for(int y = TileY * TileHeight; y < (TileY + 1) * TileHeight && Opaque; y++)
			{
				const unsigned char *pRow = m_pData + y * Pitch;
				for(int x = TileX * TileWidth; x < (TileX + 1) * TileWidth && Opaque; x++)
					Opaque = pRow[x * CMapItemImage::BYTES_PER_PIXEL + ALPHA] >= OPAQUE_ALPHA;
			}
			if(Opaque)
				m_aTileFlags[TileY * TILESET_SIDE + TileX] = TILEFLAG_OPAQUE;
		}
	}
}

// Map images are RGBA throughout: the tile analysis and the file read four bytes a pixel.
static mem_ptr<unsigned char[]> WidenedToRgba(const CImageInfo &Picture)
{
	const size_t NumPixels = static_cast<size_t>(Picture.m_Width) * Picture.m_Height;
	auto pPixels = mem_alloc_array(unsigned char, NumPixels *CMapItemImage::BYTES_PER_PIXEL);
	if(!pPixels)
		return nullptr;
	const int FromBytes = CImageInfo::BytesPerPixel(Picture.m_Format);
	for(size_t i = 0; i < NumPixels; i++)
	{
		unsigned char *pTo = &pPixels[i * CMapItemImage::BYTES_PER_PIXEL];
		const unsigned char *pFrom = &Picture.m_pData[i * FromBytes];
		if(Picture.m_Format == CImageInfo::FORMAT_ALPHA)
			std::fill_n(pTo, RGB_BYTES, FULL_CHANNEL);
		else
			std::copy_n(pFrom, RGB_BYTES, pTo);
		// Alpha is the last byte of any format that has it. RGB 10, 20, 30 becomes 10, 20, 30,
		// 255, and a lone alpha of 80 becomes 255, 255, 255, 80.
		pTo[RGB_BYTES] = Picture.m_Format == CImageInfo::FORMAT_RGB ? FULL_CHANNEL : pFrom[FromBytes - 1];
	}
	return pPixels;
}

// On success this image owns the pixels and the picture is left empty. On failure it returns false
// before either has been changed.
bool CEditorImage::TakePicture(CImageInfo *pPicture)
{
	if(pPicture->m_Width < 0 || pPicture->m_Height < 0 ||
		(!pPicture->m_pData && pPicture->m_Width > 0 && pPicture->m_Height > 0))
		return false;

	mem_ptr<unsigned char[]> pPixels;
	// An RGBA buffer is taken over without a copy and later released with mem_free, so it must
	// come from the matching allocator.
	if(pPicture->m_Format == CImageInfo::FORMAT_RGBA)
		pPixels.reset(std::exchange(pPicture->m_pData, nullptr));
	else
	{
		pPixels = WidenedToRgba(*pPicture);
		if(!pPixels)
			return false;
		mem_free(std::exchange(pPicture->m_pData, nullptr));
	}

	// The old texture and pixels are let go only now, when the new pixels are in hand.
	IGraphics *pGraphics = m_pEditor->Graphics();
	if(pGraphics && m_TexID != IGraphics::NO_TEXTURE)
		pGraphics->UnloadTexture(m_TexID);
	mem_free(m_pData);
	m_Width = std::exchange(pPicture->m_Width, 0);
	m_Height = std::exchange(pPicture->m_Height, 0);
	m_Format = CImageInfo::FORMAT_RGBA;
	m_pData = pPixels.release();
	m_TexID = pGraphics ? pGraphics->LoadTextureRaw(m_Width, m_Height, m_Format, m_pData, CImageInfo::FORMAT_AUTO, 0)
						: IGraphics::NO_TEXTURE;
	return true;
}

void CEditor::SortImages()
{
	array<std::unique_ptr<CEditorImage>> &Images = m_Map.m_Images;
	const auto Before = [&](const CEditorImage &A, const CEditorImage &B) {
		return str_comp(A.m_aName, B.m_aName) < 0;
	};
	// Images already in order, equal names included, are left alone, and the map does not become
	// modified.
	bool Sorted = true;
	for(int i = 1; i < Images.size() && Sorted; i++)
		Sorted = !Before(*Images[i], *Images[i - 1]);
	if(Sorted)
		return;

	// The new order as old positions, then the table from old positions to new ones.
	array<int> NewToOld;
	for(int i = 0; i < Images.size(); i++)
		NewToOld.add(i);
	// Sorts positions while the images stay in place, as the comparison still needs them. Names c,
	// a, b give NewToOld 1, 2, 0 and, below, OldToNew 2, 0, 1. Being stable, it keeps equal names
	// in their old order.
	std::stable_sort(NewToOld.begin(), NewToOld.end(), [&](int a, int b) { return Before(*Images[a], *Images[b]); });
	array<int> OldToNew;
	OldToNew.set_size(Images.size());
	array<std::unique_ptr<CEditorImage>> Reordered;
	for(int New = 0; New < NewToOld.size(); New++)
	{
		OldToNew[NewToOld[New]] = New;
		Reordered.add(std::move(Images[NewToOld[New]]));
	}
	Images = std::move(Reordered);

	m_Map.m_Modified = true;
	// Points into a local array, so it is valid only during the call below and is reset before the
	// function returns.
	gs_pSortedIndex = OldToNew.begin();
	m_Map.ModifyImageIndex(ModifySortedIndex);
	gs_pSortedIndex = nullptr;
}
