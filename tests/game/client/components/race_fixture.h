// A race whose track has a start line but no finish: the test announces the finish, with whatever time it needs.
#pragma once

#include "base/str.h"
#include "engine/keys.h"
#include "engine/shared/config.h"
#include "support/game/game_test.h"
#include "support/io_faults.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

class CRaceFixture : public CGameTest
{
protected:
	static inline const CMapLayout TRACK = {
		"########################################",
		"#   S                                  #",
		"#   S                                  #",
		"# p S                                  #",
		"########################################",
	};

	// The map is called "run", and the player "Ada" unless the arguments say otherwise.
	bool Prepare(CArguments Arguments = {}, const CMapLayout &Layout = TRACK)
	{
		Arguments.insert(Arguments.begin(), "player_name Ada");
		return Start(Arguments) && WriteMapLayout(Storage(), "maps/run.map", Layout);
	}
	bool JoinRace() { return JoinMap("maps/run.map") && Game().m_IsRace; }

	void Walk(int Milliseconds)
	{
		Input().Press(KEY_D);
		RunFor(Milliseconds);
		Input().Release(KEY_D);
		RunFrames(2);
	}

	void Say(const std::string &Text) { Deliver(CNetMsg_Sv_Chat{0, -1, Text.c_str()}); }
	void AnnounceFinish(const std::string &Time) { Say(Local().m_Name + " finished in: " + Time + " second(s)"); }

	void Respawn()
	{
		Server().Kill(Local());
		ASSERT_TRUE(RunUntil([this] { return !Game().m_Snap.m_pLocalCharacter; }));
		ASSERT_TRUE(RunUntil([this] { return Game().m_Snap.m_pLocalCharacter; }));
		RunFor(200);
	}

	// From the spawn point back to it.
	void Race(const std::string &Time)
	{
		Walk(1200);
		AnnounceFinish(Time);
		Respawn();
	}
	void RaceWith(const CIoFault &, const std::string &Time) { Race(Time); }
};
