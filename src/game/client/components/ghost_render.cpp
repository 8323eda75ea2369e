/*
 * Plays the loaded runs back in step with the predicted ticks. StartRender notes the tick at which
 * playback begins, and RenderGhosts turns the ticks passed since then into an index that is the
 * same for every path. Two neighbouring samples are blended by the fraction of the current tick,
 * and from them come the hook, then the weapon and body, then the name plate, all translucent.
 */
#include "game/client/components/ghost.h"

#include "base/color.h"
#include "engine/shared/config.h"
#include "game/client/components/character_pose.h"
#include "game/client/components/controls.h"
#include "game/client/components/hook.h"
#include "game/client/components/name_plates.h"
#include "game/client/components/skins.h"
#include "game/geometry.h"
#include "game/packed_text.h"

static constexpr float GHOST_ALPHA = 0.5f;

// Calling this during playback starts all ghosts over from their first sample.
void CGhost::StartRender()
{
	m_Rendering = true;
	m_StartRenderTick = Client()->m_PredTick;
}

// The display ends with the longest path.
void CGhost::RenderGhosts()
{
	// With a start at tick 1000 and a predicted tick of 1030, this is 30, and the ghosts are drawn
	// between samples 29 and 30.
	const int Position = saturating_sub(Client()->m_PredTick, m_StartRenderTick);
	// Cleared here and set again by a ghost that still has a sample. Once none has, OnRender stops
	// calling this until the next StartRender.
	m_Rendering = false;
	for(const CGhostItem &Ghost : m_aGhosts)
	{
		if(!Ghost.m_Path.has_index(Position))
			continue;
		m_Rendering = true;
		const CGhostCharacter &Player = Ghost.m_Path[Position];
		// The first sample has no predecessor and is blended with itself, so the ghost stands
		// still for that tick.
		const CGhostCharacter &Prev = Ghost.m_Path[std::max(Position - 1, 0)];
		const vec2 Pos = MixPositions(Prev, Player, Client()->m_PredIntraTick);
		RenderGhostHook(Prev, Player, Pos);
		RenderGhost(Prev, Player, Pos, Ghost.m_Info);
		RenderGhostNamePlate(Pos, Ghost.m_Info);
	}
}

void CGhost::RenderGhostHook(const CGhostCharacter &Prev, const CGhostCharacter &Player, vec2 Pos) const
{
	// The head is blended between both samples, so the hook has to be out in both of them. In the
	// tick that throws it, nothing is drawn yet.
	if(Prev.m_HookState <= HOOK_IDLE || Player.m_HookState <= HOOK_IDLE)
		return;
	const vec2 HookPos =
		mix(vec2(Prev.m_HookX, Prev.m_HookY), vec2(Player.m_HookX, Player.m_HookY), Client()->m_PredIntraTick);
	DrawHook(RenderTools(), HookPos, Pos, GHOST_ALPHA);
}

void CGhost::RenderGhost(
	const CGhostCharacter &Prev, const CGhostCharacter &Player, vec2 Pos, const CNetObj_ClientInfo &Info) const
{
	char aSkinName[MAX_SKIN_LENGTH];
	UnpackText(aSkinName, Info.m_aSkin);
	const CSkins &Skins = *m_pClient->m_pSkins;
	CBixRenderInfo Looks =
		Skins.RenderInfo(Skins.FindOrDefault(aSkinName), Info.m_UseCustomColor, Info.m_ColorBody, Info.m_ColorFeet);
	// RenderInfo has filled in the colours by now, so only their opacity is replaced.
	Looks.m_ColorBody.a = GHOST_ALPHA;
	Looks.m_ColorFeet.a = GHOST_ALPHA;

	const float Intra = Client()->m_PredIntraTick;
	const bool Turning = IsTurning(Player.m_Direction, mix<float>(Prev.m_VelX, Player.m_VelX, Intra));
	const CAnimState Pose =
		MovementPose(IsOnGround(*Collision(), ObjectPosition(Player)), Player.m_VelX, Turning, Pos.x);
	const float Angle = MixNetAngles(Prev.m_Angle, Player.m_Angle, Intra);

	// The one weapon that moves a racer.
	if(Player.m_Weapon == WEAPON_GRENADE)
		RenderGhostWeapon(Player, Pose, Pos, Angle);
	RenderTools()->RenderBix(Pose, Looks, EMOTE_NORMAL, GetDirection(Angle), Pos, true);
}

void CGhost::RenderGhostWeapon(const CGhostCharacter &Player, const CAnimState &Pose, vec2 Pos, float Angle) const
{
	const WEAPONSPEC &Weapon = ClampedWeaponSpec(Player.m_Weapon);
	const vec2 Aim = GetDirection(Angle);
	const float TicksSinceAttack =
		static_cast<float>(saturating_sub(Client()->m_PredTick, Player.m_AttackTick)) + Client()->m_PredIntraTick;
	const vec2 WeaponPos = AimedWeaponPosition(Weapon, Pos, Aim, TicksSinceAttack);

	RenderTools()->BeginImage(IMAGE_GAME);
	RenderTools()->SetColor(with_alpha(COLOR_WHITE, GHOST_ALPHA));
	// An aim to the left rotates the sprite past the vertical, which would leave it upside down
	// without a flip.
	RenderTools()->SelectSprite(Weapon.m_pSpriteBody, Upright(Aim.x < 0.0f));
	// The pose gives its angle in full turns, so 0.25 becomes PI / 2 before the aim is added in
	// radians.
	Graphics()->QuadsSetRotation(Pose.m_Attach.m_Angle * 2 * PI + Angle);
	RenderTools()->DrawSprite(WeaponPos.x, WeaponPos.y, Weapon.m_VisualSize);
	Graphics()->QuadsEnd();
}

void CGhost::RenderGhostNamePlate(vec2 Pos, const CNetObj_ClientInfo &Info) const
{
	if(!g_Config.m_ClGhostNameplates)
		return;
	const float Alpha = g_Config.m_ClGhostNameplatesAlways
		? GHOST_ALPHA
		: NamePlateAlpha(Pos, m_pClient->m_pControls->m_TargetPos, GHOST_ALPHA);
	char aName[MAX_NAME_LENGTH];
	UnpackText(aName, Info.m_aName);
	DrawNamePlate(TextRender(), aName, Pos, with_alpha(COLOR_WHITE, Alpha));
}
