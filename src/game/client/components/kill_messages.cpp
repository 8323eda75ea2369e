/*
 * Each kill message is written into a ring of rows, over the oldest one, together with copies of
 * both players' names, teams and looks. Every frame the rows that are still young enough are drawn
 * from the oldest to the newest, downwards from the top. Within a row the x position is handed
 * from the victim to the weapon to the killer, each part moving it further left.
 */
#include "game/client/components/kill_messages.h"

#include "base/math.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"
#include "game/client/anim_state.h"

static constexpr int SHOW_TICKS = 10 * SERVER_TICK_SPEED;

static constexpr float SCREEN_HEIGHT = 1800.0f;
static constexpr float RIGHT_MARGIN = 10.0f;
static constexpr float TOP = 20.0f;
// Starts lower to leave room for the frame rate.
static constexpr float TOP_BELOW_FPS = 62.0f;
static constexpr float ROW_HEIGHT = 46.0f;
static constexpr float ROW_MIDDLE = 28.0f; // where the characters and the weapon are
static constexpr float FONT_SIZE = 36.0f;
static constexpr float WEAPON_SIZE = 96.0f;
static constexpr vec2 FLAG_SIZE = {28.0f, 56.0f};
static constexpr float FLAG_RISE = 16.0f;

// The steps along a row, from right to left.
static constexpr float NAME_TO_VICTIM = 24.0f;
static constexpr float VICTIM_TO_WEAPON = 76.0f;
static constexpr float WEAPON_TO_KILLER = 76.0f;
static constexpr float KILLER_TO_FLAG = 32.0f;
static constexpr float KILLER_TO_NAME = 32.0f;

void CKillMessages::OnReset()
{
	// A tick this far back makes the row count as expired, so nothing else in it needs clearing.
	for(CKillMsg &Kill : m_aKillmsgs)
		Kill.m_Tick = LONG_AGO;
	m_KillmsgCurrent = 0;
}

void CKillMessages::OnMessage(int MsgId, const void *pRawMsg)
{
	const auto *pMsg = MessageAs<CNetMsg_Sv_KillMsg>(MsgId, pRawMsg);
	if(!pMsg || m_pClient->m_IsRace)
		return;

	// Moves on before writing, so that the index stays on the newest row and the oldest is the one
	// overwritten.
	m_KillmsgCurrent = (m_KillmsgCurrent + 1) % MAX_KILLMSGS;
	CKillMsg &Kill = m_aKillmsgs[m_KillmsgCurrent];
	Kill.m_Weapon = pMsg->m_Weapon;
	Kill.m_ModeSpecial = pMsg->m_ModeSpecial;
	Kill.m_Tick = Client()->m_CurGameTick;

	const CGameClient::CClientData &Victim = m_pClient->m_aClients[pMsg->m_Victim];
	Kill.m_VictimID = pMsg->m_Victim;
	Kill.m_VictimTeam = Victim.m_Team;
	str_copy(Kill.m_aVictimName, Victim.m_aName);
	Kill.m_VictimRenderInfo = Victim.m_RenderInfo;

	const CGameClient::CClientData &Killer = m_pClient->m_aClients[pMsg->m_Killer];
	Kill.m_KillerID = pMsg->m_Killer;
	Kill.m_KillerTeam = Killer.m_Team;
	str_copy(Kill.m_aKillerName, Killer.m_aName);
	Kill.m_KillerRenderInfo = Killer.m_RenderInfo;
}

void CKillMessages::OnRender()
{
	const float Right = Graphics()->MapScreenToHeight(SCREEN_HEIGHT) - RIGHT_MARGIN;
	float y = g_Config.m_ClShowfps ? TOP_BELOW_FPS : TOP;
	// The slot after the newest is the oldest. With 3 as the newest, the slots come as 4, 0, 1, 2,
	// 3.
	for(int i = 1; i <= MAX_KILLMSGS; i++)
	{
		const CKillMsg &Kill = m_aKillmsgs[(m_KillmsgCurrent + i) % MAX_KILLMSGS];
		if(Client()->m_CurGameTick > saturating_add(Kill.m_Tick, SHOW_TICKS))
			continue;

		const float WeaponX = RenderVictim(Kill, Right, y);
		const float KillerX = RenderWeapon(Kill.m_Weapon, WeaponX, y);
		// Whoever killed themselves is shown once, as the victim.
		if(Kill.m_KillerID != Kill.m_VictimID)
			RenderKiller(Kill, KillerX, y);
		// Only a row that was drawn takes up height, so expired ones leave no gap.
		y += ROW_HEIGHT;
	}
}

float CKillMessages::RenderVictim(const CKillMsg &Kill, float x, float y)
{
	// From here on x is the left edge of the name. If that is 2000, the victim stands at 1976, the
	// weapon at 1900 and the killer at 1824.
	x -= TextRender()->Width(FONT_SIZE, Kill.m_aVictimName);
	TextRender()->TextLeft(x, y, FONT_SIZE, Kill.m_aVictimName);

	x -= NAME_TO_VICTIM;
	// Drawn before the character, which then covers part of it.
	if(Kill.m_ModeSpecial & KILLFLAG_VICTIM_HAD_FLAG)
		RenderCarriedFlag(Kill.m_VictimTeam, 0, x, y);
	RenderTools()->RenderBix(
		CAnimState::GetIdle(), Kill.m_VictimRenderInfo, EMOTE_PAIN, vec2(-1.0f, 0.0f), vec2(x, y + ROW_MIDDLE));
	return x - VICTIM_TO_WEAPON;
}

float CKillMessages::RenderWeapon(int Weapon, float x, float y)
{
	if(Weapon >= 0)
	{
		RenderTools()->BeginImage(IMAGE_GAME);
		RenderTools()->SelectSprite(ClampedWeaponSpec(Weapon).m_pSpriteBody);
		RenderTools()->DrawSprite(x, y + ROW_MIDDLE, WEAPON_SIZE);
		Graphics()->QuadsEnd();
	}
	// The step is taken even if there was no weapon to draw, so the killer's distance from the
	// victim is the same in every row.
	return x - WEAPON_TO_KILLER;
}

void CKillMessages::RenderKiller(const CKillMsg &Kill, float x, float y)
{
	// Mirrored and placed to the left, behind the killer, who faces right towards the victim.
	if(Kill.m_ModeSpecial & KILLFLAG_KILLER_HAD_FLAG)
		RenderCarriedFlag(Kill.m_KillerTeam, SPRITE_FLAG_FLIP_X, x - KILLER_TO_FLAG, y);
	RenderTools()->RenderBix(
		CAnimState::GetIdle(), Kill.m_KillerRenderInfo, EMOTE_ANGRY, vec2(1.0f, 0.0f), vec2(x, y + ROW_MIDDLE));
	TextRender()->TextRight(x - KILLER_TO_NAME, y, FONT_SIZE, Kill.m_aKillerName);
}

// A player carries the other team's flag.
void CKillMessages::RenderCarriedFlag(int CarrierTeam, int SpriteFlags, float x, float y)
{
	// The sprite is chosen by team alone, so modes without flags have to be ruled out here.
	if(!Snap().HasGameFlag(GAMEFLAG_FLAGS))
		return;
	RenderTools()->BeginImage(IMAGE_GAME);
	RenderTools()->SelectSprite(CarrierTeam == TEAM_BLUE ? SPRITE_FLAG_RED : SPRITE_FLAG_BLUE, SpriteFlags);
	Graphics()->DrawQuadTL(x, y - FLAG_RISE, FLAG_SIZE.x, FLAG_SIZE.y);
	Graphics()->QuadsEnd();
}
