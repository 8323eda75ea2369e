// Map files into the game's load and draw: a server names the map, the client finds it in the save path, loads it,
// sets the game up on it and draws frames of it. The map is written by the fuzzer, so its CRC always matches. Then the
// editor opens the same file and saves what it made of it.
#include "engine/client/client.h"
#include "engine/shared/protocol.h"
#include "fuzz/fuzz_support.h"
#include "game/editor/editor.h"
#include "support/client/scripted_server.h"
#include "support/engine/map_layout.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

#include <filesystem>
#include <zlib.h>

static constexpr const char *MAP_NAME = "fuzz";

static CGameHarness *gs_pHarness;
static CScriptedServer *gs_pServer;
// Never initialised: it has no window of its own, and is lent the program's storage, console and graphics.
static CEditor *gs_pEditor;

static void WriteSeeds()
{
	for(const auto &[pName, Layout] : std::initializer_list<std::pair<const char *, CMapLayout>>{
			{"room", CGameHarness::ROOM}, {"small", {"#####", "# p #", "#####"}}, {"open", {"p  ", "   ", "###"}}})
	{
		if(!WriteMapLayout(gs_pHarness->Storage(), "maps/seed.map", Layout))
			abort();
		FuzzWriteSeed(pName, ReadFile(SavePath("maps/seed.map")));
	}
	std::filesystem::remove(SavePath("maps/seed.map"));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pHarness = new CGameHarness;
	gs_pServer = new CScriptedServer;
	if(!gs_pHarness->Start())
		abort();
	gs_pHarness->AddPeer(gs_pServer);
	gs_pEditor = new CEditor;
	gs_pEditor->m_pStorage = gs_pHarness->Storage();
	gs_pEditor->m_pConsole = gs_pHarness->Console();
	gs_pEditor->m_pGraphics = &gs_pHarness->Graphics();
	if(FuzzWantsSeeds())
		WriteSeeds();
	return 0;
}

// As the game loads and draws it.
static void PlayMap(const std::string &Bytes)
{
	CClient *pClient = gs_pHarness->Client();
	pClient->Connect(gs_pServer->AddressText().c_str());
	if(!gs_pHarness->RunUntilState(IClient::STATE_LOADING))
		abort();
	const unsigned Crc = crc32(0, reinterpret_cast<const Bytef *>(Bytes.data()), Bytes.size());
	gs_pServer->SendSystem(
		Sys_MapChange, PackText(MAP_NAME) + PackInts({static_cast<int>(Crc), static_cast<int>(Bytes.size())}));
	gs_pHarness->Frame();
	gs_pServer->SendSystem(Sys_ConReady);
	gs_pHarness->Frame();
	if(pClient->m_State == IClient::STATE_LOADING)
		pClient->EnterGame();
	// Snapshots that build on nothing take the client online and the game into its world.
	for(int Tick = 1; Tick < 6 && pClient->m_State != IClient::STATE_OFFLINE; Tick++)
	{
		gs_pServer->SendSystem(Sys_SnapEmpty, PackInts({Tick, Tick + 1}));
		gs_pHarness->RunFrames(2);
	}
	pClient->Disconnect();
	gs_pHarness->Frame();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	const std::string Bytes(reinterpret_cast<const char *>(pData), Size);
	WriteFile(SavePath(std::string("maps/") + MAP_NAME + ".map"), Bytes);
	PlayMap(Bytes);

	// A map that the editor refuses leaves it with the one it had.
	char aPath[IStorage::MAX_PATH_LENGTH];
	str_format(aPath, sizeof(aPath), "maps/%s.map", MAP_NAME);
	if(gs_pEditor->Load(aPath, IStorage::TYPE_SAVE))
		gs_pEditor->Save("maps/fuzz_saved.map");
	std::filesystem::remove(SavePath("maps/fuzz_saved.map"));

	std::filesystem::remove_all(SavePath("downloadedmaps"));
	gs_pServer->m_Messages.clear();
	gs_pServer->m_ConnlessPayloads.clear();
	gs_pHarness->Log().Clear();
	FuzzCheckSavePathOnly();
	return 0;
}
