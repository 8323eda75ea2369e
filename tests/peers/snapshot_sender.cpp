/*
 * Encodes a set of items as a compressed delta and cuts it into messages. Encode builds the
 * snapshot, stores it under its tick, and compares it with the one that the client last
 * acknowledged, or with an empty one if that fails. The stored snapshots are what later
 * acknowledgements refer to, so each client needs a sender of its own.
 */
#include "peers/snapshot_sender.h"

#include "base/log.h"
#include "base/mem.h"
#include "engine/shared/protocol.h"
#include "engine/shared/variable_int.h"
#include "game/tables/net_obj_handler.h"

#include <span>

namespace
{
// A client whose acknowledgement is older than this gets a full snapshot again.
constexpr int KEPT_TICKS = 3 * SERVER_TICK_SPEED;

std::vector<CPacker> SplitIntoMessages(int Tick, int BaseTick, int Crc, std::span<const unsigned char> Payload)
{
	// Rounds up, so one byte more than a part holds makes two parts, and an empty payload makes
	// none.
	const int NumParts = (Payload.size() + MAX_SNAPSHOT_PART_SIZE - 1) / MAX_SNAPSHOT_PART_SIZE;
	const int ID = NumParts == 0 ? Sys_SnapEmpty : NumParts == 1 ? Sys_SnapSingle : Sys_Snap;
	CPacker Head = BeginSystemMessage(ID);
	Head.AddInt(Tick);
	// The base is sent as a distance: tick 100 against 96 gives 4, and against no base, which is
	// -1, gives 101.
	Head.AddInt(Tick - BaseTick);

	// Every part starts with a copy of the head. Without a payload the head alone is the message.
	std::vector<CPacker> Messages(std::max(NumParts, 1), Head);
	for(int i = 0; i < NumParts; i++)
	{
		const int Offset = i * MAX_SNAPSHOT_PART_SIZE;
		const int Size = std::min<int>(Payload.size() - Offset, MAX_SNAPSHOT_PART_SIZE);
		if(ID == Sys_Snap)
		{
			Messages[i].AddInt(NumParts);
			Messages[i].AddInt(i);
		}
		Messages[i].AddInt(Crc);
		Messages[i].AddInt(Size);
		Messages[i].AddRaw(&Payload[Offset], Size);
	}
	return Messages;
}
} // namespace

void CItemSet::SetAll(const CItemSet &Other)
{
	for(const auto &[Key, Words] : Other.m_Items)
		m_Items[Key] = Words;
}

void CItemSet::Build(CSnapshotBuffer *pSnapshot) const
{
	CSnapshotBuilder Builder;
	for(const auto &[Key, Words] : m_Items)
	{
		const int Size = Words.size() * sizeof(int);
		// An item that the builder has no room for is skipped, and the later ones are still tried.
		if(void *pItem = Builder.NewItem(Key.first, Key.second, Size))
			mem_copy(pItem, Words.data(), Size);
	}
	Builder.Finish(pSnapshot->Get());
}

CPacker BeginGameMessage(int ID)
{
	CPacker Packer{};
	Packer.AddInt(MessageHead(ID, false));
	return Packer;
}

CPacker BeginSystemMessage(int ID)
{
	CPacker Packer{};
	Packer.AddInt(MessageHead(ID, true));
	return Packer;
}

CSnapshotSender::CSnapshotSender()
{
	for(int Type = 0; Type < NUM_NETOBJTYPES; Type++)
		m_pDelta->SetStaticsize(Type, CNetObjHandler::GetObjSize(Type));
}

std::vector<CPacker> CSnapshotSender::Encode(int Tick, const CItemSet &Items)
{
	CSnapshotBuffer Buffer;
	Items.Build(&Buffer);
	const CSnapshot *pSnapshot = Buffer.Get();
	m_Sent.PurgeUntil(Tick - KEPT_TICKS);
	m_Sent.Add(Tick, 0, pSnapshot->Size(), pSnapshot, false);

	int aDelta[CSnapshotDelta::MAX_SIZE / sizeof(int)];
	int BaseTick = m_AckedTick;
	int DeltaSize = -1;
	// Fails if nothing was acknowledged yet, or if the tick is unknown or already purged.
	if(CSnapshot *pBase = nullptr; m_Sent.Get(BaseTick, nullptr, &pBase, nullptr) >= 0)
		DeltaSize = m_pDelta->CreateDelta(pBase, pSnapshot, aDelta);
	if(DeltaSize < 0)
	{
		const CSnapshot Empty;
		BaseTick = -1;
		DeltaSize = m_pDelta->CreateDelta(&Empty, pSnapshot, aDelta);
	}
	dbg_assert(DeltaSize >= 0, "an item of a known type has the wrong size");

	// Reserves the most that each integer can take up, then shrinks to what was written.
	std::vector<unsigned char> Payload(DeltaSize / sizeof(int) * CVariableInt::MAX_SIZE);
	Payload.resize(CVariableInt::Compress(aDelta, DeltaSize, Payload.data()));
	return SplitIntoMessages(Tick, BaseTick, pSnapshot->Crc(), Payload);
}
