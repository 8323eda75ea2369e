// The engine's services, created, registered and initialised as the program does it. The search paths are the user
// folder inside the sandbox (the save path), the build's data directory if asked for, and the sandbox itself.
//
// A fixture derives from this beside testing::Test, or holds one. Making a second after the first is gone, within one
// test, is a restart: the files stay and g_Config is back at its defaults.
#pragma once

#include "engine/config.h"
#include "engine/console.h"
#include "engine/engine.h"
#include "engine/kernel.h"
#include "engine/map.h"
#include "engine/master_server.h"
#include "engine/storage.h"
#include "support/log_capture.h"

#include <string>

// The absolute name of a file in the save path, for ReadFile, WriteFile and their like.
std::string SavePath(const std::string &Filename = "");

class CTestEngine
{
public:
	enum EData
	{
		WITHOUT_DATA,
		WITH_DATA,
	};

	explicit CTestEngine(EData Data = WITHOUT_DATA);

	IKernel *Kernel() const { return m_pKernel.get(); }
	IEngine *Engine() const { return m_pEngine.get(); }
	IConsole *Console() const { return m_pConsole.get(); }
	IStorage *Storage() const { return m_pStorage.get(); }
	IConfig *Config() const { return m_pConfig.get(); }
	IEngineMap *Map() const { return m_pMap.get(); }
	// Its hosts are all "localhost" unless the test has written a "masters.cfg" before: nothing asks a name server.
	IEngineMasterServer *MasterServer() const { return m_pMasterServer.get(); }

	// Everything logged since the services were ready, console output included.
	CLogCapture &Log() { return m_Log; }

private:
	void LoadMasters();

	CLogCapture m_Log;
	std::unique_ptr<IKernel> m_pKernel;
	std::unique_ptr<IEngine> m_pEngine;
	std::unique_ptr<IConsole> m_pConsole;
	std::unique_ptr<IStorage> m_pStorage;
	std::unique_ptr<IConfig> m_pConfig;
	std::unique_ptr<IEngineMap> m_pMap;
	std::unique_ptr<IEngineMasterServer> m_pMasterServer;
};

// A program path that, while this lives, leads a new storage to the search paths described above.
class CSandboxProgram
{
public:
	explicit CSandboxProgram(CTestEngine::EData Data);
	~CSandboxProgram();
	CSandboxProgram(const CSandboxProgram &) = delete;
	CSandboxProgram &operator=(const CSandboxProgram &) = delete;

	const std::string &Path() const { return m_Path; }

private:
	std::string m_Path;
};

// Writes a "masters.cfg" that needs no name server: the given host, and "localhost" for the others.
void WriteMasters(const std::string &FirstHost = "localhost");
