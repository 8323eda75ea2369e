/*
 * Runs races against the test server and checks which demo files the save folder holds afterwards.
 * A run is recorded under a temporary name from the spawn on, and gets its final name, made of the
 * time and the player's name, a second after the finish or at an earlier respawn. The fixture
 * walks, announces a time and respawns, so the old run is settled and the next one is being
 * recorded when the folder is read.
 */
#include "engine/demo.h"
#include "game/client/components/race_fixture.h"
#include "support/io_faults.h"

#include <csignal>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
class CRaceDemoTest : public CRaceFixture
{
protected:
	// Without the run in progress.
	static std::vector<std::string> Demos()
	{
		// The folder also holds the entry "auto" and the file of the current run, which would
		// upset the exact lists that the tests compare.
		std::vector<std::string> Names = ListFolder(SavePath("demos"));
		std::erase(Names, "auto");
		std::erase(Names, "run_tmp.demo");
		return Names;
	}

	static bool HasTemporary() { return FileExists(SavePath("demos/run_tmp.demo")); }
	std::string Recording() const { return Game().m_pDemoRecorder->Filename(); }
};
} // namespace

TEST_F(CRaceDemoTest, OnlyAFasterRunReplacesTheStoredOne)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	WriteFile(SavePath("demos/run_12.50_Bob.demo"), "Bob's");
	// None of these beats 12.50: the first ties with it, the second is 61 seconds, and the
	// negative and the infinite time do not count as results.
	for(const char *pTime : {"0 minute(s) 12.5", "1 minute(s) 1", "0 minute(s) -3", "0 minute(s) inf"})
	{
		Race(pTime);
		ASSERT_THAT(Demos(), ElementsAre("run_12.50_Bob.demo")) << pTime;
	}
	Race("0 minute(s) 12.49");
	EXPECT_THAT(Demos(), ElementsAre("run_12.49_Ada.demo"));
	// 12.489 is rounded to 12.49 in the name, so the new demo takes the place of a file with the
	// very same name.
	Race("0 minute(s) 12.489");
	EXPECT_THAT(Demos(), ElementsAre("run_12.49_Ada.demo")) << "faster, under the same name";

	// Without the player's name only the time is left, padded to five characters, hence the space
	// before 5.50.
	Execute("cl_demo_name 0");
	Race("0 minute(s) 5.5");
	EXPECT_THAT(Demos(), ElementsAre("run_ 5.50.demo"));
	// The slash becomes a percent sign, so a name cannot lead out of the demo folder.
	Execute("cl_demo_name 1; player_name ../A");
	Race("0 minute(s) 5.4");
	EXPECT_THAT(Demos(), ElementsAre("run_ 5.40_..%A.demo"));

	Client()->Disconnect();
	EXPECT_FALSE(HasTemporary());
	// A null result means that the demo plays. The spawn is near x = 80, so getting beyond 300
	// shows that the walk was recorded.
	ASSERT_EQ(Client()->DemoPlayer_Play("demos/run_ 5.40_..%A.demo", IStorage::TYPE_SAVE), nullptr);
	EXPECT_TRUE(RunUntil([this] { return Game().m_LocalCharacterPos.x > 300 && Game().m_Snap.m_pLocalCharacter; }));
}

TEST_F(CRaceDemoTest, OtherDemosAreNeitherBeatenNorToBeBeaten)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	std::vector<std::string> Expected;
	// A run of 20 seconds lies between the two times: if these names were parsed as runs, 10.00
	// would keep it from being stored and 90.00 would be deleted.
	for(const std::string Time : {"10.00", "90.00"})
	{
		for(const std::string &Name : {"run2_" + Time + ".demo", "run_2_" + Time + "_Ada.demo", "run " + Time + ".demo",
				"run_" + Time + "0.demo", "run_" + Time + " (copy).demo", "run_" + Time + "_Ada.demo.old",
				"run_" + Time + "_a name that no player has.demo"})
			Expected.push_back(Name);
	}
	Expected.insert(Expected.end(), {"run.demo", "run_2031-04-09_17-05-00.demo", "run_  inf.demo", "run_ 0.00.demo"});
	for(const std::string &Name : Expected)
		WriteFile(SavePath("demos/" + Name), "kept");

	Race("0 minute(s) 20");
	Expected.push_back("run_20.00_Ada.demo");
	EXPECT_THAT(Demos(), testing::UnorderedElementsAreArray(Expected));
}

