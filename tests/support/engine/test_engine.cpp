/*
 * Sets up the engine's services inside a test's sandbox. A short-lived CSandboxProgram steers the
 * search paths while the storage is created. The CTestEngine constructor then registers all
 * services with the kernel before it initialises any, and loads the master server list once they
 * are ready.
 */
#include "support/engine/test_engine.h"

#include "support/sandbox.h"

#include <filesystem>

std::string SavePath(const std::string &Filename)
{
	return SandboxDir() + "/.vellorium/" + Filename;
}

// The paths are spelled out, so that a copy of the game installed on this machine is never found.
CSandboxProgram::CSandboxProgram(CTestEngine::EData Data) : m_Path(SandboxDir() + "/.program/vellorium")
{
	const std::string DataLine = Data == CTestEngine::WITH_DATA ? "add_path " DATA_DIR "\n" : "";
	WriteFile(SandboxDir() + "/.program/storage.cfg", "add_path $USERDIR\n" + DataLine + "add_path $CURRENTDIR\n");
}

CSandboxProgram::~CSandboxProgram()
{
	std::filesystem::remove_all(SandboxDir() + "/.program");
}

void WriteMasters(const std::string &FirstHost)
{
	std::string Lines;
	for(int i = 0; i < IMasterServer::MAX_MASTERSERVERS; i++)
		Lines += (i == 0 ? FirstHost : "localhost") + " 127.0.0.1:8300\n";
	WriteFile(SavePath("masters.cfg"), Lines);
}

// Program removes its folder on return, so storage.cfg exists only while CreateStorage runs.
static std::unique_ptr<IStorage> CreateSandboxStorage(CTestEngine::EData Data)
{
	const CSandboxProgram Program(Data);
	const char *pProgram = Program.Path().c_str();
	return CreateStorage("Vellorium", 1, &pProgram);
}

CTestEngine::CTestEngine(EData Data) :
	m_pKernel(IKernel::Create()), m_pEngine(CreateEngine("Vellorium")), m_pConsole(CreateConsole(CONFLAG_CLIENT)),
	m_pStorage(CreateSandboxStorage(Data)), m_pConfig(CreateConfig()), m_pMap(CreateEngineMap()),
	m_pMasterServer(CreateEngineMasterServer())
{
	m_pKernel->RegisterInterface(Engine());
	m_pKernel->RegisterInterface(Console());
	m_pKernel->RegisterInterface(Config());
	// The map and the master server are each registered under two interfaces, so that a lookup by
	// either one finds the same object.
	m_pKernel->RegisterInterface<IEngineMap>(Map());
	m_pKernel->RegisterInterface<IMap>(Map());
	m_pKernel->RegisterInterface<IEngineMasterServer>(MasterServer());
	m_pKernel->RegisterInterface<IMasterServer>(MasterServer());
	m_pKernel->RegisterInterface(Storage());

	m_pEngine->Init();
	m_pConfig->Init();
	m_pMasterServer->Init();
	LoadMasters();
	m_Log.Clear();
}

// A list that the test has written is used as it is. Otherwise one is written, loaded and removed
// again, which leaves no extra file in the save path.
void CTestEngine::LoadMasters()
{
	if(m_pMasterServer->Load() == 0)
		return;

	WriteMasters();
	m_pMasterServer->Load();
	std::filesystem::remove(SavePath("masters.cfg"));
}
