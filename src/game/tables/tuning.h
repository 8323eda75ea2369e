// The constants of the physics and the weapons that a server may change. Each is stored, and sent, as an integer that
// holds the value times 100. Speeds of characters are in world units a tick; those of projectiles and of the velocity
// ramp are in units a second.
#pragma once

#include <cstdint>

// Index, accessor, name and stored default, in the order of the tuning message.
#define TUNING_PARAMS(X) \
	X(GROUND_CONTROL_SPEED, GroundControlSpeed, "ground_control_speed", 1000) \
	X(GROUND_CONTROL_ACCEL, GroundControlAccel, "ground_control_accel", 200) \
	X(GROUND_FRICTION, GroundFriction, "ground_friction", 50) \
	X(GROUND_JUMP_IMPULSE, GroundJumpImpulse, "ground_jump_impulse", 1320) \
	X(AIR_JUMP_IMPULSE, AirJumpImpulse, "air_jump_impulse", 1200) \
	X(AIR_CONTROL_SPEED, AirControlSpeed, "air_control_speed", 500) \
	X(AIR_CONTROL_ACCEL, AirControlAccel, "air_control_accel", 150) \
	X(AIR_FRICTION, AirFriction, "air_friction", 95) \
	X(HOOK_LENGTH, HookLength, "hook_length", 38000) \
	X(HOOK_FIRE_SPEED, HookFireSpeed, "hook_fire_speed", 8000) \
	X(HOOK_DRAG_ACCEL, HookDragAccel, "hook_drag_accel", 300) \
	X(HOOK_DRAG_SPEED, HookDragSpeed, "hook_drag_speed", 1500) \
	X(GRAVITY, Gravity, "gravity", 50) \
	X(VELRAMP_START, VelrampStart, "velramp_start", 55000) \
	X(VELRAMP_RANGE, VelrampRange, "velramp_range", 200000) \
	X(VELRAMP_CURVATURE, VelrampCurvature, "velramp_curvature", 140) \
	X(GUN_CURVATURE, GunCurvature, "gun_curvature", 125) \
	X(GUN_SPEED, GunSpeed, "gun_speed", 220000) \
	X(GUN_LIFETIME, GunLifetime, "gun_lifetime", 200) \
	X(SHOTGUN_CURVATURE, ShotgunCurvature, "shotgun_curvature", 125) \
	X(SHOTGUN_SPEED, ShotgunSpeed, "shotgun_speed", 275000) \
	X(SHOTGUN_SPEEDDIFF, ShotgunSpeeddiff, "shotgun_speeddiff", 80) \
	X(SHOTGUN_LIFETIME, ShotgunLifetime, "shotgun_lifetime", 20) \
	X(GRENADE_CURVATURE, GrenadeCurvature, "grenade_curvature", 700) \
	X(GRENADE_SPEED, GrenadeSpeed, "grenade_speed", 100000) \
	X(GRENADE_LIFETIME, GrenadeLifetime, "grenade_lifetime", 200) \
	X(LASER_REACH, LaserReach, "laser_reach", 80000) \
	X(LASER_BOUNCE_DELAY, LaserBounceDelay, "laser_bounce_delay", 15000) \
	X(LASER_BOUNCE_NUM, LaserBounceNum, "laser_bounce_num", 100) \
	X(LASER_BOUNCE_COST, LaserBounceCost, "laser_bounce_cost", 0) \
	X(LASER_DAMAGE, LaserDamage, "laser_damage", 500) \
	X(PLAYER_COLLISION, PlayerCollision, "player_collision", 0) \
	X(PLAYER_HOOKING, PlayerHooking, "player_hooking", 0)

class CTuningParams
{
public:
	static constexpr int SCALE = 100;

	enum
	{
#define X(Index, Accessor, Name, Default) Index,
		TUNING_PARAMS(X)
#undef X
		NUM_PARAMS
	};

	static const char *const m_apNames[NUM_PARAMS];

#define X(Index, Accessor, Name, Default) \
	float Accessor() const \
	{ \
		return Value(Index); \
	}
	TUNING_PARAMS(X)
#undef X

	// False for an unknown index or name. Names ignore case, and a value is cut off after two decimals.
	bool Set(int Index, float Value);
	bool Set(const char *pName, float Value);
	bool Get(int Index, float *pValue) const;
	bool Get(const char *pName, float *pValue) const;

	bool operator==(const CTuningParams &Other) const = default;

#define X(Index, Accessor, Name, Default) Default,
	int32_t m_aStored[NUM_PARAMS] = {TUNING_PARAMS(X)};
#undef X

private:
	float Value(int Index) const
	{
		return static_cast<float>(m_aStored[Index]) / SCALE;
	}
};
