/*
 * Prepares a crowded game for drawing, with recording switched off for graphics and sound. Enter
 * must succeed before PrepareFrame is of use.
 */
#include "support/game/crowd_scene.h"

#include "peers/crowd.h"

CCrowdScene::CCrowdScene()
{
	UseRealTextRender();
	Graphics().m_Record = false;
	Sound().m_Record = false;
}

bool CCrowdScene::Enter(const std::string &MapFilename)
{
	constexpr int WARM_UP_MS = 11000; // until the clock has shown every digit, and their glyphs are cached
	// Start is called on the first entry only; later ones just change servers.
	if(!std::exchange(m_HasStarted, true) && !Start())
		return false;
	Client()->Disconnect();
	StopServer();

	Server().m_Options.m_GameType = "Crowd";
	if(!JoinMap(MapFilename))
		return false;
	AddCrowd(Server(), DM1_OPEN_AIR);
	RunFor(WARM_UP_MS);
	return std::ranges::all_of(Game().m_Snap.m_aCharacters, [](const auto &Character) { return Character.m_Active; });
}

void CCrowdScene::PrepareFrame()
{
	// The server is polled at the old time and again at the new one.
	Server().Poll();
	Clock().AdvanceMicroseconds(m_FrameMicroseconds);
	Server().Poll();
}
