// The boxes at the right edge: the two leading scores, and the speedmeter above them.
#include "game/client/components/hud.h"

#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"
#include "game/client/anim_state.h"

#include <numeric>

static constexpr float SPEEDMETER_TOP = 225.0f;
// Indexed by team in a team game and by score line otherwise, so TEAM_RED and TEAM_BLUE have to be
// 0 and 1.
static constexpr float LINE_TOPS[] = {245.0f, 265.0f};
static constexpr float BOX_HEIGHT = 18.0f;
static constexpr float BOX_ALPHA = 0.25f;
static constexpr float PADDING = 3.0f;
static constexpr float SCORE_FONT_SIZE = 14.0f;
static constexpr float LABEL_FONT_SIZE = 10.0f;
static constexpr float LABEL_DROP = 2.0f; // below the top of its box

// The room that a box has before its score.
static constexpr float FLAG_LEAD = 16.0f;
static constexpr float PLAYER_LEAD = 32.0f;

static bool IsPlaying(const CNetObj_PlayerInfo *pPlayer)
{
	return pPlayer && pPlayer->m_Team != TEAM_SPECTATORS;
}

CHud::CScoreLines CHud::Leaders() const
{
	// The ranks are set before anyone is found, so a line without a player still shows its number
	// beside an empty score.
	CScoreLines aLines = {{{.m_Rank = 1}, {.m_Rank = 2}}};
	size_t Found = 0;
	for(const CNetObj_PlayerInfo *pPlayer : Snap().m_paInfoByScore)
	{
		// The list may hold null entries, and spectators take no place. Once both lines are
		// filled, the rest is passed over.
		if(!IsPlaying(pPlayer) || Found == aLines.size())
			continue;
		CScoreLine &Line = aLines[Found++];
		Line.m_pPlayer = pPlayer;
		str_format(Line.m_aScore, sizeof(Line.m_aScore), "%d", pPlayer->m_Score);
	}
	return aLines;
}

// A local player who is not among the leaders takes the second line.
void CHud::PutLocalPlayerSecond(CScoreLines &aLines) const
{
	CScoreLine &Second = aLines.back();
	int Rank = 0;
	for(const CNetObj_PlayerInfo *pPlayer : Snap().m_paInfoByScore)
	{
		// The order of the tests matters: Rank must count each playing entry, but no spectators. A
		// local player in fifth place is reached with Rank 5, which is above 2, and takes the line
		// over. One in first or second place fails the rank test and changes nothing. Without a
		// local player nothing matches, since pPlayer isn't null here.
		if(!IsPlaying(pPlayer) || ++Rank <= Second.m_Rank || pPlayer != Snap().m_pLocalInfo)
			continue;
		// This also empties the old score text, which the next line fills again.
		Second = {pPlayer, Rank};
		str_format(Second.m_aScore, sizeof(Second.m_aScore), "%d", pPlayer->m_Score);
	}
}

// Both boxes get the width of the wider score, so that their edges line up. pNarrowest sets the
// least width, which keeps the boxes from changing size while the scores are short.
float CHud::ScoreWidth(const CScoreLines &aLines, const char *pNarrowest) const
{
	float Width = TextRender()->Width(SCORE_FONT_SIZE, pNarrowest);
	for(const CScoreLine &Line : aLines)
		Width = std::max(Width, TextRender()->Width(SCORE_FONT_SIZE, Line.m_aScore));
	return Width;
}

void CHud::RenderScoreHud() const
{
	if(m_pClient->m_IsRace || Snap().IsGameOver())
		return;
	// RenderTeamScores dereferences the game data without a test of its own, so a team game whose
	// data is absent falls back to the players' scores.
	if(Snap().IsTeamGame() && Snap().m_pGameDataObj)
		RenderTeamScores();
	else
		RenderPlayerScores();
}

