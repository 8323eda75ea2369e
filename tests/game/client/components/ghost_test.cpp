/*
 * Tests race ghosts: recording a run, storing the best one, listing the files and playing them
 * back. A run starts at the start line and is written to a temporary file. The server's finish
 * message gives it a time and its final name, while a death or a change of map removes it. The
 * tests therefore look at the ghost folder for what is recorded, at the menu's list for what is
 * known, and at translucent texts and sprites for what is played.
 */
#include "game/client/components/ghost.h"

#include "engine/shared/ghost_recorder.h"
#include "game/client/components/menus.h"
#include "game/client/components/race_fixture.h"
#include "game/tables/content.h"
#include "support/io_faults.h"

#include <csignal>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
class CGhostTest : public CRaceFixture
{
protected:
	using CSample = IGhostRecorder::CGhostCharacter;

	// The ghost is drawn in place of its name, whatever the aim; race demos would only be in the way.
	bool Prepare(CArguments Arguments = {}, const CMapLayout &Layout = TRACK)
	{
		Arguments.insert(Arguments.end(), {"cl_ghost_nameplates_always 1", "cl_auto_race_record 0"});
		return CRaceFixture::Prepare(Arguments, Layout);
	}

	CGhostList &List() { return Game().m_pMenus->m_GhostList; }
	static std::vector<std::string> Files() { return ListFolder(SavePath("ghosts")); }

	// A finished run is named by player, time and map checksum, as in run_Ada_20.000_ and eight
	// hex digits. With an empty time this is the temporary name of a run still going on.
	std::string FileName(const std::string &Player, const std::string &Time)
	{
		char aCrc[16];
		str_format(aCrc, sizeof(aCrc), "%08x", static_cast<unsigned>(Client()->GetCurrentMapCrc()));
		return "run_" + Player + "_" + (Time.empty() ? std::string(aCrc) + "_tmp" : Time + "_" + aCrc) + ".gho";
	}

	// One that holds still for ten seconds.
	void WriteGhost(const std::string &Name, const char *pOwner, float Time, CSample Sample = {.m_X = 300, .m_Y = 100},
		const char *pMap = "run")
	{
		const auto pRecorder = std::make_unique<CGhostRecorder>();
		pRecorder->Start(Storage(), Console(), ("ghosts/" + Name).c_str(), pMap, Client()->GetCurrentMapCrc(), pOwner,
			"no such skin", 0, 0, 0);
		// The path's length does not depend on Time, which is just what the header says. A time of
		// 0 marks a run that was not finished.
		for(int i = 0; i < 10 * SERVER_TICK_SPEED; i++)
			pRecorder->AddInfos(&Sample);
		ASSERT_EQ(pRecorder->Stop(Time), 0);
	}

	void ReloadMap()
	{
		// Waits for the loading state first. Otherwise the next wait could be met at once by the
		// race and character from before the reload.
		ASSERT_TRUE(Server().ChangeMap("maps/run.map") && RunUntilState(IClient::STATE_LOADING));
		ASSERT_TRUE(RunUntil([this] { return Game().m_IsRace && Game().m_Snap.m_pLocalCharacter; }));
		RunFor(1000);
	}

	// "player time", and a star for an active one.
	std::vector<std::string> Entries()
	{
		std::vector<std::string> Entries;
		for(const CGhostList::CGhostItem &Item : List().Items())
		{
			char aEntry[64];
			str_format(aEntry, sizeof(aEntry), "%s %g%s%s", Item.m_aPlayer, Item.m_Time, Item.IsOwn() ? " own" : "",
				Item.m_Active ? " *" : "");
			Entries.push_back(aEntry);
		}
		return Entries;
	}

	std::optional<float> GhostX(const std::string &Name)
	{
		for(const CDrawnText &Text : TextRender().Texts())
		{
			// The player's own plate can carry the same name, so the ghost's is told by its alpha
			// of one half.
			if(Text.m_Text == Name && Text.m_Color.a == 0.5f)
				return Text.m_Bounds.Center().x;
		}
		return std::nullopt;
	}

	// How far the ghost gets from a player who repeats its run.
	float LargestGapToGhost()
	{
		float Gap = 0;
		Input().Press(KEY_D);
		EXPECT_TRUE(RunUntil([this] { return GhostX("Ada").has_value(); }));
		// If the ghost vanishes early, the 0 counts as its position and makes the gap large, so
		// the caller's check fails.
		for(const int64_t End = time_get() + time_freq() / 2; time_get() < End; Frame())
			Gap = std::max(Gap, std::abs(GhostX("Ada").value_or(0) - Game().m_LocalCharacterPos.x));
		return Gap;
	}
};
} // namespace

