// A refresh of the Internet list. Every frame the browser sends its requests, gets all of them answered, and has its
// whole sorted list read, as the menu does.
#include "measuring.h"

#include "engine/client/server_browser.h"
#include "engine/shared/config.h"
#include "peers/loopback.h"
#include "support/client/probe_game_client.h"

#include <random>

namespace
{
constexpr int FIRST_PORT = 10000;

// Builds one server's answer: the SERVERBROWSE_INFO header, then text fields that each end in a
// zero byte, the last one included. The token comes first.
std::string InfoReply(int Token, std::mt19937 &Random)
{
	// From 0 to MAX_CLIENTS - 1. The loop below adds five fields for each of these players, so the
	// count and the list agree.
	const std::string NumPlayers = std::to_string(Random() % MAX_CLIENTS);
	const std::string Capacity = std::to_string(MAX_CLIENTS);
	std::vector<std::string> Fields = {std::to_string(Token), "0.6.1", "server " + std::to_string(Random()), "dm1",
		"DM", "0", NumPlayers, Capacity, NumPlayers, Capacity};
	for(int i = 0; i < std::stoi(NumPlayers); i++)
		Fields.insert(Fields.end(), {"player " + std::to_string(i), "clan", "-1", std::to_string(Random() % 100), "1"});

	std::string Reply(SERVERBROWSE_INFO.begin(), SERVERBROWSE_INFO.end());
	for(const std::string &Field : Fields)
		Reply += Field + '\0';
	return Reply;
}

int CountListedPlayers(const IServerBrowser &Browser)
{
	int Count = 0;
	for(int i = 0; i < Browser.NumSortedServers(); i++)
		Count += Browser.SortedGet(i)->m_NumPlayers;
	return Count;
}

// Server i has port FIRST_PORT + i in both passes: the first lists all addresses without any info,
// the second answers them in the same order.
void TakeInReplies(CClientHarness &Harness, CServerBrowser &Browser, const std::vector<std::string> &Replies)
{
	NETADDR Address = PrivateLoopbackAddress(FIRST_PORT);
	for(size_t i = 0; i < Replies.size(); i++, Address.m_Port++)
		Browser.Set(Address, CServerBrowser::SET_MASTER_ADD, -1, nullptr);

	Address.m_Port = FIRST_PORT;
	for(size_t i = 0; i < Replies.size(); i++, Address.m_Port++)
	{
		// True at i = 0 too, so an update comes before the first reply. With a limit of 25, 500
		// replies would make 20 frames. The limit is a divisor and must not be 0.
		if(i % g_Config.m_BrMaxRequests == 0)
		{
			Browser.Update(false);
			// Keeps the compiler from dropping a count that nobody uses.
			benchmark::DoNotOptimize(CountListedPlayers(Browser));
		}
		const CNetChunk Packet = {CNetChunk::CONNLESS_CLIENT_ID, Address, NETSENDFLAG_CONNLESS,
			static_cast<int>(Replies[i].size()), Replies[i].data()};
		Harness.Client()->ProcessConnlessPacket(&Packet);
	}
}

void ServerReplies(benchmark::State &State)
{
	CClientHarness Harness(std::make_shared<CProbeGameClient>());
	// With these filters on, the list could be shorter than the number of replies, which the check
	// after each refresh does not allow.
	Require(Harness.Start({"br_filter_compatversion 0", "br_filter_pure 0", "br_filter_pure_map 0"}), "start");
	auto &Browser = *static_cast<CServerBrowser *>(Harness.Kernel()->RequestInterface<IServerBrowser>());

	unsigned char Token = 1; // the browser's, which each refresh counts up
	std::mt19937 Random;
	std::vector<std::string> Replies(State.range());
	for([[maybe_unused]] auto Iteration : State)
	{
		// Starting the refresh and writing the replies stay out of the measured time.
		State.PauseTiming();
		Browser.Refresh(IServerBrowser::TYPE_INTERNET);
		// Must go up exactly once per Refresh, or the replies carry a token that is not the
		// browser's.
		Token++;
		std::ranges::generate(Replies, [&] { return InfoReply(Token, Random); });
		State.ResumeTiming();

		TakeInReplies(Harness, Browser, Replies);
		Require(!Browser.IsRefreshing() && Browser.NumSortedServers() == State.range(), "list every server");
	}
}
} // namespace

BENCHMARK(ServerReplies)->Arg(500)->Arg(5000);
