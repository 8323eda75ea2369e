/*
 * Plays a scripted server against a running client and checks how snapshots are received, stored,
 * shown and acknowledged. The tests start in an entered game, and all but the first call GoOnline
 * to get a current snapshot before they send their own messages. The Tell helpers pack messages by
 * hand, so that wrong sizes, checksums and bases can be sent too. Time moves in frames, and the
 * outcome is read from the client's ticks and items, the game side's record and the inputs that
 * reached the server.
 */
#include "client_fixture.h"

#include "base/mem.h"
#include "engine/shared/packer.h"
#include "game/tables/net_obj_handler.h"

#include <climits>
#include <numeric>

using testing::ElementsAre;
using testing::IsEmpty;

class ClientSnapshots : public CScriptedSession
{
protected:
	static constexpr int TYPE = 40; // has no static size
	static constexpr int ID = 7;
	// Messages carry the distance to the base, so this value makes it Tick + 1: snapshot 103
	// without a base says 104.
	static constexpr int NO_BASE = -1;

	void SetUp() override
	{
		CScriptedSession::SetUp();
		EnterGame();
	}

	// Goes online at tick 101, and runs until tick 102 is the current one.
	void GoOnline()
	{
		for(const int Tick : {100, 101, 102})
			TellEmptySnapshot(Tick);
		Show(102);
	}

	void Show(int Tick)
	{
		ASSERT_TRUE(RunUntil([&] { return Client()->m_CurGameTick == Tick; }));
	}

	static std::string DeltaOfOneItem(const std::vector<int> &Values)
	{
		return PackInts({0, 1, 0, TYPE, ID, static_cast<int>(Values.size())}) + PackInts(Values);
	}

	void TellSingle(int Tick, int BaseTick, int Crc, const std::string &Delta)
	{
		Tell(Sys_SnapSingle, PackInts({Tick, Tick - BaseTick, Crc, static_cast<int>(Delta.size())}) + Delta);
	}

	void TellPart(int Tick, int Crc, const std::string &Delta, int Index)
	{
		const int NumParts = (static_cast<int>(Delta.size()) + 899) / 900;
		const std::string Part = Delta.substr(Index * 900, 900);
		Tell(Sys_Snap, PackInts({Tick, Tick - NO_BASE, NumParts, Index, Crc, static_cast<int>(Part.size())}) + Part);
	}

	const int *Item(int SnapID = IClient::SNAP_CURRENT)
	{
		return static_cast<const int *>(Client()->SnapFindItem(SnapID, TYPE, ID));
	}

	// What the next input says that the client has.
	int AcknowledgedTick()
	{
		// Inputs sent before this call may still carry an older tick. The tick is the first field,
		// and -1 in it asks for a full snapshot.
		m_pServer->m_Messages.clear();
		EXPECT_TRUE(RunUntil([&] { return !m_pServer->Received(Sys_Input).empty(); }));
		const std::string Fields = m_pServer->Received(Sys_Input).back();
		CUnpacker Unpacker;
		Unpacker.Reset(Fields.data(), static_cast<int>(Fields.size()));
		return Unpacker.GetInt();
	}
};

TEST_F(ClientSnapshots, NothingIsPredictedOrSentBeforeTheThirdSnapshot)
{
	TellEmptySnapshot(100);
	TellEmptySnapshot(101);
	RunFrames(3);
	EXPECT_THAT(m_pServer->Received(Sys_Input), IsEmpty());
	EXPECT_EQ(Game().m_NumPredictions, 0);
	EXPECT_NE(Client()->GetInput(5), nullptr);

	// The clocks started 50 ms before this frame, at the ticks 100 and 101.
	Game().m_Input = {7, -1};
	TellEmptySnapshot(103);
	Frame();
	EXPECT_THAT(Game().m_SnapshotTicks, ElementsAre(103));
	EXPECT_EQ(Client()->m_PrevGameTick, 101);
	// 50 ms are 2.5 ticks, so the game clock stands at 102.5: (102.5 - 101) / (103 - 101) = 0.75,
	// and 1.5 ticks are 0.03 s. The prediction clock stands at 103.5, halfway to tick 104.
	EXPECT_NEAR(Client()->m_GameIntraTick, 0.75f, 0.01f);
	EXPECT_NEAR(Client()->m_GameTickTime, 0.03f, 0.001f);
	EXPECT_EQ(Client()->m_PredTick, 104);
	EXPECT_FLOAT_EQ(Client()->m_PredIntraTick, 0.5f);
	EXPECT_EQ(Game().m_NumPredictions, 1);
	// The integers are 103 (0x27 + 1 * 64), the predicted tick 104, 8 bytes of input, 7 and -1.
	// The top bit of a byte announces another byte, and 0x40 in the first one marks a negative
	// number.
	EXPECT_THAT(m_pServer->Received(Sys_Input), ElementsAre("\xa7\x01\xa8\x01\x08\x07\x40"));
}

