/*
 * Draws the overlay of each frame from the current snapshot: player status, timers, warnings, the
 * vote and the aiming cursor. OnRender first maps the screen to a fixed height and keeps the
 * resulting width in m_Width, which the other methods use to centre or right-align their parts.
 * The text colour outlasts a call, so methods that tint their text set it back to white. The
 * cursor lives in world coordinates and changes the mapping, which is why it is drawn last.
 */
#include "game/client/components/hud.h"

#include "base/clock.h"
#include "base/color.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"
#include "game/client/components/binds.h"
#include "game/client/components/camera.h"
#include "game/client/components/controls.h"
#include "game/client/components/voting.h"
#include "game/client/race_time.h"
#include "game/localization.h"
#include "game/tables/content.h"

static constexpr vec4 COLOR_PANEL = {0.0f, 0.0f, 0.0f, 0.4f};
static constexpr float TOP_LINE = 2.0f;
static constexpr float NOTICE_LINE = 50.0f;
static constexpr float SMALL_FONT_SIZE = 6.0f;
static constexpr int ICONS_PER_ROW = 10;

// For whatever blinks.
static bool IsOddHalfSecond()
{
	// Counts the half seconds on the clock: 3.7 seconds give 7, which is odd, and 4.2 give 8,
	// which is not. Everything that blinks shares this clock and so blinks in step.
	return time_get() / (time_freq() / 2) % 2 != 0;
}

static const WEAPONSPEC &WeaponOf(const CNetObj_Character &Character)
{
	return ClampedWeaponSpec(Character.m_Weapon % NUM_WEAPONS);
}

void CHud::OnRender()
{
	// The timers below read the game info without checking it again, so they rely on this return.
	if(!Snap().m_pGameInfoObj)
		return;

	// The height is fixed and the width follows from the shape of the window, so positions at the
	// right edge have to be computed from m_Width.
	m_Width = Graphics()->MapScreenToHeight(HEIGHT);
	if(g_Config.m_ClShowhud)
	{
		RenderPlayerStatus();
		RenderGameTimer();
		RenderSuddenDeath();
		RenderScoreHud();
		RenderWarmupTimer();
		RenderFps();
		RenderConnectionWarning();
		RenderTeambalanceWarning();
		RenderVoting();
	}
	// The record and the cursor stay visible when the rest of the HUD is switched off.
	RenderRecord();
	RenderCursor();
}

void CHud::RenderBox(const CUIRect &Rect, const vec4 &Color, int Corners) const
{
	Graphics()->BlendNormal();
	RenderTools()->BeginSolid(Color);
	RenderTools()->DrawRoundRectExt(Rect.x, Rect.y, Rect.w, Rect.h, CORNER_RADIUS, Corners);
	Graphics()->QuadsEnd();
}

void CHud::RenderPlayerStatus()
{
	if(Snap().m_pLocalCharacter && !Snap().IsGameOver())
	{
		RenderHealthAndAmmo(*Snap().m_pLocalCharacter);
		RenderSpeedmeter();
		RenderTime();
	}
	else if(Snap().m_SpecInfo.m_Active)
	{
		// In free view nobody is followed, and the ID must not be used as an index into the
		// characters.
		if(const int Followed = Snap().m_SpecInfo.m_SpectatorID; Followed != SPECTATE_FREE_VIEW)
			RenderHealthAndAmmo(Snap().m_aCharacters[Followed].m_Cur);
		RenderSpectatorHud();
	}
}

