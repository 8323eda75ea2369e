#include "base/mem.h"
#include "support/game/game_test.h"
#include "support/heap_counter/heap_counter.h"
#include "support/sandbox.h"

#include <cstdlib>
#include <gmock/gmock.h>

using CFaultsTest = CGameTest;

TEST_F(CFaultsTest, AServerThatVanishesGivesATimeoutAndAWorkingMenu)
{
	constexpr int BALLAST = 20000; // several chunks
	ASSERT_TRUE(Start() && WriteMapLayout(Storage(), "dumps/foreign.map", ROOM, BALLAST));
	// In the game, and in the middle of a map download.
	const std::function<bool()> aStages[] = {
		[this] { return JoinLayout(); },
		[this] {
			if(!Server().Start("dumps/foreign.map"))
				return false;
			AddPeer(&Server());
			Client()->Connect(Server().AddressText().c_str());
			return RunUntil([&] { return Client()->MapDownloadAmount() > 0; });
		},
	};
	for(const auto &Reach : aStages)
	{
		SCOPED_TRACE(&Reach - aStages);
		ASSERT_TRUE(Reach());
		RemovePeer(&Server());
		if(&Reach == aStages) // the HUD warns; the download screen has no HUD
		{
			EXPECT_TRUE(RunUntil([&] { return TextRender().Shows("Connection Problems..."); }));
		}
		EXPECT_TRUE(RunUntil([&] { return TextRender().Shows("Timeout"); }, 20000));
		EXPECT_EQ(Client()->m_State, IClient::STATE_OFFLINE);
		EXPECT_THAT(ListFolder(SavePath("downloadedmaps")), testing::IsEmpty());

		Input().Tap(KEY_RETURN);
		PlayInput();
		EXPECT_FALSE(TextRender().Shows("Timeout"));
		ASSERT_TRUE(Click("Settings") && Click("Player"));
		EXPECT_TRUE(TextRender().Shows("Name:"));
		StopServer();
	}
	EXPECT_TRUE(JoinLayout());
}

TEST_F(CFaultsTest, WithoutAnAudioDeviceThereIsAPopupAndThenASilentGame)
{
	// The program's own sound, on a machine where no audio driver opens.
	setenv("SDL_AUDIODRIVER", "none", 1);
	UseRealSound();
	ASSERT_TRUE(Start());
	RunFrames(3);
	EXPECT_TRUE(Log().Has("[client/sound]: unable to open audio: "));
	EXPECT_TRUE(TextRender().Shows("Sound error"));
	Input().Tap(KEY_RETURN);
	PlayInput();
	EXPECT_FALSE(TextRender().Shows("Sound error"));

	// A jump and a chat line ask for sounds, which go nowhere.
	ASSERT_TRUE(JoinLayout());
	Input().Tap(KEY_SPACE);
	RunFor(200);
	EXPECT_LT(Local().m_Core.m_Vel.y, 0);
	Server().Say("still here");
	RunFor(200);
	EXPECT_TRUE(TextRender().ShowsContaining("still here"));
}

TEST_F(CFaultsTest, NothingGrowsOverManyConnectionsAndMaps)
{
	constexpr int WARM_UP_ROUNDS = 20;
	constexpr int ROUNDS = 200;
	Graphics().m_Record = false;
	Graphics().m_ReadTextureFiles = false;
	Sound().m_Record = false;
	ASSERT_TRUE(Start() && WriteMapLayout(Storage(), "dumps/foreign.map", ROOM) && JoinMap("maps/dm1.map"));
	const auto IsPlaying = [&] { return Game().m_Snap.m_pLocalCharacter != nullptr; };
	// Blocks of the whole process, the program's own blocks and bytes, textures, open files.
	const auto Usage = [&] {
		return std::array<long, 5>{NumLiveHeapBlocks(), mem_stats()->m_ActiveAllocations, mem_stats()->m_AllocatedBytes,
			Graphics().NumTextures(), std::ssize(ListFolder("/proc/self/fd"))};
	};

	std::array<long, 5> Warm = {};
	for(int Round = 0; Round < WARM_UP_ROUNDS + ROUNDS; Round++)
	{
		if(Round == WARM_UP_ROUNDS)
			Warm = Usage();
		// One map has to be downloaded each time, and the other has images.
		Server().ChangeMap("dumps/foreign.map");
		ASSERT_TRUE(Join(Server().AddressText()) && RunUntil(IsPlaying)) << Round;
		Server().ChangeMap("maps/dm1.map");
		ASSERT_TRUE(RunUntilState(IClient::STATE_LOADING) && RunUntil(IsPlaying)) << Round;
		Client()->Disconnect();
		RunFrames(2);
		for(const std::string &Name : ListFolder(SavePath("downloadedmaps")))
			Storage()->RemoveFile(("downloadedmaps/" + Name).c_str(), IStorage::TYPE_SAVE);
		Log().Clear();
	}
	EXPECT_EQ(Usage(), Warm);
}
