/*
 * Collects keys and integers in one buffer and the items' offsets in another, and joins them
 * behind a head only in Finish, when the number of offsets is known. Init makes the builder
 * reusable without clearing the buffers, since NewItem zeroes what it hands out.
 */
#include "engine/shared/snapshot_builder.h"

#include "base/mem.h"

static constexpr int INT_SIZE = sizeof(int32_t);
static constexpr int KEY_SIZE = sizeof(CSnapshotItem);

void CSnapshotBuilder::Init()
{
	m_DataSize = 0;
	m_NumItems = 0;
}

void *CSnapshotBuilder::NewItem(int Type, int ID, int Size)
{
	// Size stands alone on its side, so that a huge value can't overflow a sum. The room left is a
	// multiple of four, so a smaller size still fits once padded, as 7 becomes 8 where 8 are left.
	if(Size < 0 || Size >= CSnapshot::MAX_SIZE - m_DataSize - KEY_SIZE || m_NumItems == CSnapshot::MAX_ITEMS)
		return nullptr;

	// Items are whole integers, which keeps the next one aligned.
	const int PaddedSize = (Size + INT_SIZE - 1) / INT_SIZE * INT_SIZE;
	m_aOffsets[m_NumItems] = m_DataSize;
	m_DataSize += KEY_SIZE + PaddedSize;

	CSnapshotItem *pItem = GetItem(m_NumItems++);
	pItem->m_Key = CSnapshotItem::MakeKey(Type, ID);
	mem_zero(pItem->Data(), PaddedSize);
	return pItem->Data();
}

CSnapshotItem *CSnapshotBuilder::GetItem(int Index)
{
	return reinterpret_cast<CSnapshotItem *>(m_aData + m_aOffsets[Index] / INT_SIZE);
}

int CSnapshotBuilder::GetItemSize(int Index) const
{
	const int End = Index + 1 < m_NumItems ? m_aOffsets[Index + 1] : m_DataSize;
	return End - m_aOffsets[Index] - KEY_SIZE;
}

int *CSnapshotBuilder::GetItemData(int Key)
{
	for(int i = 0; i < m_NumItems; i++)
	{
		if(GetItem(i)->Key() == Key)
			return GetItem(i)->Data();
	}
	return nullptr;
}

int CSnapshotBuilder::Finish(void *pOut) const
{
	CSnapshot Head;
	Head.m_DataSize = m_DataSize;
	Head.m_NumItems = m_NumItems;
	// NewItem limits only the data; the head and four bytes of offset per item can still push the
	// total over.
	if(Head.Size() > CSnapshot::MAX_SIZE)
		return -1;

	auto *pBytes = static_cast<char *>(pOut);
	const int OffsetsSize = m_NumItems * INT_SIZE;
	mem_copy(pBytes, &Head, sizeof(Head));
	mem_copy(pBytes + sizeof(Head), m_aOffsets, OffsetsSize);
	mem_copy(pBytes + sizeof(Head) + OffsetsSize, m_aData, m_DataSize);
	return Head.Size();
}
