// How a character moves: walking, jumping, the hook, and pushing against others. The server runs these same rules and
// the client runs them ahead of it, so any change to a constant, or to the order of two floating-point operations,
// makes the prediction drift.
//
// One tick of a world is Tick() for every character, then Move() and Quantize() for each in turn.
#pragma once

#include "base/vector.h"
#include "engine/shared/protocol.h"
#include "game/tables/net_objects.h"
#include "game/tables/tuning.h"

class CCharacterCore;
class CCollision;

// What happened in the last Tick().
enum
{
	COREEVENT_GROUND_JUMP = 1,
	COREEVENT_AIR_JUMP = 2,
	COREEVENT_HOOK_LAUNCH = 4,
	COREEVENT_HOOK_ATTACH_PLAYER = 8,
	COREEVENT_HOOK_ATTACH_GROUND = 16,
	COREEVENT_HOOK_HIT_NOHOOK = 32,
	COREEVENT_HOOK_RETRACT = 64,
};

// The factor by which horizontal movement is slowed at a speed. Positive and finite for any tuning.
float VelocityRamp(float Value, float Start, float Range, float Curvature);
float HermiteBasis1(float Value);

class CWorldCore
{
public:
	CTuningParams m_Tuning;
	CCharacterCore *m_apCharacters[MAX_CLIENTS] = {}; // by client id
};

class CCharacterCore
{
public:
	static constexpr float PHYSICAL_SIZE = 28.0f; // the side of its box

	void Init(CWorldCore *pWorld, const CCollision *pCollision);
	// Keeps the direction, the angle and the input.
	void Reset();

	// Without input the character keeps walking and hooking as it did.
	void Tick(bool UseInput);
	void Move();

	// The record's tick is the caller's.
	void Write(CNetObj_CharacterCore *pRecord) const;
	void Read(const CNetObj_CharacterCore *pRecord);
	// Drops the precision that the network does not carry.
	void Quantize();

	CWorldCore *m_pWorld = nullptr;
	const CCollision *m_pCollision = nullptr;

	vec2 m_Pos;
	vec2 m_Vel; // in world units a tick
	vec2 m_HookPos;
	vec2 m_HookDir;
	int m_HookTick = 0; // how long it has held on
	int m_HookState = HOOK_IDLE;
	int m_HookedPlayer = -1;
	int m_Jumped = 0;
	int m_Direction = 0;
	int m_Angle = 0; // radians times 256
	CNetObj_PlayerInput m_Input;
	int m_TriggeredEvents = 0;

private:
	const CTuningParams &Tuning() const { return m_pWorld->m_Tuning; }
	CCharacterCore *Character(int ClientID) const;
	CCharacterCore *OtherCharacter(int ClientID) const;
	bool IsGrounded() const;

	void Aim();
	void ApplyJumpInput(bool Grounded);
	void ApplyHookInput();
	void Walk(bool Grounded);

	void TickHook();
	void PutHookAway(int State);
	void FlyHook();
	void HookNearestCharacter(vec2 NextHookPos);
	void HoldHook();
	void PullTowardsHook();

	void TouchOthers();
	void PushAway(vec2 Away, float Distance);
	void PullHooked(CCharacterCore *pOther, vec2 Away, float Distance);
	vec2 StopAtOthers(vec2 Destination) const;
};
