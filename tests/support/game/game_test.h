// The real game client on fake devices, with the stand-in server to play on. The components are static objects, so
// a process can hold only one of these in its life; CTest gives each test a process of its own.
//
//   TEST_F(CGameTest, Jumps)
//   {
//       ASSERT_TRUE(Start() && JoinLayout({"p ", "##"}));
//       Input().Tap(KEY_SPACE);
//       RunFor(200);
//       EXPECT_LT(Local().m_Core.m_Vel.y, 0);
//   }
#pragma once

#include "game/client/game_client.h"
#include "peers/stand_in_server.h"
#include "support/client/client_harness.h"
#include "support/engine/map_layout.h"

#include <gtest/gtest.h>

class CGameHarness : public CClientHarness
{
public:
	// A closed room with one spawn point in the middle of its floor.
	static const CMapLayout ROOM;

	explicit CGameHarness(std::unique_ptr<IEditor> pEditor = nullptr, CTestEngine::EData Data = CTestEngine::WITH_DATA);

	// As a player who has been through the first launch.
	bool Start(const CArguments &Arguments = {});

	// Exists from the first use after Start, so that its options can be set before joining.
	CStandInServer &Server();
	void StopServer();
	// These start the server, join it as client 0 and run until the character has landed and the clocks have settled.
	bool JoinMap(const std::string &MapFilename);
	bool JoinLayout(const CMapLayout &Layout = ROOM);

	CGameClient &Game() const { return *static_cast<CGameClient *>(GameClient()); }
	// The local player as the server has it.
	CStandInPlayer &Local() { return *Server().Player(0); }

	// Sends a game message, and runs until its effects are drawn.
	template<class T>
	void Deliver(const T &Message)
	{
		Server().SendMessage(0, Message);
		RunFrames(2);
	}
	// Runs until whatever was changed on the server is in both of the client's snapshots.
	void Settle();

	// As a player who sees only the texts: clicks the middle of the one drawn last under that name, and runs until the
	// click has had its effect. False, doing nothing, when the latest frame does not show it.
	bool Click(const std::string &Text);

	// The quads of the latest frame that show this content sprite; those of a skin need its texture.
	std::vector<CDrawnQuad> Sprites(int Sprite, std::optional<int> Texture = std::nullopt) const;

private:
	std::unique_ptr<CStandInServer> m_pServer;
};

class CGameTest : public testing::Test, public CGameHarness
{
};