TEST_F(CGhostTest, OnlyAFasterRunReplacesTheBest)
{
	ASSERT_TRUE(Prepare({"player_name A/a"}) && JoinRace());
	Race("1 minute(s) 12.345");
	// 60 + 12.345 seconds. The slash can't be part of a file name and becomes a percent sign.
	EXPECT_THAT(Files(), ElementsAre(FileName("A%a", "72.345")));
	const std::string Best = ReadFile(SavePath("ghosts/" + Files()[0]));

	// Slower, equal, not a number, zero and negative: none of them may touch the stored file.
	for(const char *pTime :
		{"1 minute(s) 12.346", "1 minute(s) 12.345", "0 minute(s) nan", "0 minute(s) 0", "-1 minute(s) 5"})
	{
		Race(pTime);
		ASSERT_THAT(Files(), ElementsAre(FileName("A%a", "72.345"))) << pTime;
		EXPECT_EQ(ReadFile(SavePath("ghosts/" + Files()[0])), Best) << pTime;
	}

	// Faster, but by too little to change the name.
	Race("1 minute(s) 12.3449");
	// 72.3449 is written with three decimals as 72.345, the same name, so only the content can
	// show the change.
	ASSERT_THAT(Files(), ElementsAre(FileName("A%a", "72.345")));
	EXPECT_NE(ReadFile(SavePath("ghosts/" + Files()[0])), Best);

	Race("0 minute(s) 9.5");
	EXPECT_THAT(Files(), ElementsAre(FileName("A%a", "9.500")));
	ReloadMap();
	// The list takes the name from the file's content, where the slash is intact.
	EXPECT_THAT(Entries(), ElementsAre("A/a 9.5 own *"));
}

TEST_F(CGhostTest, OnlyTheServersLineForThisPlayerEndsTheRun)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	AnnounceFinish("0 minute(s) 1");
	EXPECT_THAT(Files(), IsEmpty()) << "no run has started";

	Walk(500);
	// A longer and a shorter name than Ada's, then her own line sent by a player instead of the
	// server, then another player's death. The run must still be going on after all four.
	Say("Adam finished in: 0 minute(s) 2");
	Say("Ad finished in: 0 minute(s) 2");
	Deliver(CNetMsg_Sv_Chat{0, 3, "Ada finished in: 0 minute(s) 3"});
	Deliver(CNetMsg_Sv_KillMsg{0, 3, WEAPON_GUN});
	EXPECT_THAT(Files(), ElementsAre(FileName("Ada", "")));

	// Both arrive in one frame.
	Server().Say("Ada finished in: 0 minute(s) 4");
	// The finish has to be handled before the death, which would otherwise throw the run away.
	Respawn();
	EXPECT_THAT(Files(), ElementsAre(FileName("Ada", "4.000")));
}

TEST_F(CGhostTest, AnAbandonedRunLeavesNoFile)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	// The third changes the name in mid-run, so the file to remove still bears the old one.
	// Shutdown comes last because nothing can be played after it.
	const std::function<void()> aWaysOut[] = {
		[this] { Respawn(); },
		[this] { ReloadMap(); },
		[this] { Execute("player_name Eve"), Respawn(); },
		[this] { Execute("cl_race_ghost 0"), Respawn(), Execute("cl_race_ghost 1"); },
		[this] { Shutdown(); },
	};
	for(const auto &WayOut : aWaysOut)
	{
		Walk(500);
		ASSERT_EQ(Files().size(), 1u) << &WayOut - aWaysOut;
		WayOut();
		ASSERT_THAT(Files(), IsEmpty()) << &WayOut - aWaysOut;
	}
}

TEST_F(CGhostTest, ADeadCharacterOnTheStartLineStartsNoRun)
{
	// Start tiles fill the room to the right of the spawn, so the character is still on one when
	// it dies.
	ASSERT_TRUE(Prepare({}, {"#######", "#pSSSS#", "#######"}) && JoinRace());
	Walk(300);
	ASSERT_EQ(Files().size(), 1u);

	// Here the character stays in the snapshots well beyond the moment that a server needs to take it away.
	Deliver(CNetMsg_Sv_KillMsg{0, 0, WEAPON_GUN});
	RunFor(200);
	EXPECT_THAT(Files(), IsEmpty());

	Respawn();
	Walk(300);
	EXPECT_EQ(Files().size(), 1u) << "the next life runs as ever";
}

