/*
 * Builds the services, registers them in one kernel together with the caller's devices, editor and
 * game side, and runs the client. Run goes through Init, where registration comes first, because
 * the later steps look their partners up in the kernel. The settings files and the command line
 * are executed last, when the commands they call have been registered. A failed registration ends
 * Init before any service is initialised.
 */
#include "engine/client/application.h"

#include "base/log.h"
#include "engine/editor.h"
#include "engine/game_client.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/text_render.h"

static constexpr const char *APPLICATION_NAME = "Vellorium";

CApplication::CApplication(int NumArguments, const char *const *ppArguments) :
	m_NumArguments(NumArguments), m_ppArguments(ppArguments), m_pKernel(IKernel::Create()),
	m_pEngine(CreateEngine(APPLICATION_NAME)), m_pConsole(CreateConsole(CONFLAG_CLIENT)),
	m_pStorage(CreateStorage(APPLICATION_NAME, NumArguments, ppArguments)), m_pConfig(CreateConfig()),
	m_pMap(CreateEngineMap()), m_pMasterServer(CreateEngineMasterServer())
{
}

int CApplication::Run(const CParts &Parts)
{
	if(!Init(Parts))
		return STATUS_WIRING_FAILED;

	dbg_msg("client", "starting...");
	const bool Started = m_Client.Run();
	// Reached after a failed start too, so the settings are written either way. A wiring failure
	// returns earlier and leaves the file alone.
	m_pConfig->Save();
	return Started ? STATUS_OK : STATUS_START_FAILED;
}

bool CApplication::Init(const CParts &Parts)
{
	if(!Register(Parts))
		return false;

	m_pEngine->Init();
	m_pConfig->Init();
	m_pMasterServer->Init();
	m_pMasterServer->Load();

	// This order is also that of the key bindings, favourites and friends in the settings file.
	m_Client.RegisterCommands();
	Parts.m_pGameClient->OnConsoleInit();
	m_Client.InitInterfaces();

	Configure();
	return true;
}

// The engine uses the wider interface, and everyone else the plain one.
template<class TPlain, class TWider>
static bool RegisterBoth(IKernel *pKernel, TWider *pObject)
{
	return pKernel->RegisterInterface<TWider>(pObject) && pKernel->RegisterInterface<TPlain>(pObject);
}

bool CApplication::Register(const CParts &Parts)
{
	IKernel *pKernel = m_pKernel.get();
	// The client has to be in the kernel before RegisterInterfaces, which uses Kernel() to add the
	// client's own parts.
	pKernel->RegisterInterface<IClient>(&m_Client);
	m_Client.RegisterInterfaces();

	// The chain stops at the first registration that fails, and Init then returns false.
	return pKernel->RegisterInterface(m_pEngine.get()) && pKernel->RegisterInterface(m_pConsole.get()) &&
		pKernel->RegisterInterface(m_pConfig.get()) && RegisterBoth<IGraphics>(pKernel, Parts.m_pGraphics) &&
		RegisterBoth<ISound>(pKernel, Parts.m_pSound) && RegisterBoth<IInput>(pKernel, Parts.m_pInput) &&
		RegisterBoth<ITextRender>(pKernel, Parts.m_pTextRender) && RegisterBoth<IMap>(pKernel, m_pMap.get()) &&
		RegisterBoth<IMasterServer>(pKernel, m_pMasterServer.get()) && pKernel->RegisterInterface(Parts.m_pEditor) &&
		pKernel->RegisterInterface(Parts.m_pGameClient) && pKernel->RegisterInterface(m_pStorage.get());
}

void CApplication::Configure()
{
	m_pConsole->ExecuteFile(IConfig::SETTINGS_FILE);
	m_pConsole->ExecuteFile("autoexec.cfg");
	// The first argument is the program itself: with a count of 3, two arguments are parsed, from
	// index 1 on. They come after both files, so a setting given here wins over the same one in a
	// file.
	if(m_NumArguments > 1)
		m_pConsole->ParseArguments(m_NumArguments - 1, m_ppArguments + 1);

	m_pConfig->RestoreStrings();
	m_pEngine->InitLogfile();
}
