/*
 * Takes the client from start-up through its frames to shutdown. Run calls Start once, Frame until
 * it returns false, and then Shutdown. A frame deals with a pending connect, input, focus and hot
 * keys, and then runs either the editor or the game. Both go through Update, which steps the demo
 * or the online game before it pumps the network. RegisterCommands and InitInterfaces must have
 * fetched the interface pointers before Start, as nothing here checks them for null.
 */
#include "engine/client/client.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/str.h"
#include "base/thread.h"
#include "engine/editor.h"
#include "engine/game_client.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/map.h"
#include "engine/master_server.h"
#include "engine/shared/config.h"
#include "engine/sound.h"
#include "engine/text_render.h"

#include <algorithm>

static constexpr float FPS_GRAPH_MAX = 200.0f;
static constexpr int MAX_REFOCUS_FRAMES = 2;
static constexpr int THROTTLE_SLEEP_MS = 1;

static constexpr int STRESS_SLEEP_MS = 5;
static constexpr int STRESS_FRAMES_PER_RENDER = 10;
static constexpr int64_t STRESS_OFFLINE_SECONDS = 2;
static constexpr int64_t STRESS_EXTRA_ONLINE_SECONDS = 10;

void CClient::RegisterInterfaces()
{
	Kernel()->RegisterInterface<IDemoRecorder>(&m_DemoRecorder);
	Kernel()->RegisterInterface<IDemoPlayer>(&m_DemoPlayer);
	Kernel()->RegisterInterface<IServerBrowser>(&m_ServerBrowser);
	Kernel()->RegisterInterface<IFriends>(&m_Friends);
}

void CClient::InitInterfaces()
{
	m_pEngine = Kernel()->RequestInterface<IEngine>();
	m_pEditor = Kernel()->RequestInterface<IEditor>();
	m_pGraphics = Kernel()->RequestInterface<IEngineGraphics>();
	m_pSound = Kernel()->RequestInterface<IEngineSound>();
	m_pGameClient = Kernel()->RequestInterface<IGameClient>();
	m_pInput = Kernel()->RequestInterface<IEngineInput>();
	m_pMap = Kernel()->RequestInterface<IEngineMap>();
	m_pMasterServer = Kernel()->RequestInterface<IEngineMasterServer>();
	m_pStorage = Kernel()->RequestInterface<IStorage>();

	m_ServerBrowser.SetBaseInfo(&m_NetClient, m_pGameClient->NetVersion());
	m_Friends.Init();
}

bool CClient::Run()
{
	if(!Start())
		return false;
	while(Frame())
	{
	}
	Shutdown();
	return true;
}

bool CClient::Start()
{
	m_LocalStartTime = time_get();
	m_ReportTime = m_LocalStartTime;

	// Graphics and the network endpoint are the two things the client can't start without, and the
	// endpoint isn't opened when graphics fail. A sound failure is merely remembered, and the
	// start goes on.
	if(m_pGraphics->Init() != 0 || !OpenEndpoint())
		return false;

	Kernel()->RequestInterface<IEngineTextRender>()->Init();
	m_pInput->Init();
	m_pMasterServer->RefreshAddresses(NET_TYPE_ANY);
	m_pEditor->Init();
	m_SoundInitFailed = m_pSound->Init() != 0;
	LoadData();

	m_pGameClient->OnInit();
	m_pConsole->Printf(IConsole::LEVEL_STANDARD, "client", "version %s", m_pGameClient->NetVersion());

	m_FpsGraph.Init(0.0f, FPS_GRAPH_MAX);
	// Whatever the settings files put here, the program begins in the game and not in the editor.
	g_Config.m_ClEditor = 0;
	m_pInput->MouseModeRelative();
	// Ends the holding back of the commands registered with CONFLAG_STORE, such as play, which
	// need what was started above.
	m_pConsole->StoreCommands(false);
	// Taken again at the end, so that the first frame's time doesn't include the whole start-up.
	m_FrameStartTime = time_get();
	return true;
}

bool CClient::OpenEndpoint()
{
	NETADDR BindAddress;
	BindAddress.m_Type = NET_TYPE_ALL;
	if(m_NetClient.Open(BindAddress, 0))
		return true;
	dbg_msg("client", "couldn't start network");
	return false;
}

