/*
 * Runs a chunk through integer packing and then Huffman coding, or back in the reverse order. Both
 * directions use a stack buffer between the two stages and keep no state.
 */
#include "engine/shared/chunk_codec.h"

#include "base/mem.h"
#include "engine/shared/net_base.h"
#include "engine/shared/variable_int.h"

#include <algorithm>

static constexpr int INT_SIZE = sizeof(int32_t);

int CChunkCodec::Compress(const void *pData, int Size, std::span<unsigned char> Output)
{
	const int Capacity = std::min(static_cast<int>(Output.size()), MAX_CAPACITY);
	// The limit is rounded down because the padded size must fit: with a capacity of 10, 9 bytes
	// would unpack to 12.
	if(Size < 0 || Size > Capacity / INT_SIZE * INT_SIZE)
		return -1;

	unsigned char aPacked[MAX_CAPACITY / INT_SIZE * CVariableInt::MAX_SIZE];
	unsigned char *pPackedEnd = aPacked + CVariableInt::Compress(pData, Size, aPacked);
	if(const int TailSize = Size % INT_SIZE)
	{
		// The zero start supplies the padding: 7 bytes leave a tail of 3, and the fourth stays
		// zero.
		int32_t Tail = 0;
		mem_copy(&Tail, static_cast<const char *>(pData) + Size - TailSize, TailSize);
		pPackedEnd = CVariableInt::Pack(pPackedEnd, Tail);
	}

	const int PackedSize = static_cast<int>(pPackedEnd - aPacked);
	return PackedSize <= Capacity ? CNetBase::Compress(aPacked, PackedSize, Output.data(), Capacity) : -1;
}

int CChunkCodec::Decompress(std::span<const unsigned char> Stored, void *pOutput, int Capacity)
{
	unsigned char aPacked[MAX_CAPACITY];
	const int PackedSize =
		CNetBase::Decompress(Stored.data(), static_cast<int>(Stored.size()), aPacked, std::min(Capacity, MAX_CAPACITY));
	if(PackedSize < 0)
		return ERROR_HUFFMAN;

	const int Size = CVariableInt::Decompress(aPacked, PackedSize, pOutput, Capacity);
	return Size < 0 ? ERROR_INTEGERS : Size;
}
