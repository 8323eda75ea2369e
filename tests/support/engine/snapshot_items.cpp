/*
 * Converts between item lists and the engine's snapshots: CTestSnapshot builds one from a list,
 * and ItemsOf reads one back into a list.
 */
#include "support/engine/snapshot_items.h"

#include "engine/shared/snapshot_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

void PrintTo(const CTestItem &Item, std::ostream *pStream)
{
	*pStream << Item.m_Type << ':' << Item.m_ID << ' ' << testing::PrintToString(Item.m_Values);
}

CTestSnapshot::CTestSnapshot(const CTestItems &Items)
{
	// Builder and buffer are shared by all constructions, so the result is copied into m_Ints
	// before the next one overwrites it. Two threads must not build at once.
	static CSnapshotBuilder s_Builder;
	static CSnapshotBuffer s_Buffer;
	s_Builder.Init();
	for(const CTestItem &Item : Items)
	{
		void *pData = s_Builder.NewItem(Item.m_Type, Item.m_ID, static_cast<int>(Item.m_Values.size() * sizeof(int)));
		std::ranges::copy(Item.m_Values, static_cast<int *>(pData));
	}
	const int Size = s_Builder.Finish(s_Buffer.Get());
	const auto *pInts = reinterpret_cast<const int *>(s_Buffer.Get());
	m_Ints.assign(pInts, pInts + Size / sizeof(int));
}

CTestItems ItemsOf(const CSnapshot *pSnapshot)
{
	CTestItems Items;
	for(int i = 0; i < pSnapshot->NumItems(); i++)
	{
		const CSnapshotItem *pItem = pSnapshot->GetItem(i);
		const int *pValues = pItem->Data();
		// Item sizes are in bytes: 12 of them make three values.
		Items.push_back({pItem->Type(), pItem->ID(), {pValues, pValues + pSnapshot->GetItemSize(i) / sizeof(int)}});
	}
	return Items;
}
