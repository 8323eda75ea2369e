/*
 * Draws the whole score table anew in each frame from the current snapshot; the only state it
 * keeps itself is that of the key. OnRender picks one board or two, and RenderScoreboard works out
 * a CLayout from the team's size, which the column heads and the rows share so that they line up.
 * Each row takes its names, skin and race time from the client's record in m_aClients, found by
 * the player's client id. What is drawn later covers what came before, so the order of the calls
 * matters.
 */
#include "game/client/components/scoreboard.h"

#include "base/str.h"
#include "engine/demo.h"
#include "engine/text_render.h"
#include "game/client/anim_state.h"
#include "game/client/components/country_flags.h"
#include "game/client/components/motd.h"
#include "game/client/race_time.h"
#include "game/localization.h"

static constexpr float SCREEN_HEIGHT = 1200.0f;
// The panels stack with a GAP between them: a board from 150 is 760 high and ends at 910, the
// goals run from 920 to 970, the spectators from 980 to 1120. Those heights are constants inside
// the drawing functions, so changing one means moving the tops here too.
static constexpr float BOARD_TOP = 150.0f;
static constexpr float GOALS_TOP = 920.0f;
static constexpr float SPECTATORS_TOP = 980.0f;
static constexpr float BOARD_WIDTH = 700.0f;
static constexpr float RACE_BOARD_WIDTH = 740.0f;
static constexpr float GAP = 10.0f; // between two panels, and inside one
static constexpr float PANEL_RADIUS = 10.0f;
static constexpr float ROW_FONT_SIZE = 24.0f;
static constexpr vec4 COLOR_PANEL = {0.0f, 0.0f, 0.0f, 0.5f};

// Where everything stands on one board. The more players it has, the closer its rows are.
struct CScoreboard::CLayout
{
	struct CRowStyle
	{
		int m_MaxPlayers;
		float m_Height;
		float m_BixScale;
		float m_Spacing;
	};
	// The first style whose limit is not exceeded is taken, so the limits must rise from entry to
	// entry. Ten players get rows 50 high with a spacing of 8.
	static constexpr CRowStyle ROW_STYLES[] = {
		{8, 60.0f, 1.0f, 16.0f}, {12, 50.0f, 0.9f, 8.0f}, {MAX_CLIENTS, 40.0f, 0.8f, 0.0f}};

	CLayout(float x, float w, int NumPlayers, bool IsRace)
	{
		// The result is dereferenced without a test for the end, so NumPlayers must not exceed
		// MAX_CLIENTS.
		m_Row =
			*std::ranges::find_if(ROW_STYLES, [&](const CRowStyle &Style) { return NumPlayers <= Style.m_MaxPlayers; });
		m_Highlight = {x + GAP, 0.0f, w - 2 * GAP, m_Row.m_Height};

		// A race time needs more room than a score.
		m_Score = {.x = x + 20.0f, .w = IsRace ? 125.0f : 60.0f};
		m_Bix = {.x = m_Score.x + m_Score.w, .w = 60.0f * m_Row.m_BixScale};
		// The name gives up the width that the character takes, so at any scale it ends at x +
		// 380, where the clan begins. In a race it ends at x + 395 and the clan begins at x + 410.
		m_Name = {.x = m_Bix.x + m_Bix.w, .w = (IsRace ? 250.0f : 300.0f) - m_Bix.w};
		const float Shift = IsRace ? 30.0f : 0.0f;
		m_Ping = {.x = x + 620.0f + Shift, .w = 65.0f};

		const float FlagMargins = m_Row.m_Spacing + 5.0f * m_Row.m_BixScale;
		const float FlagHeight = m_Row.m_Height - FlagMargins;
		// Centred in the row, twice as wide as high, and ending where the ping begins. In a row 60
		// high the margins are 16 + 5 = 21, which leaves a flag of 78 by 39.
		m_Country = {m_Ping.x - 2 * FlagHeight, FlagMargins / 2, 2 * FlagHeight, FlagHeight};
		// Needs m_Country to be set: the clan gets the width that the flag leaves, less a gap of
		// 10 units. Beside a flag 78 wide it has 152.
		m_Clan = {.x = x + 380.0f + Shift, .w = 230.0f - m_Country.w};
	}

