#include "game/client/components/character_pose.h"

#include "game/client/render_tools.h"
#include "game/collision.h"

static constexpr float FEET_DEPTH = 16.0f; // below the character's centre
static constexpr float STRIDE = 100.0f; // the way covered by one cycle of the walk
static constexpr float RECOIL_TICKS = 5.0f;
static constexpr float RECOIL_DISTANCE = 10.0f;

bool IsOnGround(const CCollision &Collision, vec2 Pos)
{
	return Collision.IsTileSolid(Pos + vec2(0.0f, FEET_DEPTH));
}

bool IsTurning(int Direction, float VelocityX)
{
	return (Direction == -1 && VelocityX > 0.0f) || (Direction == 1 && VelocityX < 0.0f);
}

CAnimState MovementPose(bool OnGround, int NetVelocityX, bool Turning, float x)
{
	const auto &aAnimations = g_pData->m_aAnimations;
	CAnimState Pose;
	Pose.Set(aAnimations[ANIM_BASE], 0.0f);
	if(!OnGround)
		Pose.Add(aAnimations[ANIM_INAIR], 0.0f, 1.0f);
	else if(NetVelocityX >= -1 && NetVelocityX <= 1)
		Pose.Add(aAnimations[ANIM_IDLE], 0.0f, 1.0f);
	else if(!Turning)
		Pose.Add(aAnimations[ANIM_WALK], std::fmod(std::abs(x), STRIDE) / STRIDE, 1.0f);
	return Pose;
}

int Upright(bool FacesLeft)
{
	return FacesLeft ? SPRITE_FLAG_FLIP_Y : 0;
}

vec2 AimedWeaponPosition(const WEAPONSPEC &Weapon, vec2 CharacterPos, vec2 Aim, float TicksSinceAttack)
{
	// A ghost's shots carry the ticks of the day it was recorded, which may lie ahead.
	const float Progress = TicksSinceAttack / RECOIL_TICKS;
	const float Recoil = Progress > 0.0f && Progress < 1.0f ? std::sin(Progress * PI) * RECOIL_DISTANCE : 0.0f;
	return CharacterPos + Aim * (Weapon.m_OffsetX - Recoil) + vec2(0.0f, Weapon.m_OffsetY);
}
