// Datagrams from anyone into the server's end of the transport, as the stand-in servers use it. Two senders share
// the steps, so that slots, hosts and bans meet.
#include "engine/shared/network_server.h"
#include "fuzz/transport.h"

static CFakeClock *gs_pClock;

enum
{
	STEP_OTHER_SENDER = 16,
	STEP_BAN = 32, // the sender's host is banned for a minute
	STEP_DROP = 64, // the server drops client 0
};

static void WriteSeeds()
{
	const std::string Connect = ControlDatagram(NET_CTRLMSG_CONNECT);
	const std::string Accept = ControlDatagram(NET_CTRLMSG_ACCEPT);
	const std::string Chunks =
		PackedDatagram(0, 0, {{VitalHeader(3, 1), "abc"}, {VitalHeader(2, 2), "de"}, {CNetChunkHeader{0, 1, -1}, "f"}});
	FuzzWriteSeed("connect", Step(0, Connect) + Step(0, Accept));
	FuzzWriteSeed("chunks",
		Step(0, Connect) + Step(STEP_SEND_VITAL, Accept) + Step(STEP_WAIT, Chunks) + Step(STEP_OTHER_SENDER, Connect) +
			Step(STEP_SEND_PLAIN, ControlDatagram(NET_CTRLMSG_KEEPALIVE)));
	FuzzWriteSeed("close",
		Step(0, Connect) + Step(STEP_DROP, ControlDatagram(NET_CTRLMSG_CLOSE, "bye")) +
			Step(STEP_BAN | STEP_OTHER_SENDER, Connect));
	FuzzWriteSeed("connless", Step(STEP_WAIT_LONG, std::string(6, '\xff') + "gie3" + std::string(1, '\x07')));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	gs_pClock = StartTransportFuzzer(WriteSeeds);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	CFuzzInput Input(pData, Size);
	CRawPeer aClients[2];
	CNetServer Server;
	if(!Server.Open(LoopbackAddress(), 4, 2, 0))
		return 0;
	const NETADDR ServerAddress = BoundAddress(Server.Socket());
	while(!Input.AtEnd())
	{
		const int Flags = Input.Byte();
		const CRawPeer &Sender = aClients[Flags & STEP_OTHER_SENDER ? 1 : 0];
		Sender.SendTo(ServerAddress, Input.Record());
		AdvanceClockForStep(*gs_pClock, Flags);
		if(Flags & STEP_BAN)
			Server.BanAdd(Sender.Address(), 60, "fuzz");
		if(Flags & STEP_DROP)
			Server.Drop(0, "fuzz");
		Server.Update();
		ReceiveAllChunks(Server);
		SendChunksForStep(Server, Flags);
		for(const CRawPeer &Client : aClients)
			Client.Drain();
	}
	return 0;
}
