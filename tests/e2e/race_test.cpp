/*
 * Runs a real client on a small race track and checks which demo and ghost files stay on disk
 * after better runs, worse runs, a death, a quit and a kill. The server must be started before
 * Join, and Join must succeed before a run begins. Race calls BeginRun, moves the start of the run
 * back in time to fix its rank, and waits for the finish, the death and the next spawn. The number
 * of temporary files shows how far the client has got with its recordings.
 */
#include "race_track.h"

#include "peers/stand_in_server.h"
#include "support/client/client_process.h"
#include "support/engine/map_layout.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::MatchesRegex;

namespace
{
class CRealRace : public testing::Test
{
protected:
	using CFiles = std::map<std::string, std::string>; // contents by name

	void SetUp() override { m_Client.AddPeer(&m_Server); }

	bool Join()
	{
		// Counted before the start, because a test may join twice and the first client's message
		// must not pass for the second's.
		const int Greetings = m_Server.NumGameMessages(NETMSGTYPE_CL_ISRACE);
		return m_Client.Start(
				   {"cl_show_welcome 0", "gfx_clear 1", "player_name Ada", "connect " + m_Server.AddressText()}) &&
			m_Client.WaitUntil([&] { return m_Server.NumGameMessages(NETMSGTYPE_CL_ISRACE) > Greetings; });
	}

	CStandInPlayer &Ada() { return *m_Server.Player(0); }

	static CFiles Files(bool Temporary)
	{
		CFiles Files;
		for(const std::string Folder : {"demos/", "ghosts/"})
		{
			for(const std::string &Name : ListFolder(SavePath(Folder)))
			{
				// With Temporary set, names containing "_tmp." pass; without it, the others do.
				// "auto" is left out since it is no recording.
				if(Name != "auto" && (Name.find("_tmp.") != std::string::npos) == Temporary)
					Files[Name] = ReadFile(SavePath(Folder + Name));
			}
		}
		return Files;
	}
	static CFiles KeptFiles() { return Files(false); }
	static size_t NumTemporaryFiles() { return Files(true).size(); }

	// Runs up to the step in the middle of the track.
	void BeginRun()
	{
		// One temporary file exists while the player waits at the spawn, and a second one appears
		// once the run has begun.
		ASSERT_TRUE(m_Client.WaitUntil([&] { return Ada().m_Alive && !Ada().m_Run && NumTemporaryFiles() == 1; }));
		m_Client.KeyDown("d");
		ASSERT_TRUE(m_Client.WaitUntil([&] { return Ada().m_Run && NumTemporaryFiles() == 2; }));
	}

	// The handicap decides which run is faster, however slow the machine is.
	void Race(int HandicapSeconds)
	{
		ASSERT_NO_FATAL_FAILURE(BeginRun());
		// An earlier start makes the run longer: with 300, a run of 5 seconds counts as 305. The
		// hundreds digit stays predictable as long as the real running time is well below 100
		// seconds.
		Ada().m_Run->m_StartTick -= HandicapSeconds * SERVER_TICK_SPEED;
		m_Client.Screenshot("race_" + std::to_string(HandicapSeconds));
		// The jump is repeated at each check, since the step blocks the way and the moment of
		// reaching it is not known.
		ASSERT_TRUE(m_Client.WaitUntil([&] {
			m_Client.Tap("space");
			return !Ada().m_Run;
		}));
		m_Client.KeyUp("d");
		m_Client.Screenshot("finish_" + std::to_string(HandicapSeconds));
		// The death is awaited first; otherwise the next wait could be met by the life that has
		// just finished.
		ASSERT_TRUE(m_Client.WaitUntil([&] { return !Ada().m_Alive; }));
		ASSERT_TRUE(m_Client.WaitUntil([&] { return Ada().m_Alive && NumTemporaryFiles() == 1; }));
	}

	// Both files are of a run in the given hundred of seconds.
	static auto AreOfHundred(const std::string &Hundred)
	{
		// The map is sorted by name and digits come before letters, so the demo "run_3..."
		// precedes the ghost "run_Ada_...".
		return ElementsAre(testing::Key(MatchesRegex("run_" + Hundred + "[0-9]{2}\\.[0-9]{2}_Ada\\.demo")),
			testing::Key(MatchesRegex("run_Ada_" + Hundred + "[0-9]{2}\\.[0-9]{3}_[0-9a-f]{8}\\.gho")));
	}

	bool StartServer() { return StartOnRaceTrack(m_Engine.Storage(), &m_Server); }

	CTestEngine m_Engine{CTestEngine::WITH_DATA};
	CStandInServer m_Server{m_Engine.Storage()};
	CClientProcess m_Client;
};
} // namespace

TEST_F(CRealRace, TheBestRunIsKeptAsAGhostAndADemo)
{
	ASSERT_TRUE(StartServer() && Join());
	ASSERT_NO_FATAL_FAILURE(Race(300));
	ASSERT_THAT(KeptFiles(), AreOfHundred("3"));
	ASSERT_NO_FATAL_FAILURE(Race(200));
	const CFiles Best = KeptFiles();
	ASSERT_THAT(Best, AreOfHundred("2"));
	ASSERT_NO_FATAL_FAILURE(Race(400));
	EXPECT_TRUE(KeptFiles() == Best);

	// What is recorded after a death is the next life's demo.
	ASSERT_NO_FATAL_FAILURE(BeginRun());
	// With the key still down, the respawned player would run off again and a second temporary
	// file could appear.
	m_Client.KeyUp("d");
	m_Server.Kill(Ada());
	EXPECT_TRUE(m_Client.WaitUntil([] { return NumTemporaryFiles() == 1; }));

	ASSERT_NO_FATAL_FAILURE(BeginRun());
	EXPECT_TRUE(m_Client.Quit());
	EXPECT_EQ(NumTemporaryFiles(), 0u);
	EXPECT_TRUE(KeptFiles() == Best);
}

TEST_F(CRealRace, TheBestRunOutlivesAKilledClient)
{
	ASSERT_TRUE(StartServer() && Join());
	ASSERT_NO_FATAL_FAILURE(Race(250));
	const CFiles Best = KeptFiles();
	ASSERT_NO_FATAL_FAILURE(BeginRun());
	m_Client.KeyUp("d");
	m_Client.Kill();
	// The killed client could not say goodbye. Removing it frees slot 0, which Ada() reads, for
	// the client that joins next.
	m_Server.Kick(0, "gone");

	// Only a client that has loaded the ghost can know that this run is slower and the next one faster.
	ASSERT_TRUE(Join());
	ASSERT_NO_FATAL_FAILURE(Race(350));
	EXPECT_TRUE(KeptFiles() == Best);
	ASSERT_NO_FATAL_FAILURE(Race(150));
	EXPECT_THAT(KeptFiles(), AreOfHundred("1"));
	EXPECT_TRUE(m_Client.Quit());
	// This also covers the temporary files that the killed client left behind in the middle of its
	// run.
	EXPECT_EQ(NumTemporaryFiles(), 0u);
}
