/*
 * Mutates and crosses recordings by their parts instead of their raw bytes. The format that the
 * target defines splits a file into header, chunks and tail, one part is changed, and Join packs
 * it all again. The mutator falls back to libFuzzer's plain byte mutation when the input can't be
 * split or the result is empty or too large, while the crossover then returns 0. Random choices
 * here come from the seed that libFuzzer passes in.
 */
#include "fuzz/recording_mutator.h"

#include "engine/shared/chunk_codec.h"

#include <algorithm>

extern "C" size_t LLVMFuzzerMutate(uint8_t *pData, size_t Size, size_t MaxSize);

namespace
{
enum EChange
{
	CHANGE_CHUNK_DATA,
	CHANGE_FRAMING,
	CHANGE_ORDER,
	CHANGE_HEADER,
	CHANGE_BYTES,
};

// Mostly what the chunks hold, which byte changes hardly ever reach.
EChange PickChange(IRecordingFormat::CRandom &Random)
{
	// The weights stand in the order of EChange and add up to 20, so chunk data is picked 12 times
	// in 20, or 60%.
	std::discrete_distribution<int> Weights({12, 3, 2, 1, 2});
	return static_cast<EChange>(Weights(Random));
}

size_t Pick(size_t Count, IRecordingFormat::CRandom &Random)
{
	// Count must be at least 1: at 0 the upper bound would wrap round to the largest size_t.
	return std::uniform_int_distribution<size_t>(0, Count - 1)(Random);
}

// Any chunk when none holds data.
CRecordingChunk *PickDataChunk(std::vector<CRecordingChunk> *pChunks, IRecordingFormat::CRandom &Random)
{
	std::vector<CRecordingChunk *> WithData;
	for(CRecordingChunk &Chunk : *pChunks)
	{
		if(Chunk.m_HoldsData)
			WithData.push_back(&Chunk);
	}
	// The pointer leads into the caller's vector and holds only until that vector grows or
	// shrinks. The vector must not be empty.
	return WithData.empty() ? &(*pChunks)[Pick(pChunks->size(), Random)] : WithData[Pick(WithData.size(), Random)];
}

void MutateBytes(std::string *pBytes, size_t MaxSize)
{
	const size_t Size = pBytes->size();
	// LLVMFuzzerMutate works in place and may write up to MaxSize bytes, so the room has to be
	// there before the call. The string is then cut to the size it returns.
	pBytes->resize(std::max(MaxSize, Size));
	pBytes->resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t *>(pBytes->data()), Size, MaxSize));
}

// Removes a chunk, repeats one or swaps two.
void MutateOrder(std::vector<CRecordingChunk> *pChunks, IRecordingFormat::CRandom &Random)
{
	const size_t Chunk = Pick(pChunks->size(), Random);
	switch(Pick(3, Random))
	{
	case 0: pChunks->erase(pChunks->begin() + static_cast<std::ptrdiff_t>(Chunk)); break;
	case 1:
	{
		const CRecordingChunk Copy = (*pChunks)[Chunk];
		// The copy goes in front of an existing chunk, never behind the last one.
		pChunks->insert(pChunks->begin() + static_cast<std::ptrdiff_t>(Pick(pChunks->size(), Random)), Copy);
		break;
	}
	default: std::swap((*pChunks)[Chunk], (*pChunks)[Pick(pChunks->size(), Random)]);
	}
}

size_t Output(const std::string &File, uint8_t *pOut, size_t MaxOutSize)
{
	// An empty file is how Join reports a chunk that it could not compress. Nothing has been
	// written to pOut when this returns 0.
	if(File.empty() || File.size() > MaxOutSize)
		return 0;
	std::copy(File.begin(), File.end(), pOut);
	return File.size();
}
} // namespace

CRecordingChunk ChunkOfStored(std::string_view Stored, int Capacity)
{
	CRecordingChunk Chunk;
	Chunk.m_Data.resize(Capacity);
	const int Size = CChunkCodec::Decompress(
		{reinterpret_cast<const unsigned char *>(Stored.data()), Stored.size()}, Chunk.m_Data.data(), Capacity);
	// Zero is a success, a chunk that holds nothing; only a negative size means failure, and then
	// the stored bytes are kept.
	Chunk.m_Decompressed = Size >= 0;
	Chunk.m_Data = Chunk.m_Decompressed ? Chunk.m_Data.substr(0, Size) : std::string(Stored);
	return Chunk;
}