	CRowStyle m_Row;
	CUIRect m_Highlight, m_Score, m_Bix, m_Name, m_Clan, m_Country, m_Ping; // in a row whose top is at 0
};

// Rect is a copy, so the layout stays unchanged for the next row.
static CUIRect MovedDown(CUIRect Rect, float Distance)
{
	Rect.y += Distance;
	return Rect;
}

void CScoreboard::OnConsoleInit()
{
	Console()->Register("+scoreboard", "", CONFLAG_CLIENT, ConKeyScoreboard, this, "Show scoreboard");
}

void CScoreboard::ConKeyScoreboard(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CScoreboard *>(pUserData)->m_Active = pResult->GetInteger(0) != 0;
}

bool CScoreboard::Active() const
{
	const CNetObj_PlayerInfo *pLocal = Snap().m_pLocalInfo;
	const bool IsDead = pLocal && pLocal->m_Team != TEAM_SPECTATORS && !Snap().m_pLocalCharacter;
	return m_Active || IsDead || Snap().IsGameOver();
}

const char *CScoreboard::GetClanName(int Team) const
{
	const char *pClan = nullptr;
	// One player without a clan, or with a different one than the players before, settles the
	// answer as null. The result points into a client's record, so it is for use at once, not for
	// keeping.
	for(const CNetObj_PlayerInfo *pPlayer : Snap().m_paInfoByScore)
	{
		if(!pPlayer || pPlayer->m_Team != Team)
			continue;
		const char *pPlayersClan = m_pClient->m_aClients[pPlayer->m_ClientID].m_aClan;
		if(!pPlayersClan[0] || (pClan && str_comp(pClan, pPlayersClan) != 0))
			return nullptr;
		pClan = pPlayersClan;
	}
	return Snap().m_aTeamSize[Team] > 1 ? pClan : nullptr;
}

std::optional<int> CScoreboard::HeadlineScore(int Team) const
{
	if(const CNetObj_GameData *pData = Snap().m_pGameDataObj; pData && Snap().IsTeamGame())
	{
		if(m_pClient->m_IsRace)
			return std::nullopt;
		return Team == TEAM_RED ? pData->m_TeamScoreRed : pData->m_TeamScoreBlue;
	}
	const CSnapshotState::CSpectateInfo &Spec = Snap().m_SpecInfo;
	// The free view is not a client's id, so it has to be ruled out before the id serves as an
	// index. A followed player's score goes before the local player's own.
	if(Spec.m_Active && Spec.m_SpectatorID != SPECTATE_FREE_VIEW && Snap().m_paPlayerInfos[Spec.m_SpectatorID])
		return Snap().m_paPlayerInfos[Spec.m_SpectatorID]->m_Score;
	if(Snap().m_pLocalInfo && !m_pClient->m_IsRace)
		return Snap().m_pLocalInfo->m_Score;
	return std::nullopt;
}

void CScoreboard::OnRender()
{
	if(!Active())
		return;
	if(m_pClient->m_pMotd->IsActive())
		m_pClient->m_pMotd->Clear();

	const float ScreenWidth = Graphics()->MapScreenToHeight(SCREEN_HEIGHT);
	const float Width = m_pClient->m_IsRace ? RACE_BOARD_WIDTH : BOARD_WIDTH;
	const float x = (ScreenWidth - Width) / 2;
	Graphics()->BlendNormal();
	// Outside team games the one board lists the players whose team is TEAM_RED. It waits for the
	// game info, while the panels below it are drawn in any case.
	if(Snap().IsTeamGame())
		RenderTeams(ScreenWidth / 2, Width);
	else if(Snap().m_pGameInfoObj)
		RenderScoreboard(
			x, BOARD_TOP, Width, TEAM_RED, Snap().IsGameOver() ? Localize("Game over") : Localize("Score board"));

	RenderGoals(x, GOALS_TOP, Width);
	RenderSpectators(x, SPECTATORS_TOP, Width);
	RenderRecordingNotification(ScreenWidth / 7 * 4);
}

