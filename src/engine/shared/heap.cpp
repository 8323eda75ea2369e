/*
 * Hands out memory from fixed-size chunks in a linked list, newest first. Allocate advances an
 * offset in the newest chunk and starts another when a request doesn't fit; what was left in the
 * old one stays unused until the whole list is freed.
 */
#include "engine/shared/heap.h"

#include "base/mem.h"

struct CHeap::CChunk
{
	CChunk *m_pOlder;
	size_t m_Used;
	alignas(std::max_align_t) char m_aMemory[CHUNK_SIZE];
};

CHeap::CHeap()
{
	StartChunk();
}

CHeap::~CHeap()
{
	FreeChunks();
}

void CHeap::Reset()
{
	FreeChunks();
	StartChunk();
}

void *CHeap::Allocate(size_t Size, size_t Alignment)
{
	if(Size > CHUNK_SIZE)
		return nullptr;

	// Rounds up to a multiple of the alignment: 13 bytes used and an alignment of 8 give (13 + 7)
	// / 8 * 8 = 16. There is no chunk if an earlier StartChunk failed, and then a new one is tried
	// below.
	size_t Start = m_pCurrent ? (m_pCurrent->m_Used + Alignment - 1) / Alignment * Alignment : 0;
	if(!m_pCurrent || Start + Size > CHUNK_SIZE)
	{
		if(!StartChunk())
			return nullptr;
		Start = 0;
	}
	m_pCurrent->m_Used = Start + Size;
	return m_pCurrent->m_aMemory + Start;
}

bool CHeap::StartChunk()
{
	CChunk *pChunk = static_cast<CChunk *>(mem_alloc(sizeof(CChunk)));
	if(!pChunk)
		return false;
	pChunk->m_pOlder = m_pCurrent;
	pChunk->m_Used = 0;
	m_pCurrent = pChunk;
	return true;
}

void CHeap::FreeChunks()
{
	while(CChunk *pChunk = m_pCurrent)
	{
		m_pCurrent = pChunk->m_pOlder;
		mem_free(pChunk);
	}
}