TEST_F(ClientSnapshots, AStoredInputHoldsUntilTheNextOne)
{
	GoOnline();
	const auto SendAtNextTick = [&](const std::vector<int> &Input) {
		Game().m_Input = Input;
		const int Before = Client()->m_PredTick;
		RunUntil([&] { return Client()->m_PredTick > Before; });
		return Client()->m_PredTick;
	};

	const int First = SendAtNextTick({11});
	const int Silent = SendAtNextTick({});
	const int Second = SendAtNextTick({22});
	EXPECT_EQ(Client()->GetInput(First)[0], 11);
	// Nothing was stored for this tick, so the lookup falls back to the input before it.
	EXPECT_EQ(Client()->GetInput(Silent)[0], 11);
	EXPECT_EQ(Client()->GetInput(Second + 100)[0], 22);
}

TEST_F(ClientSnapshots, LateInputMovesPredictionAhead)
{
	GoOnline();
	const int Tick = Client()->m_PredTick;
	// Neither tick belongs to an input that was sent, so both reports are ignored and only the
	// passing time moves the prediction.
	Tell(Sys_InputTiming, PackInts({-1, -40}));
	Tell(Sys_InputTiming, PackInts({Tick + 30, -40}));
	EXPECT_EQ(Client()->m_PredTick, Tick + 1);

	// 50 ms for the lateness and the margin, and 30 ms that pass.
	Tell(Sys_InputTiming, PackInts({Tick, -40}));
	RunFrames(2);
	EXPECT_EQ(Client()->m_PredTick, Tick + 1 + 4);
}

TEST_F(ClientSnapshots, PartsAreAssembledInAnyOrder)
{
	GoOnline();
	std::vector<int> Values(1000);
	// The values 100 to 1099 take 2 packed bytes each. With 7 bytes in front that makes 2007,
	// which TellPart rounds up to 3 parts, the last one 207 bytes long.
	std::iota(Values.begin(), Values.end(), 100);
	const int Crc = std::accumulate(Values.begin(), Values.end(), 0);

	for(const int Index : {2, 0, 1})
		TellPart(103, Crc, DeltaOfOneItem(Values), Index);
	Show(103);

	IClient::CSnapItem Info;
	ASSERT_EQ(Client()->SnapNumItems(IClient::SNAP_CURRENT), 1);
	const int *pData = static_cast<const int *>(Client()->SnapGetItem(IClient::SNAP_CURRENT, 0, &Info));
	EXPECT_EQ(std::tuple(Info.m_Type, Info.m_ID, Info.m_DataSize), std::tuple(TYPE, ID, 4000));
	EXPECT_EQ(std::vector(pData, pData + Values.size()), Values);
	// Type and id share one integer key with the type in the upper 16 bits, so an oversized id
	// must not reach the item under type 0.
	EXPECT_EQ(Client()->SnapFindItem(IClient::SNAP_CURRENT, 0, TYPE << 16 | ID), nullptr);
}

TEST_F(ClientSnapshots, AnInvalidatedItemStillServesAsADeltaBase)
{
	GoOnline();
	TellSingle(103, NO_BASE, 30, DeltaOfOneItem({10, 20}));
	Show(103);
	// Hides the item from lookups but leaves the values that later deltas add to: 10 + 1 and 20 +
	// 2, with the checksum 33.
	Client()->SnapInvalidateItem(IClient::SNAP_CURRENT, 0);
	EXPECT_EQ(Item(), nullptr);

	TellSingle(104, 103, 33, DeltaOfOneItem({1, 2}));
	Tell(Sys_SnapEmpty, PackInts({105, 1}));
	Show(105);
	for(const int SnapID : {IClient::SNAP_PREV, IClient::SNAP_CURRENT})
	{
		ASSERT_NE(Item(SnapID), nullptr);
		EXPECT_THAT(std::vector(Item(SnapID), Item(SnapID) + 2), ElementsAre(11, 22));
	}
}

