// The client amid the crowd of peers/crowd.h with all that it draws thrown away, so that a frame is the client's own
// work and nothing else. The text renderer is the real one.
#pragma once

#include "support/game/game_test.h"

class CCrowdScene : public CGameHarness
{
public:
	static constexpr const char *STANDARD_MAP = "maps/dm1.map";

	CCrowdScene();

	// Leaves any earlier server, and runs until every part of the scene has been shown. The map needs open air where
	// the standard one has it.
	bool Enter(const std::string &MapFilename = STANDARD_MAP);

	// Lets a frame's time pass and the server do its part. What remains of the frame is Client()->Frame().
	void PrepareFrame();

private:
	bool m_HasStarted = false;
};