void CClient::LoadData()
{
	m_DebugFont = m_pGraphics->LoadTexture(
		"debug_font.png", IStorage::TYPE_ALL, CImageInfo::FORMAT_AUTO, IGraphics::TEXLOAD_FULL_QUALITY);
}

bool CClient::Frame()
{
	m_NumFrames++;
	VersionUpdate();
	ConnectIfRequested();

	if(m_pInput->Update() != 0)
		return false;
	m_pSound->Update();
	HandleFocus();
	if(!HandleHotKeys())
		return false;

	// HandleHotKeys may just have flipped this setting, in which case the switch takes effect in
	// the same frame.
	if(g_Config.m_ClEditor)
		RunEditor();
	else
		RunGame();

	AutoScreenshot_Cleanup();
	// Looked at after the editor or the game has run, so a quit requested during the frame still
	// lets it finish.
	if(m_QuitRequested)
		return false;

	Throttle();
	MeasureFrame();
	return true;
}

void CClient::Shutdown()
{
	// Disconnect can still report a state change to the game side after its OnShutdown. Both calls
	// come while graphics and sound are up.
	m_pGameClient->OnShutdown();
	Disconnect();
	m_pGraphics->Shutdown();
	m_pSound->Shutdown();
}

// The wish is kept apart from the state, which a connect or a disconnect in the same frame would overwrite.
void CClient::Quit()
{
	m_QuitRequested = true;
	SetState(STATE_QUITTING);
}

void CClient::SetState(int State)
{
	const int OldState = m_State;
	if(g_Config.m_Debug)
		m_pConsole->Printf(IConsole::LEVEL_DEBUG, "client", "state change. last=%d current=%d", OldState, State);
	// Stored before the game side is told, so its callback already finds the new state. Setting
	// the same state again calls nothing.
	m_State = State;
	if(State != OldState)
		m_pGameClient->OnStateChange(State, OldState);
}

void CClient::ConnectIfRequested()
{
	if(!m_aPendingConnect[0])
		return;
	str_copy(g_Config.m_UiServerAddress, m_aPendingConnect);
	Connect(m_aPendingConnect);
	// Connect reads the address from this very buffer, so it may be emptied only afterwards.
	m_aPendingConnect[0] = '\0';
}

// The mouse is grabbed again a frame after the focus has come back, or at once by a click.
void CClient::HandleFocus()
{
	if(!m_pGraphics->WindowActive())
	{
		// The mouse is let go once, on the first frame without focus. The count is set back to 1
		// on every such frame, so losing the focus halfway through the wait starts it anew.
		if(m_RefocusFrames == 0)
			m_pInput->MouseModeAbsolute();
		m_RefocusFrames = 1;
		return;
	}

	// Holding escape puts the count back to 1 each frame, so it never passes the limit and the
	// mouse stays free, unless the mouse button is held.
	if(g_Config.m_DbgFocus && m_pInput->KeyHeld(KEY_ESCAPE))
		m_RefocusFrames = 1;
	if(m_RefocusFrames == 0)
		return;

	m_pInput->MouseModeAbsolute();
	// On the first frame with focus the count goes from 1 to 2 and the mouse stays free. On the
	// second it reaches 3, which is above the limit of 2, and the mouse is grabbed.
	if(++m_RefocusFrames > MAX_REFOCUS_FRAMES || m_pInput->KeyHeld(KEY_MOUSE1))
	{
		m_pInput->MouseModeRelative();
		m_RefocusFrames = 0;
	}
}

// Returns false to end the program.
bool CClient::HandleHotKeys()
{
	if(!m_pInput->KeyHeld(KEY_LCTRL) || !m_pInput->KeyHeld(KEY_LSHIFT))
		return true;

	if(m_pInput->KeyHeld(KEY_Q))
		return false;
	// The toggles react to the press and not to the held key, or they would flip back and forth on
	// every frame.
	if(m_pInput->KeyWentDown(KEY_D))
		g_Config.m_Debug = !g_Config.m_Debug;
	if(m_pInput->KeyWentDown(KEY_G))
		g_Config.m_DbgGraphs = !g_Config.m_DbgGraphs;
	if(m_pInput->KeyWentDown(KEY_E))
	{
		g_Config.m_ClEditor = !g_Config.m_ClEditor;
		m_pInput->MouseModeRelative();
	}
	return true;
}