void CScoreboard::RenderPanel(const CUIRect &Rect, const vec4 &Color, float Radius, int Corners) const
{
	RenderTools()->BeginSolid(Color);
	RenderTools()->DrawRoundRectExt(Rect.x, Rect.y, Rect.w, Rect.h, Radius, Corners);
	Graphics()->QuadsEnd();
}

void CScoreboard::RenderTeams(float Center, float BoardWidth)
{
	// RenderWinner dereferences the game data without a test of its own.
	if(Snap().IsGameOver() && Snap().m_pGameDataObj)
		RenderWinner(Center);
	const char *pRedClan = GetClanName(TEAM_RED);
	const char *pBlueClan = GetClanName(TEAM_BLUE);
	// Two boards with the gap span 1410 units around the centre, or 1490 in a race.
	RenderScoreboard(
		Center - GAP / 2 - BoardWidth, BOARD_TOP, BoardWidth, TEAM_RED, pRedClan ? pRedClan : Localize("Red team"));
	RenderScoreboard(Center + GAP / 2, BOARD_TOP, BoardWidth, TEAM_BLUE, pBlueClan ? pBlueClan : Localize("Blue team"));
}

void CScoreboard::RenderWinner(float Center) const
{
	constexpr float LINE = 39.0f, FONT_SIZE = 86.0f;
	const CNetObj_GameData &Data = *Snap().m_pGameDataObj;
	const int Winner = Data.m_TeamScoreRed > Data.m_TeamScoreBlue ? TEAM_RED : TEAM_BLUE;
	char aText[128];
	if(Data.m_TeamScoreRed == Data.m_TeamScoreBlue)
		str_copy(aText, Localize("Draw!"));
	else if(const char *pClan = GetClanName(Winner))
		str_format(aText, sizeof(aText), Localize("%s wins!"), pClan);
	else
		str_copy(aText, Winner == TEAM_RED ? Localize("Red team wins!") : Localize("Blue team wins!"));
	TextRender()->TextCentered(Center, LINE, FONT_SIZE, aText);
}

void CScoreboard::RenderScoreboard(float x, float y, float w, int Team, const char *pTitle)
{
	constexpr float HEIGHT = 760.0f, RADIUS = 17.0f;
	constexpr float TITLE_INSET = 20.0f, TITLE_FONT_SIZE = 40.0f;
	constexpr float HEADS_DROP = 104.0f, ROWS_DROP = 148.0f;
	RenderPanel({x, y, w, HEIGHT}, COLOR_PANEL, RADIUS);
	TextRender()->TextLeft(x + TITLE_INSET, y, TITLE_FONT_SIZE, pTitle);
	if(const std::optional<int> Score = HeadlineScore(Team))
	{
		char aScore[16];
		str_format(aScore, sizeof(aScore), "%d", *Score);
		TextRender()->TextRight(x + w - TITLE_INSET, y, TITLE_FONT_SIZE, aScore);
	}

	const CLayout Layout(x, w, Snap().m_aTeamSize[Team], m_pClient->m_IsRace);
	RenderColumnHeads(Layout, y + HEADS_DROP);

	// Where the rows would reach past the board, they move closer together.
	const float Gaps = static_cast<float>(std::max(Snap().m_aTeamSize[Team] - 1, 1));
	// The lowest place for a row's top, which keeps its bottom edge GAP / 2 above the board's.
	// With rows 50 high this is 705.
	const float LastRowDrop = HEIGHT - GAP / 2 - Layout.m_Row.m_Height;
	// Twelve players would take steps of 58, but (705 - 148) / 11 allows only about 50.6, so the
	// rows move together. For eight, 547 / 7 is about 78 and the usual 76 stands. Gaps is at least
	// 1, so an empty board does not divide by zero.
	const float Step = std::min(Layout.m_Row.m_Height + Layout.m_Row.m_Spacing, (LastRowDrop - ROWS_DROP) / Gaps);
	float RowTop = y + ROWS_DROP;
	for(const CNetObj_PlayerInfo *pPlayer : Snap().m_paInfoByScore)
	{
		if(!pPlayer || pPlayer->m_Team != Team)
			continue;
		RenderRow(Layout, RowTop, *pPlayer);
		RowTop += Step;
	}
}

