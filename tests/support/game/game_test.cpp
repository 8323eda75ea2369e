#include "support/game/game_test.h"

#include "game/tables/content.h"

const CMapLayout CGameHarness::ROOM = {
	"##############################",
	"#                            #",
	"#                            #",
	"#                            #",
	"#                            #",
	"#                            #",
	"#                            #",
	"#                            #",
	"#             p              #",
	"##############################",
};

static std::shared_ptr<IGameClient> TheGameClient()
{
	static bool s_Taken = false;
	dbg_assert(!std::exchange(s_Taken, true), "the game client is used up: run each test in a process of its own");
	// The deleter does nothing, because the client is a static object that must not be deleted.
	return {CreateGameClient(), [](IGameClient *) {}};
}

CGameHarness::CGameHarness(std::unique_ptr<IEditor> pEditor, CTestEngine::EData Data) :
	CClientHarness(TheGameClient(), std::move(pEditor), Data)
{
}

bool CGameHarness::Start(const CArguments &Arguments)
{
	CArguments All = {"cl_show_welcome 0"};
	All.insert(All.end(), Arguments.begin(), Arguments.end());
	return CClientHarness::Start(All);
}

CStandInServer &CGameHarness::Server()
{
	if(!m_pServer)
		m_pServer = std::make_unique<CStandInServer>(Storage());
	return *m_pServer;
}

void CGameHarness::StopServer()
{
	// The peer is taken off the harness's list before the server is destroyed, so that no pointer
	// to it stays behind.
	RemovePeer(m_pServer.get());
	m_pServer.reset();
}

bool CGameHarness::Click(const std::string &Text)
{
	const CDrawnText *pText = TextRender().Find(Text);
	if(!pText)
		return false;
	// The cursor stops at the window's edges, so the way there is known.
	Input().MoveMouse(-10000.0f, -10000.0f);
	Input().NextFrame();
	// The bounds are fractions of the window: a centre of (0.5, 0.25) on an 800 by 600 screen is a
	// move of (400, 150) from the corner.
	const vec2 Fraction = pText->WindowBounds().Center();
	Input().MoveMouse(Fraction.x * Graphics().m_ScreenWidth, Fraction.y * Graphics().m_ScreenHeight);
	PlayInput();
	Input().Click();
	PlayInput();
	RunFrames(2);
	return true;
}

bool CGameHarness::JoinMap(const std::string &MapFilename)
{
	constexpr int SETTLING_MS = 1000;
	if(!Server().Start(MapFilename))
		return false;
	AddPeer(&Server());
	if(!Join(Server().AddressText()) || !RunUntil([this] { return Game().m_Snap.m_pLocalCharacter != nullptr; }))
		return false;
	RunFor(SETTLING_MS);
	return true;
}

bool CGameHarness::JoinLayout(const CMapLayout &Layout)
{
	return WriteMapLayout(Storage(), "maps/layout.map", Layout) && JoinMap("maps/layout.map");
}

void CGameHarness::Settle()
{
	// The older of the client's two snapshots has to be past this tick. With 100 here, the wait
	// ends at 101 or later, since a change may come after the snapshot of tick 100.
	const int Tick = Server().Tick();
	RunUntil([&] { return Client()->m_PrevGameTick > Tick; });
}

std::vector<CDrawnQuad> CGameHarness::Sprites(int Sprite, std::optional<int> Texture) const
{
	// A sprite is recognised by its texture and the part of it that is shown. One of 2 by 1 cells
	// at (2, 0) in a 32 by 16 grid spans 0.0625 to 0.125 across and 0 to 0.0625 down. The
	// comparison is exact.
	const SPRITE &Wanted = g_pData->m_aSprites[Sprite];
	const CBox Grid = {{}, vec2(Wanted.m_pSet->m_GridWidth, Wanted.m_pSet->m_GridHeight)};
	const CBox Cells =
		Grid.Fraction(CBox{vec2(Wanted.m_X, Wanted.m_Y), vec2(Wanted.m_X + Wanted.m_W, Wanted.m_Y + Wanted.m_H)});

	std::vector<CDrawnQuad> Quads = Graphics().QuadsWith(Texture.value_or(Wanted.m_pSet->m_pImage->m_Id));
	std::erase_if(Quads, [&](const CDrawnQuad &Quad) {
		return Quad.Subset().m_Min != Cells.m_Min || Quad.Subset().m_Max != Cells.m_Max;
	});
	return Quads;
}