void CClient::RunEditor()
{
	// Told once for each stay in the editor: RunGame clears the flag again.
	if(!m_EditorActive)
		m_pGameClient->OnActivateEditor();
	m_EditorActive = true;

	Update();
	m_pEditor->UpdateAndRender();
	DebugRender();
	m_pGraphics->Swap();
}

void CClient::RunGame()
{
	m_EditorActive = false;

	Update();
	// Under stress, frames 1 to 9 are updated but not drawn, and frame 10 is drawn. MeasureFrame
	// restarts the count about once a second.
	if(g_Config.m_DbgStress && m_NumFrames % STRESS_FRAMES_PER_RENDER != 0)
		return;
	Render();
	m_pGraphics->Swap();
}

void CClient::Update()
{
	// A count of 2 is not enough here, so stepping begins with the third snapshot.
	if(m_State == STATE_DEMOPLAYBACK)
		UpdateDemo();
	else if(m_State == STATE_ONLINE && m_NumReceivedSnapshots > SNAPSHOTS_TO_GO_ONLINE)
		UpdateOnline();

	RequestServerInfoIfDue();
	if(g_Config.m_DbgStress)
		UpdateStress();

	// Pumped after the stepping above, so a snapshot that arrives now is stepped to in the next
	// frame at the earliest.
	PumpNetwork();
	m_pMasterServer->Update();
	m_ServerBrowser.Update(m_ResortServerBrowser);
	m_ResortServerBrowser = false;
}

void CClient::UpdateStress()
{
	const int64_t Now = time_get();
	const bool Offline = m_State == STATE_OFFLINE;
	// With m_DbgStress at 5, a connection is dropped after 15 seconds, and the next attempt
	// follows 2 seconds later. Every state but offline counts as connected, so an attempt that
	// hangs is ended as well.
	const int64_t Seconds = Offline ? STRESS_OFFLINE_SECONDS : g_Config.m_DbgStress + STRESS_EXTRA_ONLINE_SECONDS;
	if(Now - m_LastStressAction <= Seconds * time_freq())
		return;

	m_LastStressAction = Now;
	m_pConsole->Print(IConsole::LEVEL_DEBUG, "stress", Offline ? "reconnecting!" : "disconnecting!");
	if(Offline)
		Connect(g_Config.m_DbgStressServer);
	else
		Disconnect();
}

void CClient::Render()
{
	// Yellow, so that whatever the game leaves uncovered stands out.
	if(g_Config.m_GfxClear)
		m_pGraphics->Clear(1.0f, 1.0f, 0.0f);
	m_pGameClient->OnRender();
	DebugRender();
}

void CClient::Throttle()
{
	if(g_Config.m_DbgStress)
		thread_sleep(STRESS_SLEEP_MS);
	else if(g_Config.m_ClCpuThrottle || !m_pGraphics->WindowActive())
		thread_sleep(THROTTLE_SLEEP_MS);

	// A single hitch: the setting is cleared after the sleep, so the next frame runs normally.
	// MeasureFrame comes later and counts the sleep as frame time.
	if(g_Config.m_DbgHitch)
	{
		thread_sleep(g_Config.m_DbgHitch);
		g_Config.m_DbgHitch = 0;
	}
}

void CClient::MeasureFrame()
{
	const int64_t Now = time_get();
	// The report time advances by exactly one second and not to Now, so the seconds don't drift.
	// After a stall from 10 to 13.5 seconds, four quick frames in a row reset the count until the
	// report time stands at 14.
	if(Now > m_ReportTime)
	{
		m_ReportTime += time_freq();
		m_NumFrames = 0;
	}

	// Always positive, even when the system clock was set back.
	m_RenderFrameTime = static_cast<float>(std::max<int64_t>(Now - m_FrameStartTime, 1)) / time_freq();
	m_LocalTime = static_cast<float>(Now - m_LocalStartTime) / time_freq();
	m_FpsGraph.Add(1.0f / m_RenderFrameTime, 1.0f, 1.0f, 1.0f);
	m_FrameStartTime = Now;
}
