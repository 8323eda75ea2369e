// The other tests rely on the stand-in, so it is checked here with nothing but the transport at the other end.
#include "peers/stand_in_server.h"

#include "engine/shared/network_client.h"
#include "engine/shared/variable_int.h"
#include "peers/loopback.h"
#include "support/engine/map_layout.h"
#include "support/engine/race_route.h"
#include "support/engine/test_engine.h"
#include "support/fake_clock.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;

namespace
{
// Plays a client's side of the network protocol against a server that runs in the same thread. Run
// moves the fake clock on by a tick, polls the server and drains the connection, and OnChunk
// answers each login message with the next request, so the map download and the entry into the
// game happen while Run loops. Once a snapshot has been unpacked, each tick also sends an input
// that acknowledges it. The tests steer through Run and then look at what was collected. The last
// one has no connection and uses a scripted player instead.
class StandInServer : public testing::Test, public CTestEngine
{
protected:
	void SetUp() override
	{
		const CMapLayout Track = {
			"#                                            #",
			"#xp   S        0        T  t     >   F     hR#",
			"##############################################",
		};
		ASSERT_TRUE(WriteMapLayout(Storage(), "track.map", Track, 3000));
		ASSERT_TRUE(m_Server.Start("track.map"));
		ASSERT_TRUE(m_Net.Open(LoopbackAddress(), 0));
		for(int Type = 0; Type < NUM_NETOBJTYPES; Type++)
			m_Delta.SetStaticsize(Type, CNetObjHandler::GetObjSize(Type));
	}

	void Join(const char *pPassword = "")
	{
		const NETADDR Address = m_Server.Address();
		m_Net.Connect(&Address);
		Run(3);
		SendSystem(Sys_Info, {m_Server.m_Options.m_NetVersion.c_str(), pPassword});
		Run(20);
	}

	void Run(int Ticks, int Direction = 0)
	{
		for(int i = 0; i < Ticks; i++)
		{
			// Without a snapshot there is nothing to acknowledge, so no input goes out before the
			// login is through. The input names the tick after the server's current one, which the
			// coming Poll runs.
			if(m_SnapTick > 0)
				SendSystem(Sys_Input, {}, {m_SnapTick, m_Server.Tick() + 1, 4, Direction});
			m_Clock.AdvanceMicroseconds(TickToTime(1));
			m_Server.Poll();
			m_Net.Update();
			for(CNetChunk Chunk; m_Net.Recv(&Chunk);)
				OnChunk(Chunk);
		}
	}

	void Send(const CPacker &Message)
	{
		const CNetChunk Chunk = {
			.m_Flags = NETSENDFLAG_VITAL | NETSENDFLAG_FLUSH, .m_DataSize = Message.Size(), .m_pData = Message.Data()};
		m_Net.Send(&Chunk);
	}

	void SendSystem(int Type, const std::vector<const char *> &Texts = {}, const std::vector<int> &Numbers = {})
	{
		CPacker Message = BeginSystemMessage(Type);
		for(const char *pText : Texts)
			Message.AddString(pText, 0);
		for(int Number : Numbers)
			Message.AddInt(Number);
		Send(Message);
	}

	template<class T>
	void SendGame(const T &Message)
	{
		CPacker Packer = BeginGameMessage(T::TYPE);
		Message.Pack(&Packer);
		Send(Packer);
	}

	void OnChunk(const CNetChunk &Chunk)
	{
		CUnpacker Fields;
		Fields.Reset(Chunk.m_pData, Chunk.m_DataSize);
		const int Head = Fields.GetInt();
		const int Type = MessageID(Head);
		if(!IsSystemMessage(Head))
			OnGameMessage(Type, Fields);
		else if(Type == Sys_MapChange)
			SendSystem(Sys_RequestMapData, {}, {0});
		else if(Type == Sys_MapData)
			OnMapData(Fields);
		else if(Type == Sys_ConReady)
			SendGame(CNetMsg_Cl_StartInfo{.m_pName = "Ann"});
		else if(Type == Sys_Snap || Type == Sys_SnapSingle || Type == Sys_SnapEmpty)
			OnSnapshotPart(Type, Fields);
	}

	void OnGameMessage(int Type, CUnpacker &Fields)
	{
		const void *pMessage = m_Handler.SecureUnpackMsg(Type, &Fields);
		ASSERT_TRUE(pMessage) << m_Handler.FailedMsgOn();
		if(Type == NETMSGTYPE_SV_READYTOENTER)
			SendSystem(Sys_EnterGame);
		else if(Type == NETMSGTYPE_SV_RECORD)
			m_Record = static_cast<const CNetMsg_Sv_Record *>(pMessage)->m_Time;
		else if(Type == NETMSGTYPE_SV_RACETIME)
		{
			const auto *pTime = static_cast<const CNetMsg_Sv_RaceTime *>(pMessage);
			m_RaceTimes.emplace_back(pTime->m_Time, pTime->m_CheckpointDiff);
		}
	}