void CScoreboard::RenderColumnHeads(const CLayout &Layout, float y) const
{
	constexpr float FONT_SIZE = 22.0f;
	// The head is aligned like the cells that RenderScore puts under it: centred for times, to the
	// right for points.
	if(m_pClient->m_IsRace)
		TextRender()->TextCentered(Layout.m_Score.x + Layout.m_Score.w / 2, y, FONT_SIZE, Localize("Score"));
	else
		TextRender()->TextRight(Layout.m_Score.x + Layout.m_Score.w, y, FONT_SIZE, Localize("Score"));
	TextRender()->TextLeft(Layout.m_Name.x, y, FONT_SIZE, Localize("Name"));
	TextRender()->TextCentered(Layout.m_Clan.x + Layout.m_Clan.w / 2, y, FONT_SIZE, Localize("Clan"));
	TextRender()->TextRight(Layout.m_Ping.x + Layout.m_Ping.w, y, FONT_SIZE, Localize("Ping"));
}

void CScoreboard::RenderRow(const CLayout &Layout, float y, const CNetObj_PlayerInfo &Player)
{
	constexpr vec4 COLOR_HIGHLIGHT = {1.0f, 1.0f, 1.0f, 0.25f};
	constexpr float HIGHLIGHT_RADIUS = 15.0f, COUNTRY_ALPHA = 0.5f;
	constexpr int MAX_PING = 1000;
	const CSnapshotState::CSpectateInfo &Spec = Snap().m_SpecInfo;
	// Comes before the rest of the row, so that the text and the character lie on top of the
	// highlight.
	if(Player.m_Local || (Spec.m_Active && Spec.m_SpectatorID == Player.m_ClientID))
		RenderPanel(MovedDown(Layout.m_Highlight, y), COLOR_HIGHLIGHT, HIGHLIGHT_RADIUS);

	const CGameClient::CClientData &Record = m_pClient->m_aClients[Player.m_ClientID];
	const float TextTop = y + Layout.m_Row.m_Spacing;
	RenderScore(Layout, TextTop, Player);
	RenderCharacter(Layout, y, Player);
	RenderCell(Layout.m_Name, TextTop, Record.m_aName, ALIGN_LEFT);
	RenderCell(Layout.m_Clan, TextTop, Record.m_aClan, ALIGN_CENTER);
	m_pClient->m_pCountryFlags->Render(Record.m_Country, MovedDown(Layout.m_Country, y), COUNTRY_ALPHA);

	char aPing[16];
	str_format(aPing, sizeof(aPing), "%d", std::clamp(Player.m_Latency, 0, MAX_PING));
	RenderCell(Layout.m_Ping, TextTop, aPing, ALIGN_RIGHT);
}