void CHud::RenderHealthAndAmmo(const CNetObj_Character &Character) const
{
	constexpr float HEALTH_ROW = 5.0f, ARMOR_ROW = 17.0f, AMMO_ROW = 29.0f;
	const auto &aSprites = g_pData->m_aSprites;
	RenderTools()->BeginImage(IMAGE_GAME);
	RenderIcons(*WeaponOf(Character).m_pSpriteProj, 0, Character.m_AmmoCount, AMMO_ROW);
	RenderIcons(aSprites[SPRITE_HEALTH_FULL], 0, Character.m_Health, HEALTH_ROW);
	// The empty icons continue where the full ones end: a health of 7 fills places 0 to 6 and
	// leaves 7 to 9 empty.
	RenderIcons(aSprites[SPRITE_HEALTH_EMPTY], Character.m_Health, ICONS_PER_ROW, HEALTH_ROW);
	RenderIcons(aSprites[SPRITE_ARMOR_FULL], 0, Character.m_Armor, ARMOR_ROW);
	RenderIcons(aSprites[SPRITE_ARMOR_EMPTY], Character.m_Armor, ICONS_PER_ROW, ARMOR_ROW);
	Graphics()->QuadsEnd();
}

// Fills those of the places from First up to End that the row has.
void CHud::RenderIcons(const SPRITE &Sprite, int First, int End, float y) const
{
	constexpr float SIZE = 10.0f, STEP = 12.0f;
	RenderTools()->SelectSprite(&Sprite);
	// Both bounds are clamped to the row. A health of 12 gives ten full icons and no empty ones,
	// and a negative value gives a row of empty ones.
	for(int i = std::max(First, 0); i < std::min(End, ICONS_PER_ROW); i++)
		Graphics()->DrawQuadTL(MARGIN + STEP * static_cast<float>(i), y, SIZE, SIZE);
}

void CHud::RenderSpectatorHud() const
{
	constexpr vec2 SIZE = {180.0f, 15.0f}, PADDING = {6.0f, 2.0f};
	constexpr float FONT_SIZE = 8.0f;
	const CUIRect Box = {m_Width - SIZE.x, HEIGHT - SIZE.y, SIZE.x, SIZE.y};
	// The box sits in the bottom right corner of the screen, so only its top left corner is
	// rounded.
	RenderBox(Box, COLOR_PANEL, CORNER_TL);

	const int Followed = Snap().m_SpecInfo.m_SpectatorID;
	char aText[128];
	str_format(aText, sizeof(aText), "%s: %s", Localize("Spectate"),
		Followed == SPECTATE_FREE_VIEW ? Localize("Free-View") : m_pClient->m_aClients[Followed].m_aName);
	TextRender()->TextLeft(Box.x + PADDING.x, Box.y + PADDING.y, FONT_SIZE, aText);
}

void CHud::RenderGameTimer() const
{
	constexpr int RED_SECONDS = 60, BLINKING_SECONDS = 10;
	constexpr vec4 COLOR_RUNNING_OUT = {1.0f, 0.25f, 0.25f, 1.0f};
	constexpr float FONT_SIZE = 10.0f;
	if(Snap().HasGameState(GAMESTATEFLAG_SUDDENDEATH))
		return;

	const CNetObj_GameInfo &Game = *Snap().m_pGameInfoObj;
	// This is the time played so far. With a limit it becomes the time left: 5 minutes and 130
	// seconds played give 300 - 130 = 170. The product is formed in 64 bits, since a large limit
	// could overflow an int.
	int Seconds = saturating_sub(Client()->m_CurGameTick, Game.m_RoundStartTick) / Client()->m_GameTickSpeed;
	if(Game.m_TimeLimit)
		Seconds = Snap().IsGameOver() ? 0 : saturate_to_int(int64_t{Game.m_TimeLimit} * SECONDS_PER_MINUTE - Seconds);
	// Covers a round that starts in the future as well as one that has run past its limit.
	Seconds = std::max(Seconds, 0);

	// Without a limit the clock counts up, and its first minute must not turn red. In the last ten
	// seconds the opacity also switches between 1 and 0.5 every half second.
	if(Game.m_TimeLimit && Seconds <= RED_SECONDS)
		TextRender()->SetColor(
			with_alpha(COLOR_RUNNING_OUT, Seconds <= BLINKING_SECONDS && IsOddHalfSecond() ? 0.5f : 1.0f));
	TextRender()->TextCentered(m_Width / 2, TOP_LINE, FONT_SIZE, CMinutesText(Seconds).m_aText);
	TextRender()->SetColor(COLOR_WHITE);
}

