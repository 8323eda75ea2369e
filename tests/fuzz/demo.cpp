// Demo files into the client's player, with the game drawing each frame: played from the start, sought to a place
// that the input chooses, and played on from there.
#include "engine/demo.h"
#include "engine/client/client.h"
#include "engine/keys.h"
#include "fuzz/fuzz_support.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

#include <filesystem>

static constexpr const char *FILENAME = "demos/fuzz.demo";

static CGameHarness *gs_pHarness;

// A short game on the stand-in server, recorded by the client itself.
static void WriteSeeds()
{
	gs_pHarness->Execute("cl_auto_race_record 0");
	if(!gs_pHarness->JoinLayout({"#      #", "#  p   #", "########"}))
		abort();
	gs_pHarness->Client()->DemoRecorder_Start("seed", false);
	gs_pHarness->Input().Press(KEY_SPACE);
	gs_pHarness->RunFor(300);
	gs_pHarness->Input().Release(KEY_SPACE);
	gs_pHarness->Server().Say("hello");
	gs_pHarness->RunFor(300);
	gs_pHarness->Client()->DemoRecorder_Stop();
	gs_pHarness->Client()->Disconnect();
	gs_pHarness->StopServer();
	gs_pHarness->Frame();
	FuzzWriteSeed("game", std::string(1, '\x80') + ReadFile(SavePath("demos/seed.demo")));
	std::filesystem::remove(SavePath("demos/seed.demo"));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pHarness = new CGameHarness;
	if(!gs_pHarness->Start())
		abort();
	if(FuzzWantsSeeds())
		WriteSeeds();
	return 0;
}

// The first byte is where to seek to, in 256ths of the demo; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	if(Size < 1)
		return 0;
	WriteFile(SavePath(FILENAME), std::string(reinterpret_cast<const char *>(pData + 1), Size - 1));
	CClient *pClient = gs_pHarness->Client();
	if(!pClient->DemoPlayer_Play(FILENAME, IStorage::TYPE_SAVE))
	{
		gs_pHarness->RunFrames(10);
		IDemoPlayer *pPlayer = gs_pHarness->Kernel()->RequestInterface<IDemoPlayer>();
		if(pClient->m_State == IClient::STATE_DEMOPLAYBACK)
			pPlayer->SetPos(pData[0] / 256.0f);
		gs_pHarness->RunFrames(10);
		if(pClient->m_State == IClient::STATE_DEMOPLAYBACK)
			pPlayer->SetPos(0.0f);
		gs_pHarness->RunFrames(3);
	}
	pClient->Disconnect();
	gs_pHarness->Frame();
	std::filesystem::remove_all(SavePath("downloadedmaps"));
	gs_pHarness->Log().Clear();
	FuzzCheckSavePathOnly();
	return 0;
}
