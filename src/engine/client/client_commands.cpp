/*
 * Registers the console commands and turns their calls into calls on the client. RegisterCommands
 * walks one table and passes the client along as user data, which the static callbacks cast back
 * through Client. Most callbacks act at once, while connect and the filter hook leave a note that
 * a later step of the frame picks up. Registration has to come before the settings files are
 * executed, as these use the commands.
 */
#include "engine/client/client.h"

#include "base/str.h"
#include "engine/graphics.h"

// The pointer must have gone in as a CClient, as it does in RegisterCommands. The class has two
// bases, and a cast from void doesn't adjust the address, so a pointer to one of the bases could
// come out wrong.
static CClient *Client(void *pUserData)
{
	return static_cast<CClient *>(pUserData);
}

void CClient::RegisterCommands()
{
	struct CCommand
	{
		const char *m_pName;
		// What follows a question mark may be left out, as in record, whose callback therefore
		// looks at the number of arguments.
		const char *m_pParams;
		int m_Flags;
		// Null in the entries flagged CONFLAG_SERVER, which have nothing to call on this side.
		IConsole::FCommandCallback m_pfnCallback;
		const char *m_pHelp;
	};

	// What needs the window or the game side's data waits for the start.
	constexpr int AFTER_START = CONFLAG_CLIENT | CONFLAG_STORE;

	// The names record and stoprecord stand here twice, once for the server and once for the
	// client. The flags tell them apart, so a name alone doesn't identify an entry.
	static constexpr CCommand COMMANDS[] = {
		// The server's commands are listed so that the remote console can complete and explain them.
		{"kick", "i?r", CONFLAG_SERVER, nullptr, "Kick player with specified id for any reason"},
		{"ban", "s?ir", CONFLAG_SERVER, nullptr, "Ban player with ip/id for x minutes for any reason"},
		{"unban", "s", CONFLAG_SERVER, nullptr, "Unban ip"},
		{"bans", "", CONFLAG_SERVER, nullptr, "Show banlist"},
		{"status", "", CONFLAG_SERVER, nullptr, "List players"},
		{"shutdown", "", CONFLAG_SERVER, nullptr, "Shut down"},
		{"record", "?s", CONFLAG_SERVER, nullptr, "Record to a file"},
		{"stoprecord", "", CONFLAG_SERVER, nullptr, "Stop recording"},
		{"reload", "", CONFLAG_SERVER, nullptr, "Reload the map"},

		{"quit", "", AFTER_START, Con_Quit, "Quit Vellorium"},
		{"exit", "", AFTER_START, Con_Quit, "Quit Vellorium"},
		{"minimize", "", AFTER_START, Con_Minimize, "Minimize Vellorium"},
		{"connect", "s", CONFLAG_CLIENT, Con_Connect, "Connect to the specified host/ip"},
		{"disconnect", "", CONFLAG_CLIENT, Con_Disconnect, "Disconnect from the server"},
		{"ping", "", CONFLAG_CLIENT, Con_Ping, "Ping the current server"},
		{"screenshot", "", CONFLAG_CLIENT, Con_Screenshot, "Take a screenshot"},
		{"rcon", "r", CONFLAG_CLIENT, Con_Rcon, "Send specified command to rcon"},
		{"rcon_auth", "s", CONFLAG_CLIENT, Con_RconAuth, "Authenticate to rcon"},
		{"play", "r", AFTER_START, Con_Play, "Play the file specified"},
		{"record", "?s", CONFLAG_CLIENT, Con_Record, "Record to the file"},
		{"stoprecord", "", CONFLAG_CLIENT, Con_StopRecord, "Stop recording"},
		{"add_favorite", "s", CONFLAG_CLIENT, Con_AddFavorite, "Add a server as a favorite"},
		{"remove_favorite", "s", CONFLAG_CLIENT, Con_RemoveFavorite, "Remove a server from favorites"},
	};

	// Fetched here and not in InitInterfaces, because the commands are registered before that
	// runs.
	m_pConsole = Kernel()->RequestInterface<IConsole>();
	for(const auto &[pName, pParams, Flags, pfnCallback, pHelp] : COMMANDS)
		m_pConsole->Register(pName, pParams, Flags, pfnCallback, this, pHelp);

	// Chained before the settings files are read, so the filters set there pass through the hook
	// too. It does no more than raise a flag, which the first Update uses.
	for(const char *pTextFilter : {"br_filter_string", "br_filter_gametype", "br_filter_serveraddress"})
		m_pConsole->Chain(pTextFilter, ConchainServerBrowserUpdate, this);
}