// Uses the same line as the game timer, which draws nothing during sudden death, so the two never
// overlap.
void CHud::RenderSuddenDeath() const
{
	constexpr float FONT_SIZE = 12.0f;
	if(Snap().HasGameState(GAMESTATEFLAG_SUDDENDEATH))
		TextRender()->TextCentered(m_Width / 2, TOP_LINE, FONT_SIZE, Localize("Sudden Death"));
}

void CHud::RenderWarmupTimer() const
{
	constexpr float FONT_SIZE = 20.0f, COUNTDOWN_LINE = 75.0f;
	constexpr int SECONDS_WITH_TENTHS = 5;
	const int Ticks = Snap().m_pGameInfoObj->m_WarmupTimer;
	if(Ticks <= 0)
		return;

	const int Seconds = Ticks / SERVER_TICK_SPEED;
	char aText[32];
	// At 50 ticks a second, 130 ticks are 2 seconds, and 130 * 10 / 50 % 10 = 6 makes it "2.6".
	// The multiplication happens only for a few seconds' worth of ticks, so it can't overflow.
	if(Seconds < SECONDS_WITH_TENTHS)
		str_format(aText, sizeof(aText), "%d.%d", Seconds, Ticks * 10 / SERVER_TICK_SPEED % 10);
	else
		str_format(aText, sizeof(aText), "%d", Seconds);
	TextRender()->TextCentered(m_Width / 2, NOTICE_LINE, FONT_SIZE, Localize("Warmup"));
	TextRender()->TextCentered(m_Width / 2, COUNTDOWN_LINE, FONT_SIZE, aText);
}

// The weight of a frame is 1 / average: at an average of 100, a frame of 0.02 seconds counts as 50
// with a weight of 0.01 and moves the average to 99.5. The shown number therefore settles over
// about a second, whatever the frame rate.
void CHud::RenderFps()
{
	constexpr float FONT_SIZE = 8.0f;
	constexpr float SHORTEST_FRAME = 0.00001f; // in seconds; anything less means that the clock stood still
	if(!g_Config.m_ClShowfps)
		return;

	// Each frame counts as its share of a second. Below 1 that share would throw the average off for good.
	if(Client()->m_RenderFrameTime > SHORTEST_FRAME)
		m_AverageFPS = std::max(mix(m_AverageFPS, 1.0f / Client()->m_RenderFrameTime, 1.0f / m_AverageFPS), 1.0f);
	char aText[16];
	str_format(aText, sizeof(aText), "%d", truncate_to_int(m_AverageFPS));
	TextRender()->TextRight(m_Width - MARGIN, TOP_LINE, FONT_SIZE, aText);
}

void CHud::RenderConnectionWarning() const
{
	constexpr float FONT_SIZE = 24.0f;
	if(!m_pClient->IsDemoPlayback() && Client()->ConnectionProblems())
		TextRender()->TextCentered(m_Width / 2, NOTICE_LINE, FONT_SIZE, Localize("Connection Problems..."));
}

void CHud::RenderTeambalanceWarning() const
{
	constexpr vec4 COLOR_BRIGHT = {1.0f, 1.0f, 0.5f, 1.0f}, COLOR_DIM = {0.7f, 0.7f, 0.2f, 1.0f};
	// A difference of one is accepted, since an odd number of players can't be split evenly: 3
	// against 2 is fine, 4 against 2 is not.
	const bool Unbalanced = std::abs(Snap().m_aTeamSize[TEAM_RED] - Snap().m_aTeamSize[TEAM_BLUE]) > 1;
	if(m_pClient->m_IsRace || !Snap().IsTeamGame() || !g_Config.m_ClWarningTeambalance || !Unbalanced)
		return;

	TextRender()->SetColor(IsOddHalfSecond() ? COLOR_DIM : COLOR_BRIGHT);
	TextRender()->TextLeft(MARGIN, NOTICE_LINE, SMALL_FONT_SIZE, Localize("Please balance teams!"));
	TextRender()->SetColor(COLOR_WHITE);
}

