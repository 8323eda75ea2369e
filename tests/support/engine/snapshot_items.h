// Snapshots as plain lists of items, for writing them down and comparing them.
#pragma once

#include "engine/shared/snapshot.h"

#include <ostream>
#include <vector>

struct CTestItem
{
	int m_Type;
	int m_ID;
	std::vector<int> m_Values;

	bool operator==(const CTestItem &) const = default;
};
using CTestItems = std::vector<CTestItem>;

void PrintTo(const CTestItem &Item, std::ostream *pStream);

// A snapshot that owns its memory.
class CTestSnapshot
{
public:
	explicit CTestSnapshot(const CTestItems &Items);

	const CSnapshot *Get() const { return reinterpret_cast<const CSnapshot *>(m_Ints.data()); }
	int Size() const { return static_cast<int>(m_Ints.size() * sizeof(int)); }
	const std::vector<int> &Ints() const { return m_Ints; }

private:
	std::vector<int> m_Ints;
};

CTestItems ItemsOf(const CSnapshot *pSnapshot);
