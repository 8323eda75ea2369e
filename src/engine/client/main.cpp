#include "engine/client/application.h"
#include "engine/editor.h"
#include "engine/game_client.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/text_render.h"

// What main makes is never deleted, so that the end of the program waits for nothing: the worker thread may be in the
// middle of a host lookup that takes long or never returns, and the objects it writes to must outlive it. Kept here,
// they stay reachable to the very end, and the leak checker does not count them as lost.
static CApplication *gs_pApplication = nullptr;
static CApplication::CParts gs_Parts;

int main(int argc, char **argv)
{
	gs_pApplication = new CApplication(argc, argv);
	gs_Parts = {CreateEngineGraphics().release(), CreateEngineSound().release(), CreateEngineInput().release(),
		CreateEngineTextRender().release(), CreateEditor().release(), CreateGameClient()};
	return gs_pApplication->Run(gs_Parts);
}
