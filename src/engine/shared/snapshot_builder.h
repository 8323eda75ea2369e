// Assembles a snapshot item by item, in fixed buffers.
#pragma once

#include "engine/shared/snapshot.h"

class CSnapshotBuilder
{
public:
	void Init();

	// Appends an item of Size zero bytes and returns its data, or null when the builder has no room for it.
	void *NewItem(int Type, int ID, int Size);

	int NumItems() const { return m_NumItems; }
	CSnapshotItem *GetItem(int Index);
	int GetItemSize(int Index) const;

	// The data of the first item with that key, or null.
	int *GetItemData(int Key);

	// Writes the snapshot and returns its size. When the items and their offsets together exceed
	// CSnapshot::MAX_SIZE, nothing is written and the result is -1.
	int Finish(void *pOut) const;

private:
	int32_t m_aData[CSnapshot::MAX_SIZE / sizeof(int32_t)];
	int m_DataSize = 0;
	int32_t m_aOffsets[CSnapshot::MAX_ITEMS];
	int m_NumItems = 0;
};
