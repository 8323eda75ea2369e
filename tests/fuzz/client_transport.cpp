// Datagrams from the game server into the client's end of the transport, which has asked that server to connect.
#include "engine/shared/network_client.h"
#include "fuzz/transport.h"
#include "support/fake_clock.h"

static CFakeClock *gs_pClock;

static void WriteSeeds()
{
	const std::string Accept = ControlDatagram(NET_CTRLMSG_CONNECTACCEPT);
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
	FuzzEnterSandbox();
	CNetBase::Init();
	gs_pClock = new CFakeClock;
	if(FuzzWantsSeeds())
		WriteSeeds();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	CFuzzInput Input(pData, Size);
	CRawPeer Server;
	CNetClient Client;
	if(!Client.Open(LoopbackAddress(), 0))
		return 0;
	const NETADDR ServerAddress = Server.Address();
	const NETADDR ClientAddress = BoundAddress(Client.Socket());
	Client.Connect(&ServerAddress);
	while(!Input.AtEnd())
	{
		const int Flags = Input.Byte();
		Server.SendTo(ClientAddress, Input.Record());
		if(Flags & STEP_WAIT)
			gs_pClock->AdvanceSeconds(1);
		if(Flags & STEP_WAIT_LONG)
			gs_pClock->AdvanceSeconds(30);
		Client.Update();
		CNetChunk Chunk;
		while(Client.Recv(&Chunk))
		{
		}
		for(const int SendFlags : {STEP_SEND_VITAL, STEP_SEND_PLAIN})
		{
			if(!(Flags & SendFlags))
				continue;
			const char aMessage[] = "\x03\x01hello";
			CNetChunk Reply;
			Reply.m_Flags = (SendFlags == STEP_SEND_VITAL ? NETSENDFLAG_VITAL : 0) | NETSENDFLAG_FLUSH;
			Reply.m_DataSize = sizeof(aMessage);
			Reply.m_pData = aMessage;
			Client.Send(&Reply);
		}
		Server.Drain();
	}
	return 0;
}