TEST_F(ClientSnapshots, AMissingBaseOrManyBadChecksumsAskForAFullSnapshot)
{
	GoOnline();
	EXPECT_EQ(AcknowledgedTick(), 102);
	// No snapshot of tick 50 was sent, so there is nothing to apply this delta to.
	TellSingle(103, 50, 1, DeltaOfOneItem({1}));
	EXPECT_EQ(AcknowledgedTick(), -1);

	TellEmptySnapshot(104);
	// The item sums to 1, not 2. Ten such failures are tolerated, and the eleventh gives up tick
	// 104 as a base.
	for(int i = 0; i < 10; i++)
		TellSingle(105 + i, 104, 2, DeltaOfOneItem({1}));
	EXPECT_EQ(AcknowledgedTick(), 104);
	TellSingle(115, 104, 2, DeltaOfOneItem({1}));
	EXPECT_EQ(AcknowledgedTick(), -1);
	EXPECT_EQ(Client()->m_CurGameTick, 104);
}

TEST_F(ClientSnapshots, MalformedSnapshotsAreDropped)
{
	GoOnline();

	// An empty delta and then zeros, more than the buffer holds once they are expanded.
	const std::string Oversized(31 * 900, '\0');
	for(int i = 0; i < 31; i++)
		TellPart(103, 0, Oversized, i);
	// The parts are unpacked only once they are complete, hence one line for 31 messages.
	EXPECT_EQ(Log().Count("delta unpack failed!"), 1);

	// An item of one integer whose id spills over into the type of a character.
	TellSingle(104, NO_BASE, 5, PackInts({0, 1, 0, 0, CNetObj_Character::TYPE << 16, 1, 5}));
	EXPECT_EQ(Log().Count("delta unpack failed!"), 2);

	// In turn: a negative size, a size of 4 with no bytes behind it, a base distance whose
	// subtraction overflows, and a tick older than the current one.
	Tell(Sys_SnapSingle, PackInts({105, 106, 0, -4}));
	Tell(Sys_SnapSingle, PackInts({106, 107, 0, 4}));
	Tell(Sys_SnapEmpty, PackInts({107, INT_MIN}));
	TellEmptySnapshot(99);
	RunFrames(5);
	EXPECT_THAT(Game().m_SnapshotTicks, ElementsAre(102));
}

TEST_F(ClientSnapshots, ExtremeTicksAndTimingsLeaveTheFractionsFinite)
{
	GoOnline();
	const auto ExpectFinite = [&] {
		RunFor(1000);
		EXPECT_TRUE(std::isfinite(Client()->m_GameIntraTick) && std::isfinite(Client()->m_PredIntraTick));
	};

	// Tick 102 again, with itself as the base. Previous and current tick then coincide, and the
	// distance that the fraction is divided by is 0.
	Tell(Sys_SnapEmpty, PackInts({102, 0}));
	ExpectFinite();
	EXPECT_EQ(Client()->m_PrevGameTick, 102);

	for(const int TimeLeft : {INT_MAX, INT_MIN, INT_MIN, INT_MIN})
		Tell(Sys_InputTiming, PackInts({Client()->m_PredTick, TimeLeft}));
	ExpectFinite();
	EXPECT_TRUE(Log().Has("prediction time reset!"));

	Tell(Sys_SnapEmpty, PackInts({INT_MAX, INT_MAX - 102}));
	Tell(Sys_SnapEmpty, PackInts({INT_MAX, 0}));
	ExpectFinite();
	EXPECT_EQ(Client()->m_CurGameTick, INT_MAX);
}

TEST_F(ClientSnapshots, AServerThatNeverNamesABaseCannotFillTheMemory)
{
	GoOnline();
	m_FrameMicroseconds = TickToTime(1);
	const int Before = mem_stats()->m_ActiveAllocations;
	// These are 1398 snapshots, so keeping even one allocation for each would exceed the limit.
	for(int Tick = 103; Tick <= 1500; Tick++)
		TellEmptySnapshot(Tick);
	EXPECT_LE(mem_stats()->m_ActiveAllocations - Before, 500);
	Show(1500);
}

TEST_F(ClientSnapshots, TheGameSideMayDisconnectOnSeeingASnapshot)
{
	GoOnline();
	// The session ends inside the callback, while the client is still busy with the snapshot that
	// it reports.
	Game().m_OnNewSnapshot = [&] { Client()->Disconnect(); };
	for(const int Tick : {103, 104, 105})
		TellEmptySnapshot(Tick);
	EXPECT_TRUE(RunUntilState(IClient::STATE_OFFLINE));
}
