// A static Huffman coder. The code is never transmitted: both sides build it from the same table of weights, so the
// construction of the tree, down to how it breaks ties, is part of the protocol.
//
// The stream is the codes of the input bytes and then that of an end-of-data symbol, filling each byte from its least
// significant bit. A last byte always follows with the bits that are left over, even when there are none.
#pragma once

#include <cstdint>

class CHuffman
{
public:
	static constexpr int NUM_SYMBOLS = 257; // the byte values and the end-of-data symbol

	// Reads the weights of the 256 byte values. Their sum must stay below 2^31, and no code may exceed 32 bits.
	void Init(const unsigned *pFrequencies);

	// Both return the number of bytes written, or -1 when they don't fit or the input is malformed.
	int Compress(const void *pInput, int InputSize, void *pOutput, int OutputSize) const;
	int Decompress(const void *pInput, int InputSize, void *pOutput, int OutputSize) const;

private:
	static constexpr int END_OF_DATA = 256;
	static constexpr int MAX_NODES = 2 * NUM_SYMBOLS - 1;
	static constexpr uint16_t NO_NODE = 0xffff;
	static constexpr int MAX_CODE_BITS = 32;
	static constexpr int TABLE_BITS = 10;
	static constexpr int TABLE_SIZE = 1 << TABLE_BITS;

	// The first NUM_SYMBOLS nodes are the leaves, so a leaf's index is its symbol.
	struct CNode
	{
		uint32_t m_Bits = 0; // bit k is the branch taken at depth k
		uint32_t m_NumBits = 0; // 0 for an inner node
		uint16_t m_aChildren[2] = {NO_NODE, NO_NODE};
	};

	// Where the next TABLE_BITS bits of input lead, and how many of them it takes to get there.
	struct CTableEntry
	{
		uint16_t m_Node = 0;
		uint16_t m_NumBits = 0;
	};

	static bool IsLeaf(int Node) { return Node < NUM_SYMBOLS; }

	void ConstructTree(const unsigned *pFrequencies);
	void Setbits_r(int Node, uint32_t Bits, uint32_t Depth);
	void FillDecodeTable();

	CNode m_aNodes[MAX_NODES];
	CTableEntry m_aDecodeTable[TABLE_SIZE];
	int m_Root = 0;
	int m_NumNodes = 0;
};
