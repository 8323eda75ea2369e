/*
 * Builds a prefix code from byte weights and codes data with it. Init has to run first: it joins
 * subtrees into a tree, walks the tree to give each leaf its code, and fills a table that resolves
 * up to ten bits in one step. After that both directions only read this state: Compress goes from
 * symbol to code, Decompress from bits through the table and, for longer codes, on down the tree.
 */
#include "engine/shared/huffman.h"

#include <algorithm>
#include <span>

namespace
{
struct CSubtree
{
	int m_Node;
	unsigned m_Weight;
};
} // namespace

// Subtrees of equal weight must keep their order, or the code would differ from the peer's.
static void SortHeaviestFirst(std::span<CSubtree> Subtrees)
{
	// An insertion sort that passes only strictly lighter neighbours, which keeps ties in order.
	// After the first round just the newly joined subtree can be out of place.
	for(size_t i = 1; i < Subtrees.size(); i++)
	{
		for(size_t k = i; k > 0 && Subtrees[k - 1].m_Weight < Subtrees[k].m_Weight; k--)
			std::swap(Subtrees[k - 1], Subtrees[k]);
	}
}

void CHuffman::Init(const unsigned *pFrequencies)
{
	*this = CHuffman();
	ConstructTree(pFrequencies);
	Setbits_r(m_Root, 0, 0);
	FillDecodeTable();
}

void CHuffman::ConstructTree(const unsigned *pFrequencies)
{
	CSubtree aSubtrees[NUM_SYMBOLS];
	// The end-of-data symbol gets a weight of 1 here, so pFrequencies is read only up to index
	// 255.
	for(int i = 0; i < NUM_SYMBOLS; i++)
		aSubtrees[i] = {i, i == END_OF_DATA ? 1 : pFrequencies[i]};
	m_NumNodes = NUM_SYMBOLS;

	for(size_t Count = NUM_SYMBOLS; Count > 1; Count--)
	{
		SortHeaviestFirst({aSubtrees, Count});
		const CSubtree &Lightest = aSubtrees[Count - 1];
		CSubtree &Second = aSubtrees[Count - 2];
		// Weights 5, 2, 1: the 1 becomes child 0 and the 2 child 1 of a node weighing 3, which
		// takes the place of the 2. The next round joins that node, as child 0, with the 5.
		m_aNodes[m_NumNodes].m_aChildren[0] = Lightest.m_Node;
		m_aNodes[m_NumNodes].m_aChildren[1] = Second.m_Node;
		Second = {m_NumNodes++, Second.m_Weight + Lightest.m_Weight};
	}
	m_Root = m_NumNodes - 1;
}

void CHuffman::Setbits_r(int Node, uint32_t Bits, uint32_t Depth)
{
	if(IsLeaf(Node))
	{
		m_aNodes[Node].m_Bits = Bits;
		m_aNodes[Node].m_NumBits = Depth;
		return;
	}
	// The first branch ends up in the lowest bit, the one Decompress reads first: branches 1, 1, 0
	// give Bits 3 at Depth 3.
	Setbits_r(m_aNodes[Node].m_aChildren[1], Bits | (1u << Depth), Depth + 1);
	Setbits_r(m_aNodes[Node].m_aChildren[0], Bits, Depth + 1);
}

void CHuffman::FillDecodeTable()
{
	for(int Bits = 0; Bits < TABLE_SIZE; Bits++)
	{
		CTableEntry &Entry = m_aDecodeTable[Bits];
		Entry.m_Node = m_Root;
		// A code of 3 bits is reached from 2^7 = 128 entries, one for each value of the bits
		// behind it. A code longer than TABLE_BITS leaves its entry at an inner node, where
		// Decompress walks on.
		while(!IsLeaf(Entry.m_Node) && Entry.m_NumBits < TABLE_BITS)
			Entry.m_Node = m_aNodes[Entry.m_Node].m_aChildren[(Bits >> Entry.m_NumBits++) & 1];
	}
}

int CHuffman::Compress(const void *pInput, int InputSize, void *pOutput, int OutputSize) const
{
	const auto *pIn = static_cast<const unsigned char *>(pInput);
	auto *pOut = static_cast<unsigned char *>(pOutput);
	int Written = 0;
	uint64_t Bits = 0;
	unsigned NumBits = 0;

	// At most 31 bits are waiting when a code of up to 32 is added, so the sum fits in 64.
	const auto AddCode = [&](int Symbol) {
		Bits |= static_cast<uint64_t>(m_aNodes[Symbol].m_Bits) << NumBits;
		NumBits += m_aNodes[Symbol].m_NumBits;
	};
	const auto WriteBytes = [&](int Count) {
		if(OutputSize - Written < Count)
			return false;
		for(int i = 0; i < Count; i++)
			pOut[Written + i] = static_cast<unsigned char>(Bits >> (8 * i));
		Written += Count;
		return true;
	};

	for(int i = 0; i < InputSize; i++)
	{
		AddCode(pIn[i]);
		if(NumBits >= MAX_CODE_BITS)
		{
			if(!WriteBytes(MAX_CODE_BITS / 8))
				return -1;
			Bits >>= MAX_CODE_BITS;
			NumBits -= MAX_CODE_BITS;
		}
	}
	AddCode(END_OF_DATA);
	// With 16 bits left this writes 3 bytes, the last of them zero.
	return WriteBytes(static_cast<int>(NumBits / 8) + 1) ? Written : -1;
}

int CHuffman::Decompress(const void *pInput, int InputSize, void *pOutput, int OutputSize) const
{
	const auto *pIn = static_cast<const unsigned char *>(pInput);
	const unsigned char *pInEnd = pIn + InputSize;
	auto *pOut = static_cast<unsigned char *>(pOutput);
	int Written = 0;
	uint64_t Bits = 0;
	int NumBits = 0;

	while(true)
	{
		if(NumBits < MAX_CODE_BITS)
		{
			// Tops up to at least 57 bits while input remains, more than the longest code. Once it
			// runs out, zeros stand in for the missing bits and NumBits can fall below 0.
			for(; NumBits <= 64 - 8 && pIn < pInEnd; NumBits += 8)
				Bits |= static_cast<uint64_t>(*pIn++) << NumBits;
		}

		const CTableEntry Entry = m_aDecodeTable[Bits % TABLE_SIZE];
		Bits >>= Entry.m_NumBits;
		NumBits -= Entry.m_NumBits;
		int Node = Entry.m_Node;
		for(; !IsLeaf(Node); Bits >>= 1, NumBits--)
			Node = m_aNodes[Node].m_aChildren[Bits & 1];

		if(NumBits < 0)
			return -1; // the input ended inside this code
		if(Node == END_OF_DATA)
			return Written;
		if(Written >= OutputSize)
			return -1;
		pOut[Written++] = static_cast<unsigned char>(Node);
	}
}
