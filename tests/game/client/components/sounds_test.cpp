/*
 * Sends sound events to the client and counts which samples were played, both with announcements
 * that queue up and with samples that are loaded in the background.
 */
#include "game/client/components/sounds.h"
#include "support/game/game_test.h"

using CSoundsTest = CGameTest;

TEST_F(CSoundsTest, AnnouncementsWaitTheirTurnAndOtherSoundsDoNot)
{
	ASSERT_TRUE(Start() && JoinLayout());
	for(const int Set : {SOUND_CTF_DROP, SOUND_CTF_RETURN, SOUND_WEAPON_SWITCH})
		Deliver(CNetMsg_Sv_SoundGlobal{Set});
	// The second announcement waits behind the first, while the weapon sound is played at once.
	EXPECT_EQ(Sound().CountPlayed("ctf_drop") + Sound().CountPlayed("wp_switch"), 2);
	RunFor(200);
	EXPECT_EQ(Sound().CountPlayed("ctf_rtn"), 0);
	RunFor(100);
	EXPECT_EQ(Sound().CountPlayed("ctf_rtn"), 1);

	Game().m_SuppressEvents = true;
	Deliver(CNetMsg_Sv_SoundGlobal{SOUND_WEAPON_SWITCH});
	EXPECT_EQ(Sound().CountPlayed("wp_switch"), 1);
}

TEST_F(CSoundsTest, AfterABackgroundLoadNoTakeIsPlayedTwiceInARow)
{
	ASSERT_TRUE(Start({"cl_threadsoundloading 1"}));
	const auto Play = [&] {
		Game().m_pSounds->Play(CSounds::CHN_WORLD, SOUND_HIT, 1, {});
		return !Sound().m_Played.empty();
	};
	// The sample is not loaded yet. WaitFor() repeats the call until one sound is played, and 19
	// more make 20, which two strictly alternating takes share evenly.
	EXPECT_FALSE(Play());
	ASSERT_TRUE(WaitFor(Play));
	for(int i = 0; i < 19; i++)
		Play();
	EXPECT_EQ(Sound().CountPlayed("sfx_hit_weak-01"), 10);
	EXPECT_EQ(Sound().CountPlayed("sfx_hit_weak-02"), 10);
}