void CHud::RenderTeamScores() const
{
	constexpr vec4 TEAM_COLORS[] = {{1.0f, 0.0f, 0.0f, BOX_ALPHA}, {0.0f, 0.0f, 1.0f, BOX_ALPHA}};
	const CNetObj_GameData &Data = *Snap().m_pGameDataObj;
	CScoreLines aLines;
	str_format(aLines[TEAM_RED].m_aScore, sizeof(CScoreLine::m_aScore), "%d", Data.m_TeamScoreRed);
	str_format(aLines[TEAM_BLUE].m_aScore, sizeof(CScoreLine::m_aScore), "%d", Data.m_TeamScoreBlue);
	// Each entry is either the client ID of whoever has that team's flag or one of the FLAG_
	// states.
	const int aCarriers[] = {Data.m_FlagCarrierRed, Data.m_FlagCarrierBlue};

	const bool HasFlags = Snap().HasGameFlag(GAMEFLAG_FLAGS);
	const float Width = ScoreWidth(aLines, "100");
	for(const int Team : {TEAM_RED, TEAM_BLUE})
	{
		RenderScoreBox(
			aLines[Team].m_aScore, Width, HasFlags ? FLAG_LEAD : PADDING, LINE_TOPS[Team], TEAM_COLORS[Team]);
		if(HasFlags)
			RenderFlagState(Team, aCarriers[Team], m_Width - Width, LINE_TOPS[Team]);
	}
}

void CHud::RenderFlagState(int Team, int Carrier, float Right, float y) const
{
	constexpr int BLINK_TICKS = 10;
	// A dropped flag blinks, hidden for 10 ticks and shown for the next 10: ticks 0 to 9 give an
	// even quotient and hide it, 10 to 19 an odd one.
	if(Carrier == FLAG_AT_STAND || (Carrier == FLAG_DROPPED && Client()->m_CurGameTick / BLINK_TICKS % 2 != 0))
	{
		RenderTools()->BeginImage(IMAGE_GAME);
		RenderTools()->SelectSprite(Team == TEAM_RED ? SPRITE_FLAG_RED : SPRITE_FLAG_BLUE);
		Graphics()->DrawQuadTL(Right - FLAG_LEAD, y + 1.0f, FLAG_LEAD / 2, FLAG_LEAD);
		Graphics()->QuadsEnd();
	}
	else if(Carrier >= 0)
	{
		// The number comes from the server, and the remainder keeps it below MAX_CLIENTS before it
		// is used as an index.
		const int ClientID = Carrier % MAX_CLIENTS;
		// The box begins 22 units to the left of Right, the flag's 16 and two paddings, so the
		// name ends 3 units outside it.
		TextRender()->TextRight(
			Right - FLAG_LEAD - 3 * PADDING, y + LABEL_DROP, LABEL_FONT_SIZE, m_pClient->m_aClients[ClientID].m_aName);
		RenderScoreBix(ClientID, Right, y);
	}
}

void CHud::RenderPlayerScores() const
{
	constexpr vec4 COLOR_OWN = {1.0f, 1.0f, 1.0f, BOX_ALPHA}, COLOR_OTHER = {0.0f, 0.0f, 0.0f, BOX_ALPHA};
	CScoreLines aLines = Leaders();
	// Has to come before the width is measured, because the local player's score may be the
	// widest.
	PutLocalPlayerSecond(aLines);

	const float Width = ScoreWidth(aLines, "10");
	const float Right = m_Width - Width;
	for(size_t i = 0; i < aLines.size(); i++)
	{
		const CScoreLine &Line = aLines[i];
		// An empty line has a null player, and the local player may be null as well. The first
		// test keeps the two from matching.
		const bool IsOwn = Line.m_pPlayer && Line.m_pPlayer == Snap().m_pLocalInfo;
		RenderScoreBox(Line.m_aScore, Width, PLAYER_LEAD, LINE_TOPS[i], IsOwn ? COLOR_OWN : COLOR_OTHER);
		if(Line.m_pPlayer)
			RenderScoreBix(Line.m_pPlayer->m_ClientID, Right, LINE_TOPS[i]);

		char aRank[16];
		str_format(aRank, sizeof(aRank), "%d.", Line.m_Rank);
		TextRender()->TextLeft(Right - PLAYER_LEAD - PADDING, LINE_TOPS[i] + LABEL_DROP, LABEL_FONT_SIZE, aRank);
	}
}

