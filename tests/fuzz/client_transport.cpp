// Datagrams from the game server into the client's end of the transport, which has asked that server to connect.
#include "engine/shared/network_client.h"
#include "fuzz/transport.h"

// Shared by all inputs and not set back between them, so time only moves on.
static CFakeClock *gs_pClock;

static void WriteSeeds()
{
	const std::string Accept = ControlDatagram(NET_CTRLMSG_CONNECTACCEPT);
	// Two vital chunks with sequence numbers 1 and 2, then one that is not vital. The "chunks"
	// seed sends this datagram twice, so the second time the sequence numbers are repeats.
	const std::string Chunks = PackedDatagram(
		0, 0, {{VitalHeader(3, 1), "abc"}, {VitalHeader(2, 2), "de"}, {CNetChunkHeader{0, 4, -1}, "fghi"}});
	FuzzWriteSeed("accept", Step(0, Accept));
	FuzzWriteSeed("chunks",
		Step(0, Accept) + Step(STEP_SEND_VITAL, Chunks) + Step(STEP_WAIT, Chunks) +
			Step(0, ControlDatagram(NET_CTRLMSG_KEEPALIVE)));
	FuzzWriteSeed(
		"close", Step(STEP_SEND_PLAIN, Accept) + Step(STEP_WAIT_LONG, ControlDatagram(NET_CTRLMSG_CLOSE, "bye")));
	FuzzWriteSeed("connless", Step(0, std::string(6, '\xff') + "info"));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	gs_pClock = StartTransportFuzzer(WriteSeeds);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	CFuzzInput Input(pData, Size);
	// Both ends are new for each input, so no connection state carries over.
	CRawPeer Server;
	CNetClient Client;
	if(!Client.Open(LoopbackAddress(), 0))
		return 0;
	const NETADDR ServerAddress = Server.Address();
	const NETADDR ClientAddress = BoundAddress(Client.Socket());
	// The client has to know its server before the first datagram arrives from that address.
	Client.Connect(&ServerAddress);
	while(!Input.AtEnd())
	{
		const int Flags = Input.Byte();
		Server.SendTo(ClientAddress, Input.Record());
		// Time passes between sending and Update, so timeouts and the datagram meet in the same
		// call.
		AdvanceClockForStep(*gs_pClock, Flags);
		Client.Update();
		ReceiveAllChunks(Client);
		SendChunksForStep(Client, Flags);
		// Takes the client's answers off the socket so that they do not pile up.
		Server.Drain();
	}
	return 0;
}