std::optional<std::string> StoredChunk(const CRecordingChunk &Chunk, int Capacity)
{
	// These bytes never were decompressed, so they go back as they came.
	if(!Chunk.m_Decompressed)
		return Chunk.m_Data;
	std::string Stored(Capacity, '\0');
	const int Size = CChunkCodec::Compress(Chunk.m_Data.data(), static_cast<int>(Chunk.m_Data.size()),
		{reinterpret_cast<unsigned char *>(Stored.data()), Stored.size()});
	if(Size < 0)
		return std::nullopt;
	Stored.resize(Size);
	return Stored;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *pData, size_t Size, size_t MaxSize, unsigned Seed)
{
	const IRecordingFormat &Format = RecordingFormat();
	IRecordingFormat::CRandom Random(Seed);
	CRecording Recording;
	EChange Change = PickChange(Random);
	if(!Format.Split({reinterpret_cast<const char *>(pData), Size}, &Recording) ||
		(Recording.m_Chunks.empty() && Change != CHANGE_HEADER))
		Change = CHANGE_BYTES;

	switch(Change)
	{
	case CHANGE_CHUNK_DATA:
		MutateBytes(&PickDataChunk(&Recording.m_Chunks, Random)->m_Data, Format.MaxChunkSize());
		break;
	case CHANGE_FRAMING: Format.MutateFraming(&Recording, Pick(Recording.m_Chunks.size(), Random), Random); break;
	case CHANGE_ORDER: MutateOrder(&Recording.m_Chunks, Random); break;
	case CHANGE_HEADER:
	{
		const size_t HeaderSize = Recording.m_Header.size();
		MutateBytes(&Recording.m_Header, HeaderSize);
		// The mutation may have shortened the header; zero bytes fill it up again, so that the
		// chunks stay at their offset.
		Recording.m_Header.resize(HeaderSize);
		break;
	}
	case CHANGE_BYTES: return LLVMFuzzerMutate(pData, Size, MaxSize);
	}

	// A file that no longer fits is changed byte by byte instead.
	if(const size_t NewSize = Output(Format.Join(Recording), pData, MaxSize))
		return NewSize;
	// pData still holds the original input here, since Output writes only when it succeeds.
	return LLVMFuzzerMutate(pData, Size, MaxSize);
}

// The header and the first chunks of one, then chunks from anywhere in the other.
extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t *pData1, size_t Size1, const uint8_t *pData2, size_t Size2,
	uint8_t *pOut, size_t MaxOutSize, unsigned Seed)
{
	const IRecordingFormat &Format = RecordingFormat();
	IRecordingFormat::CRandom Random(Seed);
	CRecording Recording, Other;
	if(!Format.Split({reinterpret_cast<const char *>(pData1), Size1}, &Recording) ||
		!Format.Split({reinterpret_cast<const char *>(pData2), Size2}, &Other) || Other.m_Chunks.empty())
		return 0;

	std::vector<CRecordingChunk> &Chunks = Recording.m_Chunks;
	// Keeps from none to all of the first file's chunks, hence the + 1.
	Chunks.resize(Pick(Chunks.size() + 1, Random));
	const size_t From = Pick(Other.m_Chunks.size(), Random);
	// At least one chunk is taken: with 5 chunks and From at 3, To is 4 or 5.
	const size_t To = From + 1 + Pick(Other.m_Chunks.size() - From, Random);
	Chunks.insert(Chunks.end(), Other.m_Chunks.begin() + static_cast<std::ptrdiff_t>(From),
		Other.m_Chunks.begin() + static_cast<std::ptrdiff_t>(To));
	// The tail followed the first file's last chunk, and other chunks now stand there.
	Recording.m_Tail.clear();
	return Output(Format.Join(Recording), pOut, MaxOutSize);
}
