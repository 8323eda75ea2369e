// Connectionless replies into the client, as if from a master server or a game server, with the server list read
// every frame as the browser page reads it.
#include "engine/client/client.h"
#include "engine/server_browser.h"
#include "fuzz/fuzz_support.h"
#include "peers/loopback.h"
#include "support/client/client_harness.h"
#include "support/client/probe_game_client.h"
#include "support/client/scripted_server.h"

#include <cstring>

// These bits make up the first byte of each step. The low two are a number from 0 to 3, and the
// others can be combined freely.
enum
{
	STEP_SENDER = 3, // a master server, or one of three game servers
	STEP_REFRESH_INTERNET = 4,
	STEP_REFRESH_LAN = 8,
	STEP_WAIT = 16, // a second passes, for the browser to ask again and give up
	STEP_FAVORITE = 32, // the sender is made a favourite
};

// One harness serves all inputs, so what an input leaves in the browser, such as a favourite, can
// still be there for the next.
static CClientHarness *gs_pHarness;

static IServerBrowser *Browser()
{
	return gs_pHarness->Kernel()->RequestInterface<IServerBrowser>();
}

static NETADDR Sender(int Number)
{
	if(Number == 0)
		return gs_pHarness->Kernel()->RequestInterface<IMasterServer>()->GetAddr(0);
	return PrivateLoopbackAddress(1000 + Number);
}

static std::string Step(int Flags, const std::string &Payload)
{
	// The order matches what LLVMFuzzerTestOneInput reads: one byte of flags, then one record.
	return std::string(1, static_cast<char>(Flags)) + FuzzRecord(Payload);
}

static std::string ServerListEntry(int Number)
{
	const NETADDR Addr = Sender(Number);
	// An entry has 18 bytes: an IPv4 address in its IPv6-mapped form and the port, high byte
	// first, so 8303 becomes 20 6f. The zeros need an explicit count, as a string literal would
	// end at the first.
	std::string Entry = std::string(10, '\0') + "\xff\xff";
	Entry.append(reinterpret_cast<const char *>(Addr.m_aAddress), 4);
	return Entry + static_cast<char>(Addr.m_Port >> 8) + static_cast<char>(Addr.m_Port & 0xff);
}

static std::string InfoReply(int Token, const std::vector<std::string> &Clients)
{
	// The hex escape ends at the "i". A tag starting with a hex digit would be swallowed by it and
	// need a split literal.
	std::string Payload = "\xff\xff\xff\xffinf3";
	for(const std::string &Text :
		{std::to_string(Token), std::string("0.6.1"), std::string("a server"), std::string("dm1"), std::string("DM"),
			std::string("0"), std::string("1"), std::string("8"), std::string("1"), std::string("16")})
		Payload += PackText(Text);
	for(const std::string &Text : Clients)
		Payload += PackText(Text);
	return Payload;
}

static void WriteSeeds()
{
	// The list comes from sender 0 and names the three game servers, so that the reply from sender
	// 1 in the same seed belongs to a server on the list.
	const std::string List = "\xff\xff\xff\xfflis2" + ServerListEntry(1) + ServerListEntry(2) + ServerListEntry(3);
	FuzzWriteSeed("list", Step(STEP_REFRESH_INTERNET, List) + Step(1, InfoReply(1, {"ada", "", "0", "5", "1"})));
	FuzzWriteSeed("info", Step(2, InfoReply(0, {})) + Step(STEP_WAIT | 3, InfoReply(-1, {"x", "y", "1", "2", "0"})));
	FuzzWriteSeed("lan", Step(STEP_REFRESH_LAN | STEP_FAVORITE | 1, InfoReply(0, {})));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	WriteMasters();
	gs_pHarness = new CClientHarness(std::make_unique<CProbeGameClient>(), nullptr, CTestEngine::WITHOUT_DATA);
	// Sender 0 takes its address from the master server interface, so no input may run before the
	// masters have been refreshed.
	if(!gs_pHarness->Start() || !gs_pHarness->WaitFor([] { return !Browser()->IsRefreshingMasters(); }))
		abort();
	if(FuzzWantsSeeds())
		WriteSeeds();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	CFuzzInput Input(pData, Size);
	while(!Input.AtEnd())
	{
		const int Flags = Input.Byte();
		const std::string Payload = Input.Record();
		// The refreshes come before the packet, so that a reply in the same step meets a browser
		// that has just asked.
		if(Flags & STEP_REFRESH_INTERNET)
			Browser()->Refresh(IServerBrowser::TYPE_INTERNET);
		if(Flags & STEP_REFRESH_LAN)
			Browser()->Refresh(IServerBrowser::TYPE_LAN);
		const NETADDR From = Sender(Flags & STEP_SENDER);
		if(Flags & STEP_FAVORITE)
			Browser()->AddFavorite(From);
		// The chunk only points into Payload, which therefore has to live until the packet is
		// processed.
		const CNetChunk Chunk = {CNetChunk::CONNLESS_CLIENT_ID, From, NETSENDFLAG_CONNLESS,
			static_cast<int>(Payload.size()), Payload.data()};
		gs_pHarness->Client()->ProcessConnlessPacket(&Chunk);
		// The clock moves before the frame, so the frame already sees the second as passed.
		if(Flags & STEP_WAIT)
			gs_pHarness->Clock().AdvanceSeconds(1);
		gs_pHarness->Frame();
		size_t Total = 0;
		for(int i = 0; i < Browser()->NumSortedServers(); i++)
		{
			const CServerInfo *pInfo = Browser()->SortedGet(i);
			// Each strlen reads up to the terminator, so a memory checker notices a text without
			// one.
			Total += strlen(pInfo->m_aName) + strlen(pInfo->m_aMap) + strlen(pInfo->m_aGameType);
			for(int c = 0; c < pInfo->m_NumClients; c++)
				Total += strlen(pInfo->m_aClients[c].m_aName) + strlen(pInfo->m_aClients[c].m_aClan);
		}
		// This use of the sum keeps the reads above from being optimised away.
		if(Total > 1u << 30)
			abort();
	}
	// The harness outlives the input, and its log would otherwise grow with every run.
	gs_pHarness->Log().Clear();
	return 0;
}