void CScoreboard::RenderScore(const CLayout &Layout, float y, const CNetObj_PlayerInfo &Player)
{
	constexpr int MAX_SCORE = 999;
	constexpr int SCORE_WITHOUT_TIME = -9999; // how a race server takes a player's time back
	if(!m_pClient->m_IsRace)
	{
		char aScore[16];
		str_format(aScore, sizeof(aScore), "%d", std::clamp(Player.m_Score, -MAX_SCORE, MAX_SCORE));
		RenderCell(Layout.m_Score, y, aScore, ALIGN_RIGHT);
		return;
	}

	// A reference, because the reset below has to last: a time of zero means that there is none.
	// Resetting before the drawing makes the old time vanish in the same frame.
	float &Time = m_pClient->m_aClients[Player.m_ClientID].m_RaceTime;
	if(Player.m_Score == SCORE_WITHOUT_TIME)
		Time = 0.0f;
	// Not cut to its column: in a small window that would cost the last digit.
	if(Time > 0.0f)
		TextRender()->TextCentered(
			Layout.m_Score.x + Layout.m_Score.w / 2, y, ROW_FONT_SIZE, CRaceTimeText(Time).m_aText);
}

void CScoreboard::RenderCharacter(const CLayout &Layout, float y, const CNetObj_PlayerInfo &Player) const
{
	constexpr float FLAG_LIFT = 5.0f;
	const CLayout::CRowStyle &Row = Layout.m_Row;
	const CNetObj_GameData *pData = Snap().m_pGameDataObj;
	if(pData && Snap().HasGameFlag(GAMEFLAG_FLAGS) &&
		(pData->m_FlagCarrierRed == Player.m_ClientID || pData->m_FlagCarrierBlue == Player.m_ClientID))
	{
		// Drawn before the character, which can then cover part of it. A red player carries the
		// blue flag, and the other way round.
		RenderTools()->BeginImage(IMAGE_GAME);
		RenderTools()->SelectSprite(Player.m_Team == TEAM_RED ? SPRITE_FLAG_BLUE : SPRITE_FLAG_RED, SPRITE_FLAG_FLIP_X);
		Graphics()->DrawQuadTL(Layout.m_Bix.x, y - FLAG_LIFT - Row.m_Spacing / 2, Row.m_Height / 2, Row.m_Height);
		Graphics()->QuadsEnd();
	}

	// A copy, so that scaling it for this row does not resize the character stored in the client's
	// record.
	CBixRenderInfo Info = m_pClient->m_aClients[Player.m_ClientID].m_RenderInfo;
	Info.m_Size *= Row.m_BixScale;
	const vec2 Center(Layout.m_Bix.x + Layout.m_Bix.w / 2, y + Row.m_Height / 2);
	RenderTools()->RenderBix(CAnimState::GetIdle(), Info, EMOTE_NORMAL, vec2(1.0f, 0.0f), Center);
}

// A text that is too wide for its column starts at the left and is cut.
void CScoreboard::RenderCell(const CUIRect &Column, float y, const char *pText, int Align) const
{
	// A ping 25 wide in its column of 65 leaves 40 to spare: aligned right it is indented by 40,
	// centred it would be by 20. Without the lower bound of zero, a long clan name would start to
	// the left of its column.
	const float Spare = std::max(Column.w - TextRender()->Width(ROW_FONT_SIZE, pText), 0.0f);
	const float Indent = Align == ALIGN_LEFT ? 0.0f : Align == ALIGN_CENTER ? Spare / 2 : Spare;
	TextRender()->TextCut(Column.x + Indent, y, ROW_FONT_SIZE, pText, Column.w);
}

