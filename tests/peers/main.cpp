// The stand-in game server as a program. It prints its port once it is ready, and runs until it is told to end.
#include "base/str.h"
#include "engine/storage.h"
#include "peers/stand_in_server.h"

#include <csignal>
#include <cstdio>
#include <getopt.h>

namespace
{
constexpr const char *USAGE =
	"usage: vellorium-standin [--game-type TYPE] [--password TEXT] [--rcon-password TEXT] [MAP [PORT]]\n"
	"The map is race1 and the port 8303 unless given. Port 0 picks a free one.\n";

volatile std::sig_atomic_t gs_Stop = 0;

bool ParseArguments(int argc, char **argv, CStandInServer::COptions &Options, std::string &Map)
{
	static const option s_aOptions[] = {{"game-type", required_argument, nullptr, 'g'},
		{"password", required_argument, nullptr, 'p'}, {"rcon-password", required_argument, nullptr, 'r'}, {}};
	for(int Letter; (Letter = getopt_long(argc, argv, "", s_aOptions, nullptr)) != -1;)
	{
		switch(Letter)
		{
		case 'g': Options.m_GameType = optarg; break;
		case 'p': Options.m_Password = optarg; break;
		case 'r': Options.m_RconPassword = optarg; break;
		default: return false;
		}
	}

	Map = optind < argc ? argv[optind++] : "race1";
	Options.m_Port = optind < argc ? str_toint(argv[optind++]) : SERVER_DEFAULT_PORT;
	return optind == argc && Options.m_Port >= 0 && Options.m_Port <= UINT16_MAX;
}
} // namespace

int main(int argc, char **argv)
{
	CStandInServer::COptions Options;
	std::string Map;
	if(!ParseArguments(argc, argv, Options, Map))
	{
		fputs(USAGE, stderr);
		return 2;
	}
	for(int Signal : {SIGTERM, SIGINT})
		std::signal(Signal, [](int) { gs_Stop = 1; });

	// The client's own search paths, so that a map saved in the editor can be played.
	const std::unique_ptr<IStorage> pStorage = CreateStorage("Vellorium", argc, argv);
	CStandInServer Server(pStorage.get());
	Server.m_Options = Options;
	if(!Server.Start("maps/" + Map + ".map"))
	{
		fprintf(stderr, "can't serve the map '%s' on port %d\n", Map.c_str(), Options.m_Port);
		return 1;
	}
	printf("%d\n", Server.Address().m_Port);
	fflush(stdout);

	while(!gs_Stop)
	{
		Server.Poll();
		Server.Wait();
	}
	return 0;
}