TEST_F(CGhostTest, TheGhostKeepsPaceWithTheSameRunAtAnyFrameRate)
{
	// At 10 units a tick two ticks make 20, and one more unit is allowed for rounding.
	constexpr float TWO_TICKS_WAY = 21.0f;
	ASSERT_TRUE(Prepare() && JoinRace());
	Race("0 minute(s) 20");
	EXPECT_LT(LargestGapToGhost(), 2.0f);
	Input().Release(KEY_D);
	Respawn();

	// Records at 20 frames a second, where a frame spans more than two ticks. The old rate is back
	// before playback, so that the recording alone is coarse.
	const int64_t FrameTime = std::exchange(m_FrameMicroseconds, 50000);
	Race("0 minute(s) 10");
	m_FrameMicroseconds = FrameTime;
	ReloadMap();
	EXPECT_LT(LargestGapToGhost(), 2 * TWO_TICKS_WAY);
	EXPECT_TRUE(RunUntil([this] { return !GhostX("Ada"); })) << "it goes when its path ends";
}

TEST_F(CGhostTest, ASlowFrameDoesNotSkipTheStartLineButATeleportDoes)
{
	ASSERT_TRUE(Prepare({},
					{"########################################", "# p      S                             #",
						"########################################"}) &&
		JoinRace());
	// A runner covers 500 units a second, so even 100 ms is 50 units, more than the 32 of the
	// single start tile. No frame need see the character on it, and the way between two frames has
	// to count.
	for(const int Milliseconds : {100, 130, 170, 200})
	{
		m_FrameMicroseconds = Milliseconds * 1000;
		Walk(1500);
		EXPECT_EQ(Files().size(), 1u) << Milliseconds;
		Respawn();
	}

	m_FrameMicroseconds = 10000;
	// Crosses the line's position as well, but in one jump that no run could make.
	Local().m_Core.m_Pos.x = 1000;
	Settle();
	EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(CGhostTest, AFinishOnTheStartLineKeepsItsPath)
{
	ASSERT_TRUE(Prepare({}, {"#######", "#pSSSS#", "#######"}) && JoinRace());
	Walk(1200);
	AnnounceFinish("0 minute(s) 1");

	IGhostRecorder::CGhostHeader Header;
	ASSERT_TRUE(Game().m_pGhost->GetInfo(FileName("Ada", "1.000").c_str(), &Header));
	// The character never left the start tiles. A finish that began a new run there would leave
	// hardly any samples, not more than a second of them.
	EXPECT_GT(Header.m_NumSamples, SERVER_TICK_SPEED);
}

TEST_F(CGhostTest, ARunThatIsNotStoredLeavesTheStoredOneAlone)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	Race("0 minute(s) 20");
	const std::string Best = ReadFile(SavePath("ghosts/" + FileName("Ada", "20.000")));

	const std::function<void()> aRaces[] = {
		[this] { RaceWith(CFullDisk(), "0 minute(s) 10"); },
		[this] { RaceWith(CFullDisk(200), "0 minute(s) 10"); },
		[this] { RaceWith(CFailingRename(), "0 minute(s) 10"); },
		[this] { Execute("cl_race_save_ghost 0"), Race("0 minute(s) 10"); },
	};
	for(const auto &FasterRace : aRaces)
	{
		SCOPED_TRACE(&FasterRace - aRaces);
		FasterRace();
		ASSERT_THAT(Files(), ElementsAre(FileName("Ada", "20.000")));
		EXPECT_EQ(ReadFile(SavePath("ghosts/" + Files()[0])), Best);
		// Although the file was not replaced, the faster run stays in memory for this session: it
		// is listed and played until the map is loaded again.
		EXPECT_THAT(Entries(), ElementsAre("Ada 10 own *"));
		Walk(400);
		EXPECT_TRUE(GhostX("Ada"));

		// Returns to the stored 20 seconds, so that the next way of failing starts with a faster
		// run too.
		ReloadMap();
		EXPECT_THAT(Entries(), ElementsAre("Ada 20 own *"));
	}
}

TEST_F(CGhostTest, AKillInMidWriteLosesNothing)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	Race("0 minute(s) 20");
	const std::string Best = ReadFile(SavePath("ghosts/" + FileName("Ada", "20.000")));
	Walk(500);

	// The statement runs in a child process that shares the disk, so the parent can look at what
	// the kill left behind. The temporary lives to the end of the whole expression and is thus in
	// force during AnnounceFinish.
	EXPECT_EXIT((CKillWhileWriting(20), AnnounceFinish("0 minute(s) 10")), testing::KilledBySignal(SIGKILL), "");
	EXPECT_EQ(ReadFile(SavePath("ghosts/" + FileName("Ada", "20.000"))), Best);
}

