/*
 * Manages the texture slots and the path from a PNG file to a stored texture. LoadTexture reads
 * the file with LoadPNG and passes the pixels to LoadTextureRaw, which may halve them, and
 * AddTexture then takes a slot from the free list and calls the subclass. UnloadTexture puts the
 * slot back. AddTexture and UnloadTexture also keep the running total that MemoryUsage reports.
 */
#include "engine/client/graphics.h"

#include "base/log.h"
#include "base/math.h"
#include "base/mem.h"
#include "base/str.h"
#include "engine/client/png.h"
#include "engine/shared/config.h"
#include "engine/storage.h"

#include <algorithm>

static constexpr int RGBA_SIZE = CImageInfo::BytesPerPixel(CImageInfo::FORMAT_RGBA);
// Applies to the shorter side: at 16 a picture keeps its size, at 17 that side becomes 8.
static constexpr int LARGEST_SIDE_NEVER_REDUCED = 16;
static constexpr int SHORTEST_FILE_NAME = 3;

// The mean of one channel over the 2 x 2 pixels that begin at pChannel.
static unsigned char Sample(const unsigned char *pChannel, size_t Pitch)
{
	// The sum is an int, so four bytes can't overflow it. The division rounds down: 255, 255, 0
	// and 1 give 511 / 4 = 127.
	return (pChannel[0] + pChannel[RGBA_SIZE] + pChannel[Pitch] + pChannel[Pitch + RGBA_SIZE]) / 4;
}

// An odd side loses its last column or row.
static void HalvePicture(unsigned char *pOut, const unsigned char *pIn, int Width, int Height)
{
	// Based on the full width, so the column dropped from an odd picture is still stepped over.
	const size_t Pitch = static_cast<size_t>(Width) * RGBA_SIZE;
	// A 5 x 5 picture yields 2 x 2 pixels, matching the Width / 2 by Height / 2 buffer that
	// LoadTextureRaw allocates.
	for(int y = 0; y + 1 < Height; y += 2)
	{
		for(int x = 0; x + 1 < Width; x += 2)
		{
			const unsigned char *pPixel = pIn + y * Pitch + static_cast<size_t>(x) * RGBA_SIZE;
			for(int Channel = 0; Channel < RGBA_SIZE; Channel++)
				*pOut++ = Sample(pPixel + Channel, Pitch);
		}
	}
}

static int64_t SizeWithMipmaps(int64_t Width, int64_t Height, int StoreFormat)
{
	int64_t Pixels = Width * Height;
	// An estimate that leaves out the smallest levels. 16 x 8 counts 128 + 32 + 8 = 168 pixels, or
	// 672 bytes at four bytes each.
	while(Width > 2 && Height > 2)
	{
		Width /= 2;
		Height /= 2;
		Pixels += Width * Height;
	}
	return Pixels * CImageInfo::BytesPerPixel(StoreFormat);
}

void CGraphicsBase::LoadNullTexture()
{
	constexpr int SIDE = 4;
	constexpr unsigned char QUADRANTS[2][2][RGBA_SIZE] = {
		{{255, 0, 0, 255}, {0, 255, 0, 255}},
		{{0, 0, 255, 255}, {255, 255, 0, 255}},
	};
	unsigned char aaaPixels[SIDE][SIDE][RGBA_SIZE];
	for(int y = 0; y < SIDE; y++)
	{
		for(int x = 0; x < SIDE; x++)
			mem_copy(aaaPixels[y][x], QUADRANTS[y / 2][x / 2], RGBA_SIZE);
	}
	AddTexture(SIDE, SIDE, CImageInfo::FORMAT_RGBA, aaaPixels, CImageInfo::FORMAT_RGBA);
}

