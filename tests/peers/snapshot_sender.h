// Turns the stand-in's world into the snapshot messages for one client: a delta against the snapshot that it last
// acknowledged, in as many parts as that takes.
#pragma once

#include "engine/shared/packer.h"
#include "engine/shared/snapshot_delta.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

// Snapshot items by type and id. Setting one again replaces it.
class CItemSet
{
public:
	template<class T>
	void Set(int ID, const T &Object)
	{
		std::vector<int> Words(sizeof(T) / sizeof(int));
		memcpy(Words.data(), &Object, sizeof(T));
		SetRaw(T::TYPE, ID, std::move(Words));
	}
	void SetRaw(int Type, int ID, std::vector<int> Words) { m_Items[{Type, ID}] = std::move(Words); }
	void SetAll(const CItemSet &Other);
	void Remove(int Type, int ID) { m_Items.erase({Type, ID}); }
	void Clear() { m_Items.clear(); }
	int Size() const { return m_Items.size(); }

	// Leaves out what does not fit.
	void Build(CSnapshotBuffer *pSnapshot) const;

private:
	std::map<std::pair<int, int>, std::vector<int>> m_Items;
};

// A packer that holds the head of a message.
CPacker BeginSystemMessage(int ID);
CPacker BeginGameMessage(int ID);

class CSnapshotSender
{
public:
	CSnapshotSender();

	void Acknowledge(int Tick) { m_AckedTick = Tick; }
	int AckedTick() const { return m_AckedTick; }

	std::vector<CPacker> Encode(int Tick, const CItemSet &Items);

private:
	std::unique_ptr<CSnapshotDelta> m_pDelta = std::make_unique<CSnapshotDelta>();
	CSnapshotStorage m_Sent;
	int m_AckedTick = -1;
};