void CHud::RenderScoreBox(const char *pScore, float Width, float Lead, float y, const vec4 &Color) const
{
	// The box ends at the screen's right edge, which is why only its left corners are rounded. A
	// score 20 units wide with a lead of 16 gives a box of 42.
	const float BoxWidth = Lead + Width + 2 * PADDING;
	RenderBox({m_Width - BoxWidth, y, BoxWidth, BOX_HEIGHT}, Color, CORNER_L);
	// The speedmeter and lines without a player pass an empty text and get the bare box.
	if(pScore[0])
		TextRender()->TextCentered(m_Width - PADDING - Width / 2, y, SCORE_FONT_SIZE, pScore);
}

void CHud::RenderScoreBix(int ClientID, float Right, float y) const
{
	constexpr vec2 OFFSET = {-12.0f, 10.0f};
	// A copy, so that the size set here doesn't reach the client's own render info.
	CBixRenderInfo Info = m_pClient->m_aClients[ClientID].m_RenderInfo;
	Info.m_Size = BOX_HEIGHT;
	RenderTools()->RenderBix(CAnimState::GetIdle(), Info, EMOTE_NORMAL, vec2(1.0f, 0.0f), vec2(Right, y) + OFFSET);
}

// Returns the speed in this frame alone.
float CHud::UpdateSpeed()
{
	// Counts the time that passed in the game, not on the clock: a frame of 0.02 seconds at a
	// playback speed of 2 covers 0.04. It may be zero, which the division below has to avoid.
	const float Seconds = Client()->m_RenderFrameTime * m_pClient->PlaybackSpeed();
	const float Distance = distance(m_pClient->m_LocalCharacterPos, m_OldPos);
	const float Sample = Seconds > 0.0f ? Distance / Seconds : 0.0f;
	// Only after the distance has been taken, or each sample would be zero.
	m_OldPos = m_pClient->m_LocalCharacterPos;

	m_aSmoothTable[m_SmoothIndex] = Sample;
	m_SmoothIndex = (m_SmoothIndex + 1) % NUM_SPEED_SAMPLES;
	// Always divided by the full table, so unused entries count as standing still: a first sample
	// of 160 gives a mean of 10.
	m_Speed = std::accumulate(std::begin(m_aSmoothTable), std::end(m_aSmoothTable), 0.0f) / NUM_SPEED_SAMPLES;
	return Sample;
}

void CHud::RenderSpeedmeter()
{
	constexpr vec4 COLOR_STEADY = {0.1f, 0.1f, 0.1f, BOX_ALPHA};
	constexpr vec4 COLOR_SLOWING_DOWN = {0.6f, 0.1f, 0.1f, BOX_ALPHA};
	constexpr vec4 COLOR_SPEEDING_UP = {0.1f, 0.6f, 0.1f, BOX_ALPHA};
	constexpr float STEADY_RANGE = 25.0f;
	constexpr float SHOWN_UNIT = 10.0f; // in world units per second
	constexpr float FONT_SIZE = 12.0f;
	if(!g_Config.m_ClRenderSpeedmeter)
		return;

	// Call it once a frame. A second call would find no movement and put a zero into the table.
	const float Sample = UpdateSpeed();
	vec4 Color = COLOR_STEADY;
	// Compares this frame with the mean: at a mean of 500, a sample of 520 is still steady, 530 is
	// speeding up and 470 slowing down.
	if(g_Config.m_ClSpeedmeterAccel && std::abs(Sample - m_Speed) > STEADY_RANGE)
		Color = Sample < m_Speed ? COLOR_SLOWING_DOWN : COLOR_SPEEDING_UP;
	RenderScoreBox("", ScoreWidth(Leaders(), "10"), PLAYER_LEAD, SPEEDMETER_TOP, Color);

	char aText[32];
	str_format(aText, sizeof(aText), "%.0f", m_Speed / SHOWN_UNIT);
	TextRender()->TextRight(m_Width - MARGIN, SPEEDMETER_TOP + 1.0f, FONT_SIZE, aText);
}