	void OnMapData(CUnpacker &Fields)
	{
		// A braced list is evaluated from left to right, so the four fields are read in the order
		// they were packed.
		const int aHead[] = {Fields.GetInt(), Fields.GetInt(), Fields.GetInt(), Fields.GetInt()};
		const auto [Last, Crc, Chunk, Size] = aHead;
		m_Download.append(reinterpret_cast<const char *>(Fields.GetRaw(Size)), Size);
		SendSystem(Last ? Sys_Ready : Sys_RequestMapData, {}, {Chunk + 1});
	}

	// Nothing is lost here, and every snapshot is acknowledged before the next.
	void OnSnapshotPart(int Type, CUnpacker &Fields)
	{
		const int Tick = Fields.GetInt();
		const int BaseTick = Tick - Fields.GetInt();
		// Sys_SnapSingle counts as one part and Sys_SnapEmpty as none; only Sys_Snap carries a
		// count and an index, which must be read in this order.
		m_NumParts = Type == Sys_Snap ? Fields.GetInt() : Type == Sys_SnapSingle;
		const int Part = Type == Sys_Snap ? Fields.GetInt() : 0;
		ASSERT_EQ(BaseTick, m_SnapTick);
		if(m_NumParts > 0)
		{
			const int Crc = Fields.GetInt();
			const int Size = Fields.GetInt();
			m_Parts.append(reinterpret_cast<const char *>(Fields.GetRaw(Size)), Size);
			// Returning here leaves m_SnapTick as it was, so an unfinished snapshot is not
			// acknowledged and the next part is checked against the same base.
			if(Part + 1 < m_NumParts)
				return;

			std::vector<char> Delta(CSnapshotDelta::MAX_SIZE);
			Delta.resize(CVariableInt::Decompress(m_Parts.data(), m_Parts.size(), Delta.data(), Delta.size()));
			m_Parts.clear();
			// The new snapshot replaces its own base in m_Snap, which is enough because the next
			// delta builds on this one.
			ASSERT_GT(m_Delta.UnpackDelta(m_Snap.Get(), m_Snap.Get(), Delta.data(), Delta.size()), 0);
			ASSERT_EQ(m_Snap.Get()->Crc(), Crc);
		}
		// An empty snapshot comes straight here: the items stay and only the tick moves on.
		m_SnapTick = Tick;
	}

	template<class T>
	const T *Item(int ID = 0)
	{
		const int Index = m_Snap.Get()->GetItemIndex(CSnapshotItem::MakeKey(T::TYPE, ID));
		return Index < 0 ? nullptr : reinterpret_cast<const T *>(m_Snap.Get()->GetItem(Index)->Data());
	}

	CFakeClock m_Clock;
	CStandInServer m_Server{Storage()};
	CNetClient m_Net;
	CNetObjHandler m_Handler;
	CSnapshotDelta m_Delta;
	CSnapshotBuffer m_Snap;
	std::string m_Parts;
	// The first delta has to name -1 as its base: a snapshot of tick 50 comes with a distance of
	// 51.
	int m_SnapTick = -1;
	int m_NumParts = 0;
	std::string m_Download;
	std::vector<std::pair<int, int>> m_RaceTimes;
	int m_Record = 0;
};
} // namespace

TEST_F(StandInServer, LetsInWhoeverKnowsThePasswordAndShowsThemTheMap)
{
	m_Server.m_Options.m_Password = "open";
	Join("shut");
	EXPECT_STREQ(m_Net.ErrorString(), "Wrong password");

	Join("open");
	EXPECT_EQ(m_Download, ReadFile(SavePath("track.map")));
	ASSERT_TRUE(Item<CNetObj_Character>() && Item<CNetObj_Pickup>() && Item<CNetObj_Flag>(TEAM_RED));
	// The spawn is in column 2, and with tiles of 32 units its middle lies at 2 * 32 + 16 = 80.
	EXPECT_EQ(Item<CNetObj_Character>()->m_X, 80);
	EXPECT_EQ(Item<CNetObj_PlayerInfo>()->m_Local, 1);
	EXPECT_EQ(m_NumParts, 0);

	// Large numbers take more bytes when packed, so 300 such items need several parts and put the
	// joining in OnSnapshotPart to the test.
	for(int i = 0; i < 300; i++)
		m_Server.ExtraItems().Set(i, CNetObj_Laser{i, -i, 1000000, 1000000});
	m_Server.AddEvent(CNetObj_Explosion{});
	Run(1);
	EXPECT_GT(m_NumParts, 2);
	EXPECT_TRUE(Item<CNetObj_Laser>(299) && Item<CNetObj_Explosion>());
	Run(1);
	EXPECT_FALSE(Item<CNetObj_Explosion>());
}

