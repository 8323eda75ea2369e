// The whole program but for its devices, the game and the editor: it creates the services, wires them and the given
// parts together in the kernel, and reads the configuration. Tests run the very same with parts of their own.
#pragma once

#include "engine/client/client.h"
#include "engine/config.h"
#include "engine/map.h"
#include "engine/master_server.h"

#include <memory>

class IEngineTextRender;

class CApplication
{
public:
	// Not owned. They may go before the application does, once it has stopped running.
	struct CParts
	{
		IEngineGraphics *m_pGraphics = nullptr;
		IEngineSound *m_pSound = nullptr;
		IEngineInput *m_pInput = nullptr;
		IEngineTextRender *m_pTextRender = nullptr;
		IEditor *m_pEditor = nullptr;
		IGameClient *m_pGameClient = nullptr;
	};

	// The results of Run.
	enum
	{
		STATUS_OK = 0,
		STATUS_START_FAILED = 1,
		STATUS_WIRING_FAILED = -1,
	};

	// Takes the whole command line, which must last until Init has run.
	CApplication(int NumArguments, const char *const *ppArguments);

	// Init, the client's run, and the saving of the settings. Returns the program's exit status.
	int Run(const CParts &Parts);

	// Everything that comes before the client's start. False when a part is missing.
	bool Init(const CParts &Parts);

	IKernel *Kernel() { return m_pKernel.get(); }
	CClient *Client() { return &m_Client; }

private:
	bool Register(const CParts &Parts);
	void Configure();

	int m_NumArguments;
	const char *const *m_ppArguments;

	std::unique_ptr<IKernel> m_pKernel;
	std::unique_ptr<IEngine> m_pEngine;
	std::unique_ptr<IConsole> m_pConsole;
	std::unique_ptr<IStorage> m_pStorage;
	std::unique_ptr<IConfig> m_pConfig;
	std::unique_ptr<IEngineMap> m_pMap;
	std::unique_ptr<IEngineMasterServer> m_pMasterServer;
	CClient m_Client; // last, so that its files and jobs end while the services are still there
};