void CScoreboard::RenderGoals(float x, float y, float w) const
{
	constexpr float HEIGHT = 50.0f, FONT_SIZE = 20.0f, TIME_LIMIT_INDENT = 230.0f;
	RenderPanel({x, y, w, HEIGHT}, COLOR_PANEL, PANEL_RADIUS);
	const CNetObj_GameInfo *pGame = Snap().m_pGameInfoObj;
	if(!pGame)
		return;

	char aText[128];
	if(pGame->m_ScoreLimit)
	{
		str_format(aText, sizeof(aText), "%s: %d", Localize("Score limit"), pGame->m_ScoreLimit);
		TextRender()->TextLeft(x + GAP, y + GAP, FONT_SIZE, aText);
	}
	if(pGame->m_TimeLimit)
	{
		// The translated text is itself the format, so a translation has to keep the one %d.
		str_format(aText, sizeof(aText), Localize("Time limit: %d min"), pGame->m_TimeLimit);
		TextRender()->TextLeft(x + TIME_LIMIT_INDENT, y + GAP, FONT_SIZE, aText);
	}
	if(pGame->m_RoundNum && pGame->m_RoundCurrent)
	{
		str_format(aText, sizeof(aText), "%s %d/%d", Localize("Round"), pGame->m_RoundCurrent, pGame->m_RoundNum);
		TextRender()->TextRight(x + w - GAP, y + GAP, FONT_SIZE, aText);
	}
}

void CScoreboard::RenderSpectators(float x, float y, float w) const
{
	constexpr float HEIGHT = 140.0f, TITLE_FONT_SIZE = 28.0f;
	constexpr float NAMES_DROP = 40.0f, NAMES_FONT_SIZE = 22.0f;
	constexpr int MAX_LINES = 4;
	constexpr char SEPARATOR[] = ", ";
	const float TextWidth = w - 2 * GAP;
	RenderPanel({x, y, w, HEIGHT}, COLOR_PANEL, PANEL_RADIUS);
	TextRender()->Text(nullptr, x + GAP, y + GAP, TITLE_FONT_SIZE, Localize("Spectators"), static_cast<int>(TextWidth));

	// With its terminator the separator counts 3 bytes, so each client has room for
	// MAX_NAME_LENGTH bytes, the two characters of the separator and one byte more.
	char aNames[MAX_CLIENTS * (MAX_NAME_LENGTH + sizeof(SEPARATOR))] = "";
	const char *pSeparator = "";
	for(const CNetObj_PlayerInfo *pPlayer : Snap().m_paPlayerInfos)
	{
		if(!pPlayer || pPlayer->m_Team != TEAM_SPECTATORS)
			continue;
		// The exchange hands out the empty text once and the separator from then on, so two
		// spectators become "a, b" with no comma at either end.
		str_append(aNames, std::exchange(pSeparator, SEPARATOR));
		str_append(aNames, m_pClient->m_aClients[pPlayer->m_ClientID].m_aName);
	}

	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, x + GAP, y + NAMES_DROP, NAMES_FONT_SIZE, TEXTFLAG_RENDER);
	Cursor.m_LineWidth = TextWidth;
	Cursor.m_MaxLines = MAX_LINES;
	TextRender()->TextEx(&Cursor, aNames, -1);
}

void CScoreboard::RenderRecordingNotification(float x) const
{
	constexpr vec4 COLOR_TAB = {0.0f, 0.0f, 0.0f, 0.4f}, COLOR_LIGHT = {1.0f, 0.0f, 0.0f, 1.0f};
	constexpr float TAB_RADIUS = 15.0f, LIGHT_SIZE = 20.0f, FONT_SIZE = 20.0f;
	if(!DemoRecorder()->IsRecording())
		return;

	// The tab hangs from the top edge of the screen, so only its lower corners are rounded.
	const CUIRect Tab = {x, 0.0f, 180.0f, 50.0f};
	const CUIRect Light = {x + 2 * GAP, (Tab.h - LIGHT_SIZE) / 2, LIGHT_SIZE, LIGHT_SIZE};
	RenderPanel(Tab, COLOR_TAB, TAB_RADIUS, CORNER_B);
	RenderPanel(Light, COLOR_LIGHT, LIGHT_SIZE / 2);

	const int Seconds = DemoRecorder()->Length();
	char aText[64];
	str_format(
		aText, sizeof(aText), Localize("REC %3d:%02d"), Seconds / SECONDS_PER_MINUTE, Seconds % SECONDS_PER_MINUTE);
	TextRender()->TextLeft(Light.x + Light.w + GAP, GAP, FONT_SIZE, aText);
}
