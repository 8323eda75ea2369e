// The compression of the chunks in demo and ghost files:
//
//   data, padded with zeros to whole 32-bit integers  ->  variable-length integers  ->  the transport's Huffman code
//
// A reader gives every stage the same capacity, so a writer may not exceed it at any stage either.
#pragma once

#include <span>

class CChunkCodec
{
public:
	static constexpr int MAX_CAPACITY = 65536;

	enum
	{
		ERROR_HUFFMAN = -1,
		ERROR_INTEGERS = -2,
	};

	// Returns the stored size, or -1 when the chunk does not fit the output's size at some stage.
	static int Compress(const void *pData, int Size, std::span<unsigned char> Output);

	// Returns the size of the data with its padding, or the stage that failed.
	static int Decompress(std::span<const unsigned char> Stored, void *pOutput, int Capacity);
};
