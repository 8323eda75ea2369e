/*
 * Drives the real application a frame at a time. CreateApplication builds the command line and
 * gathers the devices, Start or RunToEnd brings the program up, and RunFrame polls the peers
 * around each frame. Frame advances the fake clock first, and the other loops come down to it,
 * except WaitFor, which measures real time and leaves the fake clock alone.
 */
#include "support/client/client_harness.h"

#include "base/clock.h"
#include "base/thread.h"
#include "support/sandbox.h"

#include <chrono>

CClientHarness::CClientHarness(
	std::shared_ptr<IGameClient> pGameClient, std::unique_ptr<IEditor> pEditor, CTestEngine::EData Data) :
	m_Data(Data),
	m_pEditor(pEditor ? std::move(pEditor) : std::make_unique<CIdleEditor>()), m_pGameClient(std::move(pGameClient))
{
}

CClientHarness::~CClientHarness()
{
	Shutdown();
}

CApplication::CParts CClientHarness::CreateApplication(const CArguments &Arguments)
{
	if(!FileExists(SavePath("masters.cfg")))
		WriteMasters();

	const CSandboxProgram Program(m_Data);
	// A version server that cannot be looked up: the request would go out at a moment of the worker thread's choosing.
	m_Arguments = {Program.Path(), "cl_version_server [none"};
	m_Arguments.insert(m_Arguments.end(), Arguments.begin(), Arguments.end());
	// Taken only when the list is complete, since growing it could move the strings. Both lists
	// are members, so the pointers stay good as long as the application.
	for(const std::string &Argument : m_Arguments)
		m_ArgumentPointers.push_back(Argument.c_str());

	m_pApplication = std::make_unique<CApplication>(static_cast<int>(m_Arguments.size()), m_ArgumentPointers.data());
	IEngineTextRender *pTextRender = m_pRealTextRender ? m_pRealTextRender.get() : &TextRender();
	IEngineSound *pSound = m_pRealSound ? m_pRealSound.get() : &Sound();
	return {&Graphics(), pSound, &Input(), pTextRender, Editor(), GameClient()};
}

bool CClientHarness::Start(const CArguments &Arguments)
{
	const CApplication::CParts Parts = CreateApplication(Arguments);
	m_Started = m_pApplication->Init(Parts) && Client()->Start();
	return m_Started;
}

void CClientHarness::Shutdown()
{
	if(!m_Started)
		return;
	// Cleared first so that the destructor finds nothing left to do after a test's own call.
	m_Started = false;
	m_Ended = true;
	Client()->Shutdown();
	Kernel()->RequestInterface<IConfig>()->Save();
}

int CClientHarness::RunToEnd(const CArguments &Arguments)
{
	// m_Started stays false, so the destructor does not shut the client down a second time.
	const CApplication::CParts Parts = CreateApplication(Arguments);
	return m_pApplication->Run(Parts);
}

void CClientHarness::RemovePeer(const void *pPeer)
{
	std::erase_if(m_Peers, [&](const CPeer &Peer) { return Peer.m_pObject == pPeer; });
}

void CClientHarness::PollPeers()
{
	for(const CPeer &Peer : m_Peers)
		Peer.m_Poll();
}

bool CClientHarness::RunFrame()
{
	if(!m_Started || m_Ended)
		return false;
	// The first poll brings the peers' news into this frame, the second lets them answer what it
	// sent.
	PollPeers();
	m_Ended = !Client()->Frame();
	PollPeers();
	return !m_Ended;
}

bool CClientHarness::Frame()
{
	m_Clock.AdvanceMicroseconds(m_FrameMicroseconds);
	return RunFrame();
}

void CClientHarness::RunFrames(int Count)
{
	for(int i = 0; i < Count; i++)
		Frame();
}

void CClientHarness::RunFor(int Milliseconds)
{
	RunUntil([] { return false; }, Milliseconds);
}

bool CClientHarness::RunUntil(const FCondition &Condition, int TimeoutMs)
{
	// With 10 ms a frame, RunFor(500) comes to 50 frames.
	const int64_t End = time_get() + ms_to_time(TimeoutMs);
	while(!Condition())
	{
		if(time_get() >= End || !Frame())
			return Condition();
	}
	return true;
}

bool CClientHarness::RunUntilState(int State)
{
	return RunUntil([&] { return Client()->m_State == State; });
}

bool CClientHarness::WaitFor(const FCondition &Condition)
{
	const auto End = std::chrono::steady_clock::now() + std::chrono::minutes(1);
	while(!Condition())
	{
		if(std::chrono::steady_clock::now() >= End || !RunFrame())
			return Condition();
		thread_sleep(1);
	}
	return true;
}

void CClientHarness::PlayInput()
{
	RunUntil([&] { return Input().IsIdle(); });
	Frame();
}

bool CClientHarness::Join(const std::string &Address)
{
	Client()->Connect(Address.c_str());
	const auto IsPlaying = [&] { return Client()->m_State == IClient::STATE_ONLINE && Client()->m_CurGameTick > 0; };
	// A refused connection goes offline, which ends the wait before the timeout.
	RunUntil([&] { return IsPlaying() || Client()->m_State == IClient::STATE_OFFLINE; });
	return IsPlaying();
}