void CClient::Con_Quit(IConsole::IResult *, void *pUserData)
{
	Client(pUserData)->Quit();
}

void CClient::Con_Minimize(IConsole::IResult *, void *pUserData)
{
	Client(pUserData)->m_pGraphics->Minimize();
}

void CClient::Con_Connect(IConsole::IResult *pResult, void *pUserData)
{
	// Stored for ConnectIfRequested, which acts at the start of the next frame. That lets a
	// settings file or the command line ask for a connection before the network is open. Of
	// several requests in between, the last one counts, and an empty address asks for nothing.
	str_copy(Client(pUserData)->m_aPendingConnect, pResult->GetString(0));
}

void CClient::Con_Disconnect(IConsole::IResult *, void *pUserData)
{
	Client(pUserData)->Disconnect();
}

void CClient::Con_Ping(IConsole::IResult *, void *pUserData)
{
	Client(pUserData)->SendPing();
}

void CClient::Con_Screenshot(IConsole::IResult *, void *pUserData)
{
	Client(pUserData)->m_pGraphics->TakeScreenshot(nullptr);
}

void CClient::Con_Rcon(IConsole::IResult *pResult, void *pUserData)
{
	Client(pUserData)->Rcon(pResult->GetString(0));
}

void CClient::Con_RconAuth(IConsole::IResult *pResult, void *pUserData)
{
	// The command takes a password alone, so the name goes out empty.
	Client(pUserData)->RconAuth("", pResult->GetString(0));
}

void CClient::Con_Play(IConsole::IResult *pResult, void *pUserData)
{
	Client(pUserData)->DemoPlayer_Play(pResult->GetString(0), IStorage::TYPE_ALL);
}

void CClient::Con_Record(IConsole::IResult *pResult, void *pUserData)
{
	// A given name is used without a timestamp. The default name gets one, which keeps unnamed
	// recordings apart.
	if(pResult->NumArguments() > 0)
		Client(pUserData)->DemoRecorder_Start(pResult->GetString(0), false);
	else
		Client(pUserData)->DemoRecorder_Start("demo", true);
}

void CClient::Con_StopRecord(IConsole::IResult *, void *pUserData)
{
	Client(pUserData)->DemoRecorder_Stop();
}

void CClient::Con_AddFavorite(IConsole::IResult *pResult, void *pUserData)
{
	NETADDR Addr;
	// Zero means that the text was parsed. Other text is dropped without a message.
	if(net_addr_from_str(&Addr, pResult->GetString(0)) == 0)
		Client(pUserData)->m_ServerBrowser.AddFavorite(Addr);
}

void CClient::Con_RemoveFavorite(IConsole::IResult *pResult, void *pUserData)
{
	NETADDR Addr;
	if(net_addr_from_str(&Addr, pResult->GetString(0)) == 0)
		Client(pUserData)->m_ServerBrowser.RemoveFavorite(Addr);
}

void CClient::ConchainServerBrowserUpdate(
	IConsole::IResult *pResult, void *pUserData, IConsole::FCommandCallback pfnWrapped, void *pWrappedUserData)
{
	// The wrapped command goes first, so that the new filter text is in place when the list is
	// sorted again. Without an argument nothing was changed, and no update is needed.
	pfnWrapped(pResult, pWrappedUserData);
	if(pResult->NumArguments() > 0)
		Client(pUserData)->ServerBrowserUpdate();
}
