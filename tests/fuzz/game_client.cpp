// A server's messages and snapshot items into the real client and game client, on fake devices, with frames drawn in
// between. The stand-in server keeps the connection and the snapshots right, checksums included, so that what is
// fuzzed reaches the components.
//
// An input is a list of steps: a byte that says what the step is and how many frames follow it, then a record.
#include "engine/client/client.h"
#include "fuzz/fuzz_support.h"
#include "game/tables/net_messages.h"
#include "game/tables/net_obj_handler.h"
#include "game/tables/net_objects.h"
#include "peers/snapshot_sender.h"
#include "support/client/scripted_server.h"
#include "support/game/game_test.h"

#include <cstring>

enum
{
	STEP_KIND = 3,
	STEP_ITEM = 0, // type byte, id byte, words: kept in every snapshot until the input ends
	STEP_EVENT = 1, // the same, in one snapshot only
	STEP_GAME_MESSAGE = 2, // id byte, fields
	STEP_SYSTEM_MESSAGE = 3, // id byte, fields
	STEP_FRAMES_SHIFT = 2, // then how many frames more than two follow
	STEP_FRAMES_MASK = 7,
};

static CGameHarness *gs_pHarness;

static bool InGame()
{
	return gs_pHarness->Client()->m_State == IClient::STATE_ONLINE && gs_pHarness->Server().Player(0) &&
		gs_pHarness->Game().m_Snap.m_pLocalInfo;
}

// After a step has sent the client away, or the server's player away.
static void EnsureInGame()
{
	if(InGame())
		return;
	gs_pHarness->Client()->Disconnect();
	gs_pHarness->StopServer();
	if(!gs_pHarness->JoinLayout())
	{
		fprintf(stderr, "could not join the stand-in server again\n");
		abort();
	}
}

static std::string Step(int Kind, int Frames, const std::string &Record)
{
	return std::string(1, static_cast<char>(Kind | Frames << STEP_FRAMES_SHIFT)) + FuzzRecord(Record);
}

template<class T>
static std::string Item(int Kind, int ID, const T &Object)
{
	return Step(Kind, 1,
		std::string{static_cast<char>(T::TYPE), static_cast<char>(ID)} +
			std::string(reinterpret_cast<const char *>(&Object), sizeof(Object)));
}

static std::string Message(int Kind, int ID, const std::string &Fields)
{
	return Step(Kind, 2, std::string(1, static_cast<char>(ID)) + Fields);
}

static void WriteSeeds()
{
	CNetObj_Character Character = {};
	Character.m_X = 200;
	Character.m_Y = 100;
	Character.m_Weapon = 1;
	Character.m_Health = 10;
	CNetObj_PlayerInfo Info = {};
	Info.m_ClientID = 3;
	CNetObj_Projectile Projectile = {100, 100, 300, -20, 2, 1};
	CNetObj_Laser Laser = {100, 100, 300, 40, 1};
	CNetObj_Pickup Pickup = {};
	Pickup.m_X = 120;
	Pickup.m_Y = 120;
	CNetObj_Explosion Explosion = {};
	Explosion.m_X = 150;
	FuzzWriteSeed("items",
		Item(STEP_ITEM, 3, Character) + Item(STEP_ITEM, 3, Info) + Item(STEP_ITEM, 1, Projectile) +
			Item(STEP_ITEM, 2, Laser) + Item(STEP_ITEM, 4, Pickup) + Item(STEP_EVENT, 0, Explosion));
	FuzzWriteSeed("chat",
		Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_CHAT, PackInts({0, -1}) + PackText("hello")) +
			Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_BROADCAST, PackText("news")) +
			Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_MOTD, PackText("welcome\\nhere")) +
			Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_KILLMSG, PackInts({0, 0, 1, 0})));
	FuzzWriteSeed("votes",
		Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_VOTEOPTIONADD, PackText("map one")) +
			Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_VOTESET, PackInts({10}) + PackText("kick x") + PackText("why")) +
			Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_VOTESTATUS, PackInts({1, 0, 0, 2})) +
			Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_EMOTICON, PackInts({0, 3})));
	FuzzWriteSeed("race",
		Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_RACETIME, PackInts({12, -50})) +
			Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_RECORD, PackInts({64000})) +
			Message(STEP_GAME_MESSAGE, NETMSGTYPE_SV_PLAYERTIME, PackInts({64000, 0})));
	FuzzWriteSeed("system",
		Message(STEP_SYSTEM_MESSAGE, Sys_RconLine, PackText("line")) +
			Message(STEP_SYSTEM_MESSAGE, Sys_RconAuthStatus, PackInts({1})) +
			Message(STEP_SYSTEM_MESSAGE, Sys_InputTiming, PackInts({5, 20})) +
			Message(STEP_SYSTEM_MESSAGE, Sys_Ping, ""));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pHarness = new CGameHarness;
	if(!gs_pHarness->Start())
		abort();
	EnsureInGame();
	if(FuzzWantsSeeds())
		WriteSeeds();
	return 0;
}

static std::vector<int> Words(const std::string &Bytes)
{
	std::vector<int> Ints(Bytes.size() / sizeof(int));
	if(!Ints.empty())
		memcpy(Ints.data(), Bytes.data(), Ints.size() * sizeof(int));
	return Ints;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	EnsureInGame();
	CFuzzInput Input(pData, Size);
	CItemSet &Items = gs_pHarness->Server().ExtraItems();
	while(!Input.AtEnd() && InGame())
	{
		const int Flags = Input.Byte();
		const std::string Bytes = Input.Record();
		CFuzzInput Record(reinterpret_cast<const uint8_t *>(Bytes.data()), Bytes.size());
		const int Kind = Flags & STEP_KIND;
		const int First = Record.Byte();
		if(Kind == STEP_ITEM || Kind == STEP_EVENT)
		{
			const int ID = Record.Byte();
			std::vector<int> Values = Words(Record.Rest());
			// A known type has no size on the wire: its items always have the size of its record.
			if(First > 0 && First < NUM_NETOBJTYPES)
				Values.resize(CNetObjHandler::GetObjSize(First) / sizeof(int));
			Items.SetRaw(First, ID, std::move(Values));
			gs_pHarness->RunFrames(2);
			if(Kind == STEP_EVENT)
				Items.Remove(First, ID);
		}
		else
		{
			CPacker Packer = Kind == STEP_GAME_MESSAGE ? BeginGameMessage(First) : BeginSystemMessage(First);
			const std::string Fields = Record.Rest();
			Packer.AddRaw(Fields.data(), static_cast<int>(Fields.size()));
			if(!Packer.Error())
				gs_pHarness->Server().Send(0, Packer);
		}
		gs_pHarness->RunFrames(2 + (Flags >> STEP_FRAMES_SHIFT & STEP_FRAMES_MASK));
	}
	Items.Clear();
	gs_pHarness->RunFrames(3);
	gs_pHarness->Log().Clear();
	FuzzCheckSavePathOnly();
	return 0;
}