int CGraphicsBase::AddTexture(int Width, int Height, int Format, const void *pData, int StoreFormat)
{
	const int Slot = m_FirstFreeTexture;
	// When every slot is taken, the caller gets the null texture and nothing is created.
	if(Slot == NO_SLOT)
		return NULL_TEXTURE;

	CTextureSlot &Texture = m_aTextures[Slot];
	m_FirstFreeTexture = Texture.m_NextFree;
	Texture.m_Used = true;
	Texture.m_MemorySize = SizeWithMipmaps(Width, Height, StoreFormat);
	m_TextureMemoryUsage += Texture.m_MemorySize;
	CreateTexture(Slot, Width, Height, Format, pData, StoreFormat);
	return Slot;
}

int CGraphicsBase::LoadTextureRaw(int Width, int Height, int Format, const void *pData, int StoreFormat, int Flags)
{
	// The stress setting makes every load end in the null texture, as bad sizes and missing pixels
	// do.
	if(g_Config.m_DbgStress || Width <= 0 || Height <= 0 || !pData)
		return NULL_TEXTURE;

	// Only RGBA pictures are halved, because HalvePicture steps four bytes per pixel.
	const bool Reduce = !(Flags & TEXLOAD_FULL_QUALITY) && g_Config.m_GfxTextureQuality == 0 &&
		std::min(Width, Height) > LARGEST_SIDE_NEVER_REDUCED && Format == CImageInfo::FORMAT_RGBA;
	if(!Reduce)
		return AddTexture(Width, Height, Format, pData, StoreFormat);

	const auto pHalf = mem_alloc_array(unsigned char, static_cast<size_t>(Width / 2) * (Height / 2) * RGBA_SIZE);
	if(!pHalf)
		return NULL_TEXTURE;
	HalvePicture(pHalf.get(), static_cast<const unsigned char *>(pData), Width, Height);
	return AddTexture(Width / 2, Height / 2, Format, pHalf.get(), StoreFormat);
}

int CGraphicsBase::UnloadTexture(int Index)
{
	// Unloading the null texture, or an ID whose slot is already free, does nothing.
	if(Index == NULL_TEXTURE || !IsLoaded(Index))
		return 0;

	DeleteTexture(Index);
	m_TextureMemoryUsage -= m_aTextures[Index].m_MemorySize;
	// Clears the used flag and the size, and puts the slot at the front of the list, so the next
	// load reuses this ID. The size has to be subtracted before this.
	m_aTextures[Index] = {.m_NextFree = m_FirstFreeTexture};
	m_FirstFreeTexture = Index;
	return 0;
}

int CGraphicsBase::MemoryUsage() const
{
	return saturate_to_int(m_TextureMemoryUsage);
}

// On success the caller has to release pImg's pixels with mem_free, as LoadTexture does.
bool CGraphicsBase::LoadPNG(CImageInfo *pImg, const char *pFilename, int StorageType)
{
	const io_ptr File(m_pStorage->OpenFile(pFilename, IO_READ, StorageType));
	const EPngResult Result = File ? ReadPng(File.get(), pImg) : EPngResult::UNREADABLE;
	if(Result == EPngResult::UNREADABLE)
		dbg_msg("game/png", "failed to open file. filename='%s'", pFilename);
	else if(Result == EPngResult::INVALID_FORMAT)
		dbg_msg("game/png", "invalid format. filename='%s'", pFilename);
	return Result == EPngResult::OK;
}

int CGraphicsBase::LoadTexture(const char *pFilename, int StorageType, int StoreFormat, int Flags)
{
	// Names this short count as no texture at all and are not reported as errors.
	if(str_length(pFilename) < SHORTEST_FILE_NAME)
		return NO_TEXTURE;

	CImageInfo Image;
	if(!LoadPNG(&Image, pFilename, StorageType))
		return NULL_TEXTURE;
	// Has to be settled before LoadTextureRaw, which needs a real format to work out the memory
	// size.
	if(StoreFormat == CImageInfo::FORMAT_AUTO)
		StoreFormat = Image.m_Format;
	const int Slot = LoadTextureRaw(Image.m_Width, Image.m_Height, Image.m_Format, Image.m_pData, StoreFormat, Flags);
	mem_free(Image.m_pData);
	return Slot;
}