TEST_F(StandInServer, TimesARaceAndComparesTheNextWithIt)
{
	// The pause falls between start and finish, so it counts in full towards the time. The last
	// 200 ticks are for the return to the start.
	const auto Race = [this](int Pause) {
		m_RaceTimes.clear();
		Run(25, 1);
		Run(Pause);
		Run(100, 1);
		Run(200);
		ASSERT_TRUE(Item<CNetObj_Character>());
		EXPECT_EQ(Item<CNetObj_Character>()->m_X, 80) << "not taken back to the start";
	};
	Join();
	Race(60);
	const int FirstRecord = m_Record;
	EXPECT_THAT(m_RaceTimes, ElementsAre(std::pair(0, 0), std::pair(1, 0), std::pair(2, 0)));

	Race(40);
	// The pause is 20 ticks shorter, which at 50 ticks a second is 400 in the record's
	// milliseconds and 40 in the hundredths of m_CheckpointDiff.
	EXPECT_EQ(m_Record, FirstRecord - 400);
	EXPECT_THAT(m_RaceTimes, Contains(std::pair(2, -40)));
	EXPECT_THAT(m_Server.Chat(),
		ElementsAre("Ann finished in: 0 minute(s) 2.860 second(s)", "Ann finished in: 0 minute(s) 2.460 second(s)",
			"New record: -0.400 second(s)"));

	Run(10, -1);
	EXPECT_FALSE(Item<CNetObj_Character>()) << "survived the hazard";
	Run(30);
	EXPECT_TRUE(Item<CNetObj_Character>());
}

TEST_F(StandInServer, ObeysVotesAndLoggedInClients)
{
	m_Server.m_Options.m_RconPassword = "boss";
	m_Server.AddScriptedPlayer("Bob", [](CStandInPlayer &Bob, int) { Bob.m_Core.m_Input.m_Direction = 1; });
	Join();

	SendGame(CNetMsg_Cl_CallVote{"spectate", "0"});
	SendGame(CNetMsg_Cl_Vote{1});
	SendGame(CNetMsg_Cl_SetSpectatorMode{15});
	SendSystem(Sys_RconAuth, {"", "guess"});
	SendSystem(Sys_RconCmd, {"kick 15"});
	Run(1);
	// Bob still being there shows that the kick was refused after the wrong password.
	ASSERT_TRUE(Item<CNetObj_SpectatorInfo>() && Item<CNetObj_Character>(15));
	EXPECT_EQ(Item<CNetObj_SpectatorInfo>()->m_X, Item<CNetObj_Character>(15)->m_X);
	EXPECT_GT(Item<CNetObj_Character>(15)->m_X, 200);

	SendSystem(Sys_RconAuth, {"", "boss"});
	SendSystem(Sys_RconCmd, {"kick 15"});
	Run(1);
	EXPECT_FALSE(Item<CNetObj_PlayerInfo>(15));
}

TEST(StandInServerWithData, TheShippedRaceCanBeFinished)
{
	CTestEngine Engine(CTestEngine::WITH_DATA);
	CFakeClock Clock;
	CStandInServer Server(Engine.Storage());
	ASSERT_TRUE(Server.Start("maps/race1.map"));

	const std::vector<CNetObj_PlayerInput> Route = Race1Inputs();
	CStandInPlayer &Runner = Server.AddScriptedPlayer(
		"Bob", [&Route](CStandInPlayer &Bob, int Tick) { Bob.m_Core.m_Input = Route[Tick - 1]; });
	// The inputs are fixed and don't react to what happens, so the runner has to begin at a fixed
	// spot.
	Runner.m_Core.m_Pos = Server.Map().SpawnPoint(0, TEAM_RED);
	// One Poll catches up on the whole route. Tick - 1 then runs from 0 to Route.size() - 1, and a
	// longer step would read past the end.
	Clock.AdvanceMicroseconds(TickToTime(Route.size()));
	Server.Poll();
	EXPECT_THAT(Server.Chat(), ElementsAre(testing::StartsWith("Bob finished in: ")));
}
