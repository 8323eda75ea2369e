// PNG files with 8-bit RGB or RGBA pixels, the only kinds that the program uses. Any bytes are safe to decode.
// Needs no window. Main thread only.
#pragma once

#include "base/io.h"
#include "base/tl/array.h"
#include "engine/graphics.h"

#include <span>

enum class EPngResult
{
	OK,
	UNREADABLE, // not a PNG file
	INVALID_FORMAT, // another kind of pixels, an absurd size, or damaged
};

// On success the caller frees pImage->m_pData with mem_free; on failure the image is left alone.
EPngResult DecodePng(std::span<const unsigned char> File, CImageInfo *pImage);
EPngResult ReadPng(IOINTERNAL *pFile, CImageInfo *pImage);

// Fails for a picture that does not compress at all, which pnglite cannot write.
bool EncodePng(const CImageInfo &Image, array<unsigned char> *pFile);
