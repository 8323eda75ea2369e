// The real program, wired by the real CApplication, with fake devices and a fake clock, run one frame at a time.
//
//   CClientHarness Harness(std::make_unique<CProbeGameClient>());
//   Harness.Start({"player_name Ada"});
//   CStandInServer Server(Harness.Storage());
//   Harness.AddPeer(&Server);
//   ASSERT_TRUE(Server.Start("maps/race1.map") && Harness.Join(Server.AddressText()));
//   Harness.Input().Press(KEY_SPACE);
//   Harness.RunFor(500);
//
// Loopback datagrams arrive at once, so a run does not depend on real time. Making a second harness after the first is
// gone is a restart of the program: the files stay. Nothing asks a name server.
#pragma once

#include "engine/client/application.h"
#include "engine/editor.h"
#include "engine/game_client.h"
#include "support/devices/fake_devices.h"
#include "support/engine/test_engine.h"
#include "support/fake_clock.h"

#include <functional>
#include <string>
#include <vector>

class CIdleEditor : public IEditor
{
public:
	void Init() override {}
	void UpdateAndRender() override { m_NumFrames++; }
	bool HasUnsavedData() const override { return m_Unsaved; }

	int m_NumFrames = 0;
	bool m_Unsaved = false;
};

class CClientHarness
{
public:
	using CArguments = std::vector<std::string>;
	using FCondition = std::function<bool()>;

	static constexpr int DEFAULT_TIMEOUT_MS = 10000;

	// Without an editor it takes a CIdleEditor.
	explicit CClientHarness(std::shared_ptr<IGameClient> pGameClient, std::unique_ptr<IEditor> pEditor = nullptr,
		CTestEngine::EData Data = CTestEngine::WITH_DATA);
	// Shuts down, if the test has not.
	~CClientHarness();

	// Before Start: FreeType lays the text out in place of the fake, which allocates. Nothing of it is recorded, and
	// the glyphs go nowhere, since there is no OpenGL context.
	void UseRealTextRender() { m_pRealTextRender = CreateEngineTextRender(); }
	// Before Start: the program's own sound in place of the fake, which opens whatever device SDL_AUDIODRIVER names.
	// Sound() then stands unused.
	void UseRealSound() { m_pRealSound = CreateEngineSound(); }

	// Everything up to the first frame, given the command line's arguments. The devices can be set up before; the
	// services exist only afterwards.
	bool Start(const CArguments &Arguments = {});
	// The end of a run, the saving of the settings included. The peers are not polled any more.
	void Shutdown();
	// In place of Start, the frames and Shutdown: the whole of main, returning its status. Time stands still meanwhile.
	int RunToEnd(const CArguments &Arguments);

	// The peer is polled before and after every frame, in the order of adding.
	template<class T>
	void AddPeer(T *pPeer)
	{
		m_Peers.push_back({pPeer, [pPeer] { pPeer->Poll(); }});
	}
	void RemovePeer(const void *pPeer);

	// Advances the clock by m_FrameMicroseconds and runs a frame. False, doing nothing more, once the program has
	// ended.
	bool Frame();
	void RunFrames(int Count);
	void RunFor(int Milliseconds);
	// Tells whether the condition came true within that much of the fake clock's time.
	bool RunUntil(const FCondition &Condition, int TimeoutMs = DEFAULT_TIMEOUT_MS);
	bool RunUntilState(int State);
	// For what the worker thread does, such as host lookups: runs frames in real time while the clock stands still.
	bool WaitFor(const FCondition &Condition);
	// Until the input's script has been played, and one frame more for its effects to be drawn.
	void PlayInput();

	// Connects, and runs until the game side has seen its first snapshot. False if it does not get that far.
	bool Join(const std::string &Address);
	void Execute(const std::string &Line) { Console()->ExecuteLine(Line.c_str()); }

	bool HasEnded() const { return m_Ended; }

	CClient *Client() const { return m_pApplication->Client(); }
	IKernel *Kernel() const { return m_pApplication->Kernel(); }
	IConsole *Console() const { return Kernel()->RequestInterface<IConsole>(); }
	IStorage *Storage() const { return Kernel()->RequestInterface<IStorage>(); }
	IGameClient *GameClient() const { return m_pGameClient.get(); }
	IEditor *Editor() const { return m_pEditor.get(); }

	CFakeGraphics &Graphics() const { return m_pDevices->m_Graphics; }
	CFakeSound &Sound() const { return m_pDevices->m_Sound; }
	CFakeInput &Input() const { return m_pDevices->m_Input; }
	CFakeTextRender &TextRender() const { return m_pDevices->m_TextRender; }
	CFakeClock &Clock() { return m_Clock; }
	CLogCapture &Log() { return m_Log; }

	int64_t m_FrameMicroseconds = 10000;

private:
	struct CPeer
	{
		const void *m_pObject;
		std::function<void()> m_Poll;
	};

	CApplication::CParts CreateApplication(const CArguments &Arguments);
	void PollPeers();
	bool RunFrame();

	CFakeClock m_Clock;
	CLogCapture m_Log;
	CTestEngine::EData m_Data;
	CArguments m_Arguments;
	std::vector<const char *> m_ArgumentPointers;

	// In main's order, so that they go in main's order.
	std::unique_ptr<CApplication> m_pApplication;
	std::unique_ptr<CFakeDevices> m_pDevices = std::make_unique<CFakeDevices>();
	std::unique_ptr<IEngineTextRender> m_pRealTextRender;
	std::unique_ptr<IEngineSound> m_pRealSound;
	std::unique_ptr<IEditor> m_pEditor;
	std::shared_ptr<IGameClient> m_pGameClient;

	std::vector<CPeer> m_Peers;
	bool m_Started = false;
	bool m_Ended = false;
};
