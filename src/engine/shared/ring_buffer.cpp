// The block is always covered by items, free or used, linked in memory order:
//
//   | used | used | free ........ | used | used | free |
//                 ^ produce       ^ consume      too small a rest, skipped when the producer wrapped
//
// An item never straddles the end of the block, so its data is always in one piece.
#include "engine/shared/ring_buffer.h"

#include "base/mem.h"

void CRingBufferBase::Init(void *pMemory, int Size, int Flags)
{
	mem_zero(pMemory, Size);
	m_pMemory = static_cast<char *>(pMemory);
	m_Size = Size / GRANULE * GRANULE;
	m_Flags = Flags;
	m_Produce = m_Consume = m_Last = FIRST_ITEM;
	At(FIRST_ITEM) = {NO_ITEM, NO_ITEM, true, m_Size};
}

void *CRingBufferBase::Allocate(int Size)
{
	if(Size < 0 || Size > m_Size - GRANULE)
		return nullptr;
	const int ItemSize = GRANULE + (Size + GRANULE - 1) / GRANULE * GRANULE;

	int Item;
	while((Item = FindRoom(ItemSize)) == NO_ITEM)
	{
		if(!(m_Flags & FLAG_RECYCLE) || !PopFirst())
			return nullptr;
	}

	if(At(Item).m_Size > ItemSize + GRANULE)
		Split(Item, ItemSize);
	At(Item).m_Free = false;
	m_Produce = After(Item);
	return DataOf(Item);
}

bool CRingBufferBase::PopFirst()
{
	if(At(m_Consume).m_Free)
		return false;

	At(m_Consume).m_Free = true;
	m_Consume = After(MergeBack(m_Consume));
	while(At(m_Consume).m_Free && m_Consume != m_Produce)
		m_Consume = After(MergeBack(m_Consume));
	MergeBack(m_Consume);
	return true;
}

void *CRingBufferBase::First() const
{
	return At(m_Consume).m_Free ? nullptr : DataOf(m_Consume);
}

void *CRingBufferBase::Last() const
{
	return First() ? UsedBefore(m_Produce) : nullptr;
}

void *CRingBufferBase::Next(const void *pData) const
{
	for(int Item = After(ItemOf(pData)); Item != m_Produce; Item = After(Item))
	{
		if(!At(Item).m_Free)
			return DataOf(Item);
	}
	return nullptr;
}

// The walk ends at the oldest item. In a full buffer that one stands on the produce position and must not be missed.
void *CRingBufferBase::Prev(const void *pData) const
{
	const int Item = ItemOf(pData);
	return Item == m_Consume ? nullptr : UsedBefore(Item);
}

void *CRingBufferBase::UsedBefore(int Item) const
{
	do
		Item = Before(Item);
	while(At(Item).m_Free);
	return DataOf(Item);
}

CRingBufferBase::CItem &CRingBufferBase::At(int Item) const
{
	return *reinterpret_cast<CItem *>(m_pMemory + Item);
}

void *CRingBufferBase::DataOf(int Item) const
{
	return m_pMemory + Item + GRANULE;
}

int CRingBufferBase::ItemOf(const void *pData) const
{
	return static_cast<int>(static_cast<const char *>(pData) - m_pMemory) - GRANULE;
}

int CRingBufferBase::After(int Item) const
{
	return Item == m_Last ? FIRST_ITEM : At(Item).m_Next;
}

int CRingBufferBase::Before(int Item) const
{
	return Item == FIRST_ITEM ? m_Last : At(Item).m_Prev;
}

int CRingBufferBase::FindRoom(int ItemSize) const
{
	if(!At(m_Produce).m_Free)
		return NO_ITEM;
	if(At(m_Produce).m_Size >= ItemSize)
		return m_Produce;
	return At(FIRST_ITEM).m_Free && At(FIRST_ITEM).m_Size >= ItemSize ? FIRST_ITEM : NO_ITEM;
}

void CRingBufferBase::Split(int Item, int ItemSize)
{
	const int Rest = Item + ItemSize;
	At(Rest) = {Item, At(Item).m_Next, true, At(Item).m_Size - ItemSize};
	(Item == m_Last ? m_Last : At(At(Rest).m_Next).m_Prev) = Rest;
	At(Item).m_Next = Rest;
	At(Item).m_Size = ItemSize;
}

// Returns the item that covers this one afterwards.
int CRingBufferBase::MergeBack(int Item)
{
	const int Earlier = At(Item).m_Prev;
	if(Earlier == NO_ITEM || !At(Item).m_Free || !At(Earlier).m_Free)
		return Item;

	At(Earlier).m_Size += At(Item).m_Size;
	At(Earlier).m_Next = At(Item).m_Next;
	(Item == m_Last ? m_Last : At(At(Item).m_Next).m_Prev) = Earlier;
	if(m_Produce == Item)
		m_Produce = Earlier;
	if(m_Consume == Item)
		m_Consume = Earlier;
	return Earlier;
}
