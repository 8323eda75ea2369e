// A PNG file is a signature of 8 bytes and a run of chunks, with big-endian numbers:
//
//   length (4) | type (4) | data (length) | CRC-32 of type and data (4)
//
// IHDR comes first and IEND last. The IDAT chunks together hold one zlib stream of the rows, each behind a filter byte.
//
// pnglite trusts its input: it stumbles over other chunks behind the pixels, and reports success for pixel data that
// is missing or does not fit the header. So it is only shown those three kinds of chunk, and only after their stream
// was seen to have the right length. What it writes is checked in the same way, because it cuts a stream short that
// is longer than the pixels themselves.
#include "engine/client/png.h"

#include "base/byte_order.h"
#include "base/mem.h"

#include <pnglite.h>
#include <zlib.h>

#include <cstdlib>
#include <optional>

using CBytes = std::span<const unsigned char>;

static constexpr unsigned MAX_SIDE = 16384;
static constexpr size_t MAX_PIXELS = 8192 * 8192;
static constexpr int64_t MAX_FILE_SIZE = 512 * 1024 * 1024;
static constexpr int BITS_PER_CHANNEL = 8;

static constexpr size_t SIGNATURE_SIZE = 8;
static constexpr size_t FIELD_SIZE = 4;
static constexpr size_t CHUNK_OVERHEAD = 3 * FIELD_SIZE;
static constexpr size_t HEADER_DATA_SIZE = 13;
static constexpr size_t HEADER_END = SIGNATURE_SIZE + CHUNK_OVERHEAD + HEADER_DATA_SIZE;

static uint32_t ReadBigEndian(const unsigned char *pBytes)
{
	CBigEndian32 Number;
	mem_copy(Number.m_aBytes, pBytes, sizeof(Number));
	return Number.Get();
}

namespace
{
struct CChunk
{
	CBytes m_Bytes;

	bool Is(const char *pType) const { return mem_comp(&m_Bytes[FIELD_SIZE], pType, FIELD_SIZE) == 0; }
	CBytes Data() const { return m_Bytes.subspan(2 * FIELD_SIZE, m_Bytes.size() - CHUNK_OVERHEAD); }

	bool IsIntact() const
	{
		const uLong Crc = crc32_z(0, &m_Bytes[FIELD_SIZE], FIELD_SIZE + Data().size());
		return Crc == ReadBigEndian(m_Bytes.last(FIELD_SIZE).data());
	}
};
} // namespace

// Takes the next chunk off the front; nothing when no whole chunk is left.
static std::optional<CChunk> TakeChunk(CBytes *pRest)
{
	if(pRest->size() < CHUNK_OVERHEAD)
		return std::nullopt;
	const size_t Length = ReadBigEndian(pRest->data());
	if(Length > pRest->size() - CHUNK_OVERHEAD)
		return std::nullopt;
	const CChunk Chunk = {pRest->first(CHUNK_OVERHEAD + Length)};
	*pRest = pRest->subspan(Chunk.m_Bytes.size());
	return Chunk;
}

namespace
{
// Follows a zlib stream without keeping its output. It leaves the stream's check value to pnglite, which verifies it
// when it inflates the same stream; computing it twice took a fifth of the time spent on a picture.
class CStreamCheck
{
public:
	explicit CStreamCheck(size_t ExpectedSize) : m_ExpectedSize(ExpectedSize)
	{
		m_Status = inflateInit(&m_Stream);
		if(m_Status == Z_OK)
			m_Status = inflateValidate(&m_Stream, 0);
	}
	~CStreamCheck() { inflateEnd(&m_Stream); }
	CStreamCheck(const CStreamCheck &) = delete;
	CStreamCheck &operator=(const CStreamCheck &) = delete;

	// False once the stream is damaged or too long, or goes on behind its end.
	bool Add(CBytes Data)
	{
		unsigned char aScratch[32 * 1024];
		m_Stream.next_in = const_cast<unsigned char *>(Data.data());
		m_Stream.avail_in = static_cast<uInt>(Data.size());
		while(m_Status == Z_OK && m_Stream.avail_in > 0 && m_Stream.total_out <= m_ExpectedSize)
		{
			m_Stream.next_out = aScratch;
			m_Stream.avail_out = sizeof(aScratch);
			m_Status = inflate(&m_Stream, Z_NO_FLUSH);
		}
		return m_Stream.avail_in == 0;
	}

	bool IsComplete() const { return m_Status == Z_STREAM_END && m_Stream.total_out == m_ExpectedSize; }

private:
	z_stream m_Stream = {};
	size_t m_ExpectedSize;
	int m_Status;
};
} // namespace

static size_t FilteredSize(const png_t &Png)
{
	return (static_cast<size_t>(Png.width) * Png.bpp + 1) * Png.height;
}

static bool HoldsAllPixels(CBytes Chunks, size_t FilteredSize)
{
	CStreamCheck Stream(FilteredSize);
	while(const std::optional<CChunk> Chunk = TakeChunk(&Chunks))
	{
		if(Chunk->Is("IEND"))
			return Stream.IsComplete();
		if(Chunk->Is("IDAT") && !(Chunk->IsIntact() && Stream.Add(Chunk->Data())))
			return false;
	}
	return false;
}