TEST_F(CGhostTest, TheListHoldsTheFinishedRunsOfThisMap)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	WriteGhost("a.gho", "Ada", 30);
	WriteGhost("b.gho", "Ada", 20);
	WriteGhost("c.gho", "Bob", 25);
	WriteGhost("d.gho", "ada", 10);
	WriteGhost("unfinished.gho", "Ada", 0);
	WriteGhost("other map.gho", "Ada", 1, {}, "run2");
	WriteGhost("other.type", "Ada", 1);
	WriteGhost(FileName("Ada", ""), "Ada", 1); // left by a client that was killed
	WriteFile(SavePath("ghosts/short.gho"), "VUREZIV");
	ReloadMap();
	// Sorted by time. Names are compared with case, so "ada" is someone else, and of Ada's two
	// runs the faster one is her own and already active.
	ASSERT_THAT(Entries(), ElementsAre("ada 10", "Ada 20 own *", "Bob 25", "Ada 30"));

	// -1 and 4 lie outside the list and do nothing, 0 goes on and off again, and 2 turns Bob on.
	Execute("gplay");
	for(const int Index : {-1, 0, 2, 0, 4})
		List().Toggle(Index, Game().m_pGhost);
	RunFrames(2);
	EXPECT_TRUE(GhostX("Ada") && GhostX("Bob") && !GhostX("ada"));

	// The own entry changes places, and it is still the right file that goes the next time.
	Race("0 minute(s) 8");
	// The first race moved the own entry from index 1 to 0. This one must remove the file of 8
	// seconds, not that of whichever entry now has the old index.
	Race("0 minute(s) 7");
	EXPECT_THAT(Entries(), ElementsAre("Ada 7 own *", "ada 10", "Bob 25 *", "Ada 30"));
	EXPECT_THAT(Files(),
		ElementsAre("a.gho", "c.gho", "d.gho", "other map.gho", "other.type", FileName("Ada", "7.000"), "short.gho",
			"unfinished.gho"));

	// The file is gone but its entry is still listed. Turning it on can't load anything, so it has
	// to stay inactive.
	Storage()->RemoveFile("ghosts/a.gho", IStorage::TYPE_SAVE);
	List().Toggle(3, Game().m_pGhost);
	EXPECT_FALSE(List().Items()[3].m_Active);
}

TEST_F(CGhostTest, AGhostIsTranslucentAndShowsItsHookAndGrenadeLauncher)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	WriteGhost("a.gho", "Bob", 1,
		{.m_X = 300,
			.m_Y = 100,
			.m_Weapon = WEAPON_GRENADE,
			.m_HookState = HOOK_GRABBED,
			.m_HookX = 400,
			.m_HookY = 100,
			.m_AttackTick = 1000000}); // of a server that had run for longer
	ASSERT_TRUE(Game().m_pGhost->Load("a.gho", 7));
	Execute("gplay");
	RunFrames(3);

	const WEAPONSPEC &Launcher = g_pData->m_aWeapons[WEAPON_GRENADE];
	const std::vector<CDrawnQuad> Heads = Sprites(SPRITE_HOOK_HEAD), Weapons = Sprites(SPRITE_WEAPON_GRENADE_BODY);
	// The local character neither hooks nor holds a grenade launcher, so the one sprite of each
	// kind is the ghost's.
	ASSERT_TRUE(Heads.size() == 1 && Weapons.size() == 1);
	EXPECT_NEAR(Heads[0].Bounds().Center().x, 400, 0.01);
	// Exactly at its resting offset, so the foreign attack tick sets off no recoil.
	EXPECT_NEAR(Weapons[0].Bounds().Center().x, 300 + Launcher.m_OffsetX, 0.01);
	EXPECT_EQ(Heads[0].Color().a, 0.5f);
	EXPECT_EQ(Weapons[0].Color().a, 0.5f);

	// Files come from anywhere.
	WriteGhost("b.gho", "Eve", 1,
		{INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9, WEAPON_GRENADE, 9, INT_MIN, INT_MAX, INT_MIN});
	ASSERT_TRUE(Game().m_pGhost->Load("b.gho", 8));
	// Frees one slot while the other keeps playing.
	Game().m_pGhost->Unload(7);
	RunFrames(3);
	EXPECT_TRUE(GhostX("Eve") && !GhostX("Bob"));
}

TEST_F(CGhostTest, AFastCaptureStartsAtTheOtherTeamsFlag)
{
	ASSERT_TRUE(Prepare({}, {"##############", "# pR        B#", "##############"}));
	Server().m_Options.m_GameType = "FastCap";
	ASSERT_TRUE(JoinRace());
	// Passes the red flag beside the spawn, which starts nothing. The longer walk then reaches the
	// blue one.
	Walk(300);
	EXPECT_THAT(Files(), IsEmpty());
	Walk(1000);
	EXPECT_THAT(Files(), ElementsAre(FileName("Ada", "")));
}
