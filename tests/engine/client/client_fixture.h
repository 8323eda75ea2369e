// The client engine with a probe for a game side, and the same with a scripted server to talk to.
#pragma once

#include "engine/shared/config.h"
#include "support/client/client_harness.h"
#include "support/client/probe_game_client.h"
#include "support/client/scripted_server.h"
#include "support/engine/map_layout.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <zlib.h>

class CProbedClient : public CClientHarness
{
public:
	CProbedClient() : CClientHarness(std::make_unique<CProbeGameClient>(), nullptr, CTestEngine::WITHOUT_DATA) {}

	CProbeGameClient &Game() const { return *static_cast<CProbeGameClient *>(GameClient()); }
	int State() const { return Client()->m_State; }
	std::string Error() const { return Client()->ErrorString(); }

	// As if this connectionless payload had come from there.
	void Deliver(const NETADDR &Sender, std::string Payload)
	{
		const CNetChunk Chunk = {CNetChunk::CONNLESS_CLIENT_ID, Sender, NETSENDFLAG_CONNLESS,
			static_cast<int>(Payload.size()), Payload.data()};
		Client()->ProcessConnlessPacket(&Chunk);
	}

	// Writes a small playable map to the save path, and returns its bytes.
	std::string WriteMap(const std::string &Filename, int Ballast = 0) const
	{
		EXPECT_TRUE(WriteMapLayout(Storage(), Filename.c_str(), {"#####", "# p #", "#####"}, Ballast));
		return ReadFile(SavePath(Filename));
	}
};

inline int CrcOf(const std::string &Bytes)
{
	return static_cast<int>(crc32(0, reinterpret_cast<const Bytef *>(Bytes.data()), Bytes.size()));
}

class CScriptedSession : public testing::Test, public CProbedClient
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Start());
		Game().m_IntroducesItself = false;
		m_pServer = std::make_unique<CScriptedServer>();
		AddPeer(m_pServer.get());
	}

	void Connect()
	{
		Client()->Connect(m_pServer->AddressText().c_str());
		ASSERT_TRUE(RunUntilState(IClient::STATE_LOADING));
	}

	// Sends a system message, and gives the client a frame to react.
	void Tell(int MsgID, const std::string &Fields = "")
	{
		m_pServer->SendSystem(MsgID, Fields);
		Frame();
	}

	void ChangeMap(const std::string &Name, const std::string &Bytes)
	{
		Tell(Sys_MapChange, PackText(Name) + PackInts({CrcOf(Bytes), static_cast<int>(Bytes.size())}));
	}

	// Up to where the client waits for its first snapshot.
	void EnterGame()
	{
		Connect();
		ChangeMap("local", WriteMap("maps/local.map"));
		Tell(Sys_ConReady);
		Client()->EnterGame();
	}

	// A snapshot without items that builds on nothing.
	void TellEmptySnapshot(int Tick) { Tell(Sys_SnapEmpty, PackInts({Tick, Tick + 1})); }

	std::unique_ptr<CScriptedServer> m_pServer;
};