void CHud::RenderVoting() const
{
	constexpr CUIRect BOX = {-10.0f, 58.0f, 119.0f, 46.0f}; // its left corners are off the screen
	constexpr CUIRect BARS = {MARGIN, 88.0f, 100.0f, 4.0f};
	constexpr float DESCRIPTION_LINE = 60.0f, REASON_LINE = 79.0f;
	constexpr int DESCRIPTION_LINES = 3;
	const CVoting &Voting = *m_pClient->m_pVoting;
	if(!Voting.IsVoting() || m_pClient->IsDemoPlayback())
		return;

	RenderBox(BOX, COLOR_PANEL, CORNER_ALL);
	TextRender()->SetColor(COLOR_WHITE);

	char aText[128];
	// Rounds down, so 2.9 seconds show as 2. A vote whose closing time has passed but which is
	// still shown stays at 0.
	const int SecondsLeft = std::max(saturate_to_int((Voting.m_Closetime - time_get()) / time_freq()), 0);
	str_format(aText, sizeof(aText), Localize("%ds left"), SecondsLeft);
	TextRender()->TextRight(BARS.x + BARS.w, DESCRIPTION_LINE, SMALL_FONT_SIZE, aText);

	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, BARS.x, DESCRIPTION_LINE, SMALL_FONT_SIZE, TEXTFLAG_RENDER);
	// The description shares its first line with the countdown and gets the width that this
	// leaves. It has to be measured while aText still holds the countdown, because the reason
	// reuses the buffer below.
	Cursor.m_LineWidth = BARS.w - TextRender()->Width(SMALL_FONT_SIZE, aText);
	Cursor.m_MaxLines = DESCRIPTION_LINES;
	TextRender()->TextEx(&Cursor, Voting.m_aDescription, -1);

	str_format(aText, sizeof(aText), "%s %s", Localize("Reason:"), Voting.m_aReason);
	TextRender()->TextCut(BARS.x, REASON_LINE, SMALL_FONT_SIZE, aText, Cursor.m_LineWidth);

	Voting.RenderBars(BARS, false);
	// The keys go one unit below the bars, at 88 + 4 + 1 = 93, which is still inside the box that
	// ends at 104.
	RenderVoteKeys({BARS.x, BARS.y + BARS.h + 1.0f, BARS.w, BARS.h});
}

void CHud::RenderVoteKeys(const CUIRect &Rect) const
{
	char aText[128];
	str_format(aText, sizeof(aText), "%s - %s", m_pClient->m_pBinds->GetKey("vote yes"), Localize("Vote yes"));
	UI()->DoLabel(Rect, aText, SMALL_FONT_SIZE, ALIGN_LEFT);
	// Key and label swap sides here, so that both keys stand at the outer ends of the shared
	// rectangle.
	str_format(aText, sizeof(aText), "%s - %s", Localize("Vote no"), m_pClient->m_pBinds->GetKey("vote no"));
	UI()->DoLabel(Rect, aText, SMALL_FONT_SIZE, ALIGN_RIGHT);
}

void CHud::RenderCursor() const
{
	constexpr float SIZE = 64.0f;
	// The character and the game group are both dereferenced below, so neither may be null.
	if(!Snap().m_pLocalCharacter || m_pClient->IsDemoPlayback() || !Layers()->GameGroup())
		return;

	// The target is a position in the world, so the mapping changes from the HUD's to that of the
	// game group. Anything drawn in HUD coordinates after this would land in the wrong place.
	RenderTools()->MapScreenToGroup(m_pClient->m_pCamera->m_Center, *Layers()->GameGroup());
	const vec2 Target = m_pClient->m_pControls->m_TargetPos;
	RenderTools()->BeginImage(IMAGE_GAME);
	RenderTools()->SelectSprite(WeaponOf(*Snap().m_pLocalCharacter).m_pSpriteCursor);
	RenderTools()->DrawSprite(Target.x, Target.y, SIZE);
	Graphics()->QuadsEnd();
}
