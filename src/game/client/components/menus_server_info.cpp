/*
 * Draws the page about the current server: two boxes side by side above, one across the whole
 * width below. RenderServerInfo fetches the server's data once and passes it to both upper boxes,
 * while ping, limits and the player count come from the snapshot. InfoBox draws each panel with
 * its title and returns the room left for text. RenderServerBox relies on the check of
 * m_pLocalInfo made by RenderServerInfo.
 */
#include "game/client/components/menus.h"

#include "base/math.h"
#include "engine/text_render.h"
#include "game/client/components/motd.h"

static constexpr float GAP = 10.0f;
static constexpr float TITLE_SIZE = 32.0f;
static constexpr float TITLE_HEIGHT = 37.0f;
static constexpr float TEXT_SIZE = 20.0f;
static constexpr float LINE_WIDTH = 250.0f; // where the server's and the game's boxes wrap, unless they are narrower

// Returns what lies below the title.
CUIRect CMenus::InfoBox(const CUIRect &Box, const char *pTitle, std::optional<float> LineWidth)
{
	FillPanel(Box);
	CUIRect View = Box.Inset(GAP, GAP / 2);
	// Without a LineWidth the title gets -1 instead of a width. With one, the narrower of it and
	// the box counts: at scale 1, a box with 180.7 inside gives 180.
	const int MaxWidth = LineWidth ? truncate_to_int(std::min(*LineWidth * CUI::Scale(), View.w)) : -1;
	TextRender()->Text(nullptr, View.x, View.y, TITLE_SIZE * CUI::Scale(), pTitle, MaxWidth);
	View.CutTop(TITLE_HEIGHT);
	return View;
}

void CMenus::RenderServerInfo(CUIRect View)
{
	if(!Snap().m_pLocalInfo)
		return;
	CServerInfo Server;
	Client()->GetServerInfo(&Server);

	FillPage(View);
	CUIRect Top, Bottom, Left, Right;
	View.Inset(GAP).HSplitMid(&Top, &Bottom);
	// Half the gap on each side of a dividing line makes 5 + 5 = 10, as wide as the page's margin.
	Top.CutBottom(GAP / 2);
	Bottom.CutTop(GAP / 2);
	Top.VSplitMid(&Left, &Right);
	Left.CutRight(GAP / 2);
	Right.CutLeft(GAP / 2);

	RenderServerBox(Server, Left);
	RenderGameBox(Server, Right);
	Paragraph(InfoBox(Bottom, Localize("MOTD"), std::nullopt), m_pClient->m_pMotd->m_aServerMotd, 16.0f);
}

void CMenus::RenderServerBox(const CServerInfo &Server, const CUIRect &Box)
{
	CUIRect View = InfoBox(Box, Localize("Server info"), LINE_WIDTH);
	const CUIRect Favorite = View.CutBottom(ROW_HEIGHT);

	char aText[1024];
	str_format(aText, sizeof(aText), "%s\n\n%s: %s\n%s: %d\n%s: %s\n%s: %s\n", Server.m_aName, Localize("Address"),
		Server.m_aAddress, Localize("Ping"), Snap().m_pLocalInfo->m_Latency, Localize("Version"), Server.m_aVersion,
		Localize("Password"), Server.m_Flags & SERVER_FLAG_PASSWORD ? Localize("Yes") : Localize("No"));
	Paragraph(View, aText, TEXT_SIZE, LINE_WIDTH);

	// Until the server has answered there is no address to remember.
	if(Server.m_aAddress[0])
		DoFavoriteBox(Server.m_NetAddr, Favorite);
}

void CMenus::RenderGameBox(const CServerInfo &Server, const CUIRect &Box)
{
	const CUIRect View = InfoBox(Box, Localize("Game info"), LINE_WIDTH);
	const CNetObj_GameInfo *pGame = Snap().m_pGameInfoObj;
	// Leaves the box with its title alone.
	if(!pGame)
		return;

	char aText[1024];
	// The two leading line breaks stand in for the server's name and the blank line after it,
	// which puts the game type level with the address as long as the name fits on one line.
	str_format(aText, sizeof(aText), "\n\n%s: %s\n%s: %s\n%s: %d\n%s: %d\n\n%s: %d/%d\n", Localize("Game type"),
		Server.m_aGameType, Localize("Map"), Server.m_aMap, Localize("Score limit"), pGame->m_ScoreLimit,
		Localize("Time limit"), pGame->m_TimeLimit, Localize("Players"), Snap().m_NumPlayers, Server.m_MaxClients);
	Paragraph(View, aText, TEXT_SIZE, LINE_WIDTH);
}