TEST_F(CRaceDemoTest, RecordsFromTheSpawnToASecondAfterTheFinish)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	RunFor(3000);
	Respawn();
	// The three seconds before the respawn are not in the recording, which has begun anew.
	EXPECT_EQ(Game().m_pDemoRecorder->Length(), 0);

	RunFor(1000);
	AnnounceFinish("0 minute(s) 20");
	RunFor(900);
	EXPECT_THAT(Demos(), IsEmpty());
	RunFor(200);
	EXPECT_THAT(Demos(), ElementsAre("run_20.00_Ada.demo"));
	EXPECT_FALSE(HasTemporary() || Client()->DemoIsRecording());

	// A server may also take the finisher back at once, without a kill message.
	Respawn();
	RunFor(1000);
	AnnounceFinish("0 minute(s) 10");
	// The character is taken away directly instead of through Kill(), and is back five ticks
	// later. The run has to be stored then, although its second is not over.
	Local().m_Alive = false;
	Local().m_SpawnTick = Server().Tick() + 5;
	RunFor(500);
	EXPECT_THAT(Demos(), ElementsAre("run_10.00_Ada.demo"));
	EXPECT_EQ(Recording(), "demos/run_tmp.demo");

	Shutdown();
	EXPECT_FALSE(HasTemporary());
}

TEST_F(CRaceDemoTest, AnotherRecordingGoesOnAndCostsNoDemo)
{
	ASSERT_TRUE(Prepare() && JoinRace());
	Race("0 minute(s) 20");
	Execute("stoprecord; record mine");
	for(int i = 0; i < 2; i++) // cut short, and never begun
	{
		Race("0 minute(s) 10");
		EXPECT_EQ(Recording(), "demos/mine.demo");
		EXPECT_THAT(Demos(), ElementsAre("mine.demo", "run_20.00_Ada.demo"));
		EXPECT_FALSE(HasTemporary());
	}
}

TEST_F(CRaceDemoTest, FailingToStoreARunKeepsTheOldOne)
{
	ASSERT_TRUE(Prepare({"cl_race_ghost 0"}) && JoinRace());
	WriteFile(SavePath("demos/run_20.00_Ada.demo"), "best");
	// The fault is a temporary bound to a reference parameter, so it lasts until the whole race is
	// over and ends with this statement.
	RaceWith(CFullDisk(300), "0 minute(s) 10");
	EXPECT_THAT(Demos(), ElementsAre("run_20.00_Ada.demo"));

	Walk(1200);
	Respawn();
	RaceWith(CFailingRename(), "0 minute(s) 10");
	EXPECT_THAT(Demos(), ElementsAre("run_20.00_Ada.demo"));

	AnnounceFinish("0 minute(s) 10");
	// The statement runs in a child process, which is killed in the middle of writing; this
	// process lives on to read what is left on the disk.
	EXPECT_EXIT((CKillWhileWriting(20), RunFor(2000)), testing::KilledBySignal(SIGKILL), "");
	EXPECT_EQ(ReadFile(SavePath("demos/run_20.00_Ada.demo")), "best");
}

TEST_F(CRaceDemoTest, OtherGamesAreNotRecorded)
{
	ASSERT_TRUE(Prepare());
	Server().m_Options.m_GameType = "Duel";
	// JoinRace() would fail here, as it also demands that the client sees a race.
	ASSERT_TRUE(JoinMap("maps/run.map"));
	Race("0 minute(s) 20");
	EXPECT_FALSE(HasTemporary());
	EXPECT_THAT(Demos(), IsEmpty());
	EXPECT_THAT(ListFolder(SavePath("ghosts")), IsEmpty());
}