namespace
{
// Serves pnglite the start of a file up to the end of its header, and then only the chunks that it needs.
class CChunkFeed
{
public:
	explicit CChunkFeed(CBytes File) : m_Current(File.first(HEADER_END)), m_Rest(File.subspan(HEADER_END)) {}

	// Like fread, but a null buffer skips.
	static unsigned Read(void *pBuffer, size_t Size, size_t Count, void *pUser)
	{
		CChunkFeed *pThis = static_cast<CChunkFeed *>(pUser);
		const size_t Wanted = Size * Count;
		if(pThis->m_Current.empty())
			pThis->NextChunk();
		if(Wanted > pThis->m_Current.size())
			return 0;
		if(pBuffer)
			mem_copy(pBuffer, pThis->m_Current.data(), Wanted);
		pThis->m_Current = pThis->m_Current.subspan(Wanted);
		return static_cast<unsigned>(Count);
	}

private:
	void NextChunk()
	{
		while(const std::optional<CChunk> Chunk = TakeChunk(&m_Rest))
		{
			if(Chunk->Is("IEND") || (Chunk->Is("IDAT") && !Chunk->Data().empty()))
			{
				m_Current = Chunk->m_Bytes;
				return;
			}
		}
	}

	CBytes m_Current;
	CBytes m_Rest;
};
} // namespace

static unsigned AppendToFile(void *pData, size_t Size, size_t Count, void *pUser)
{
	array<unsigned char> *pFile = static_cast<array<unsigned char> *>(pUser);
	const int Start = pFile->size();
	pFile->set_size(Start + static_cast<int>(Size * Count));
	mem_copy(pFile->begin() + Start, pData, Size * Count);
	return static_cast<unsigned>(Count);
}

// pnglite writes a few bytes behind its own buffer when a picture compresses badly.
static void *AllocateWithSlack(size_t Size)
{
	constexpr size_t SLACK = 64;
	return std::calloc(Size + SLACK, 1);
}

static bool IsSaneSize(unsigned Width, unsigned Height)
{
	return Width > 0 && Width <= MAX_SIDE && Height > 0 && Height <= MAX_SIDE &&
		static_cast<size_t>(Width) * Height <= MAX_PIXELS;
}

EPngResult DecodePng(std::span<const unsigned char> File, CImageInfo *pImage)
{
	if(File.size() < HEADER_END || ReadBigEndian(&File[SIGNATURE_SIZE]) != HEADER_DATA_SIZE)
		return EPngResult::UNREADABLE;

	png_init(AllocateWithSlack, std::free);
	png_t Png = {};
	CChunkFeed Feed(File);
	const int Opened = png_open_read(&Png, CChunkFeed::Read, &Feed);
	if(Opened != PNG_NO_ERROR)
		return Opened == PNG_NOT_SUPPORTED ? EPngResult::INVALID_FORMAT : EPngResult::UNREADABLE;

	const bool Supported =
		Png.depth == BITS_PER_CHANNEL && (Png.color_type == PNG_TRUECOLOR || Png.color_type == PNG_TRUECOLOR_ALPHA);
	if(!Supported || !IsSaneSize(Png.width, Png.height) || !HoldsAllPixels(File.subspan(HEADER_END), FilteredSize(Png)))
		return EPngResult::INVALID_FORMAT;

	auto pPixels = mem_alloc_array(unsigned char, static_cast<size_t>(Png.width) * Png.height * Png.bpp);
	if(!pPixels || png_get_data(&Png, pPixels.get()) != PNG_NO_ERROR)
		return EPngResult::INVALID_FORMAT;

	const int Format = Png.color_type == PNG_TRUECOLOR ? CImageInfo::FORMAT_RGB : CImageInfo::FORMAT_RGBA;
	*pImage = {static_cast<int>(Png.width), static_cast<int>(Png.height), Format, pPixels.release()};
	return EPngResult::OK;
}

EPngResult ReadPng(IOINTERNAL *pFile, CImageInfo *pImage)
{
	const int64_t Length = io_length(pFile);
	if(Length <= 0 || Length > MAX_FILE_SIZE)
		return EPngResult::UNREADABLE;
	const size_t Size = static_cast<size_t>(Length);
	const auto pBytes = mem_alloc_array(unsigned char, Size);
	if(!pBytes || io_read(pFile, pBytes.get(), Size) != Size)
		return EPngResult::UNREADABLE;
	return DecodePng({pBytes.get(), Size}, pImage);
}

bool EncodePng(const CImageInfo &Image, array<unsigned char> *pFile)
{
	if(!IsSaneSize(Image.m_Width, Image.m_Height) || Image.m_Format == CImageInfo::FORMAT_ALPHA)
		return false;

	png_init(AllocateWithSlack, std::free);
	png_t Png = {};
	pFile->clear();
	const int ColorType = Image.m_Format == CImageInfo::FORMAT_RGB ? PNG_TRUECOLOR : PNG_TRUECOLOR_ALPHA;
	if(png_open_write(&Png, AppendToFile, pFile) != PNG_NO_ERROR ||
		png_set_data(&Png, Image.m_Width, Image.m_Height, BITS_PER_CHANNEL, ColorType, Image.m_pData) != PNG_NO_ERROR)
		return false;

	const CBytes Written(pFile->begin(), pFile->end());
	return Written.size() > HEADER_END && HoldsAllPixels(Written.subspan(HEADER_END), FilteredSize(Png));
}
