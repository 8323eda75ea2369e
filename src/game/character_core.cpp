/*
 * Simulates the movement of one character, tick by tick. Tick turns the input, gravity, the hook
 * and contact with others into a velocity but leaves the position alone; Move then carries the
 * character along that velocity until the map or another character stops it. Both need the world
 * and the collision map from Init. A Tick can also change the velocity of the character on its
 * hook, so the cores of a world influence each other. Write and Read convert the state to and from
 * the integers of a network record.
 */
#include "game/character_core.h"

#include "base/math.h"
#include "game/collision.h"
#include "game/geometry.h"

#include <algorithm>
#include <cmath>

static constexpr float SIZE = CCharacterCore::PHYSICAL_SIZE;
static constexpr float GROUND_REACH = 5.0f; // below the feet
static constexpr float MAX_SPEED = 6000.0f;

static constexpr float HOOK_START_DISTANCE = SIZE * 1.5f;
static constexpr float HOOK_GRAB_DISTANCE = SIZE + 2.0f;
static constexpr int HOOK_PLAYER_TICKS = 60;

// A hook in the ground lifts better than it lowers, and pulls best the way the player walks.
static constexpr float GROUND_PULL_DISTANCE = 46.0f;
static constexpr float GROUND_PULL_DOWN = 0.3f;
static constexpr float GROUND_PULL_ALONG = 0.95f;
static constexpr float GROUND_PULL_OTHERWISE = 0.75f;

// Larger than the touch distance, so the hook stops pulling before the two begin to push apart.
static constexpr float PLAYER_PULL_DISTANCE = SIZE * 1.5f;
static constexpr float PLAYER_PULL_ON_OTHER = 1.5f;
static constexpr float PLAYER_PULL_ON_SELF = 0.25f;

static constexpr float TOUCH_DISTANCE = SIZE * 1.25f;
// Larger than the touch distance, so even a contact at its very edge yields a push.
static constexpr float PUSH_TO_DISTANCE = SIZE * 1.45f;
static constexpr float PUSH_STRENGTH = 0.75f;
static constexpr float PUSH_DAMPING = 0.85f;
static constexpr float STANDSTILL_SPEED = 0.0001f;

// Far beyond what the standard tuning reaches, yet safe to multiply and divide a speed by.
static constexpr float MIN_RAMP = 1e-30f;
static constexpr float MAX_RAMP = 1e6f;

// Adds up to a limit, but never takes away speed that is already beyond it.
static float SaturatedAdd(float Min, float Max, float Current, float Change)
{
	// With limits of -10 and 10, adding 2 to 9 gives 10 and adding 2 to 15 leaves 15, while adding
	// -2 to 15 gives 13.
	if(Change < 0.0f)
		return Current < Min ? Current : std::max(Min, Current + Change);
	return Current > Max ? Current : std::min(Max, Current + Change);
}

static vec2 ToVector(int x, int y)
{
	return vec2(static_cast<float>(x), static_cast<float>(y));
}

float VelocityRamp(float Value, float Start, float Range, float Curvature)
{
	if(Value <= Start)
		return 1.0f;
	// Each further Range beyond Start divides the result by Curvature: with 500, 2000 and 2, a
	// value of 2500 gives 0.5.
	const float Ramp = 1.0f / std::pow(Curvature, (Value - Start) / Range);
	// A negative Curvature can make pow return NaN, which clamp would pass on. The limits also
	// keep the reciprocal that Move takes finite.
	return std::isnan(Ramp) ? 1.0f : std::clamp(Ramp, MIN_RAMP, MAX_RAMP);
}

float HermiteBasis1(float Value)
{
	// Eases from 1 at 0 down to 0 at 1, level at both ends; 0.5 gives 0.5.
	return 2.0f * Value * Value * Value - 3.0f * Value * Value + 1.0f;
}

void CCharacterCore::Init(CWorldCore *pWorld, const CCollision *pCollision)
{
	m_pWorld = pWorld;
	m_pCollision = pCollision;
}

void CCharacterCore::Reset()
{
	// The position must be cleared first, since PutHookAway copies it to the hook.
	m_Pos = m_Vel = m_HookDir = vec2(0.0f, 0.0f);
	PutHookAway(HOOK_IDLE);
	m_HookTick = 0;
	m_Jumped = 0;
	m_TriggeredEvents = 0;
}

// The hooked player comes from the server, so any id is accepted.
CCharacterCore *CCharacterCore::Character(int ClientID) const
{
	return ClientID >= 0 && ClientID < MAX_CLIENTS ? m_pWorld->m_apCharacters[ClientID] : nullptr;
}

// Null for the character itself as well, so loops over all ids skip it and the empty slots with
// one test.
CCharacterCore *CCharacterCore::OtherCharacter(int ClientID) const
{
	CCharacterCore *pCharacter = Character(ClientID);
	return pCharacter == this ? nullptr : pCharacter;
}

bool CCharacterCore::IsGrounded() const
{
	// Probing under both sides of the box means that a character with one side over a ledge still
	// stands.
	const float Below = m_Pos.y + SIZE / 2 + GROUND_REACH;
	return m_pCollision->IsTileSolid(vec2(m_Pos.x + SIZE / 2, Below)) ||
		m_pCollision->IsTileSolid(vec2(m_Pos.x - SIZE / 2, Below));
}

void CCharacterCore::Tick(bool UseInput)
{
	m_TriggeredEvents = 0;
	// Taken once, before the jump, so a character that jumps in this tick still walks with the
	// ground's values.
	const bool Grounded = IsGrounded();
	m_Vel.y += Tuning().Gravity();

	// Without input, the direction and the states of jump and hook simply carry on from before.
	if(UseInput)
	{
		m_Direction = m_Input.m_Direction;
		Aim();
		ApplyJumpInput(Grounded);
		ApplyHookInput();
	}
	Walk(Grounded);
	// Standing on the ground gives the air jump back.
	if(Grounded)
		m_Jumped &= ~JUMPED_IN_AIR;

	TickHook();
	// The pull on a hooked character happens in there too, so without player collision a hook
	// holds others but does not move them.
	if(Tuning().PlayerCollision() != 0.0f)
		TouchOthers();
	if(length(m_Vel) > MAX_SPEED)
		m_Vel = normalize(m_Vel) * MAX_SPEED;
}

void CCharacterCore::Aim()
{
	// An oddity that servers share: straight up or down is taken as one unit to the right.
	const vec2 Target = ToVector(m_Input.m_TargetX == 0 ? 1 : m_Input.m_TargetX, m_Input.m_TargetY);
	m_Angle = static_cast<int>(GetAngle(Target) * NET_CORE_SCALE);
}

void CCharacterCore::ApplyJumpInput(bool Grounded)
{
	// JUMPED_HELD allows one jump per press. It is set only by an actual jump, so a press in
	// mid-air with the air jump spent stays pending, and the character jumps on landing if the
	// button is still down.
	if(!m_Input.m_Jump)
	{
		m_Jumped &= ~JUMPED_HELD;
		return;
	}
	if(m_Jumped & JUMPED_HELD)
		return;

	if(Grounded)
	{
		m_TriggeredEvents |= COREEVENT_GROUND_JUMP;
		// Set rather than added, so neither a fall nor this tick's gravity weakens the jump.
		m_Vel.y = -Tuning().GroundJumpImpulse();
		m_Jumped |= JUMPED_HELD;
	}
	else if(!(m_Jumped & JUMPED_IN_AIR))
	{
		m_TriggeredEvents |= COREEVENT_AIR_JUMP;
		m_Vel.y = -Tuning().AirJumpImpulse();
		m_Jumped |= JUMPED_HELD | JUMPED_IN_AIR;
	}
}

void CCharacterCore::ApplyHookInput()
{
	if(!m_Input.m_Hook)
	{
		PutHookAway(HOOK_IDLE);
		return;
	}
	// A hook that has retracted is not idle either, so the button must be released before the next
	// launch.
	if(m_HookState != HOOK_IDLE)
		return;

	const vec2 Target = ToVector(m_Input.m_TargetX, m_Input.m_TargetY);
	const float TargetDistance = length(Target);
	// A target of zero length has no direction, so the hook flies to the right.
	m_HookDir = TargetDistance > 0.0f ? Target / TargetDistance : vec2(1.0f, 0.0f);
	m_HookPos = m_Pos + m_HookDir * HOOK_START_DISTANCE;
	m_HookState = HOOK_FLYING;
	m_HookedPlayer = -1;
	m_HookTick = 0;
	m_TriggeredEvents |= COREEVENT_HOOK_LAUNCH;
}

void CCharacterCore::Walk(bool Grounded)
{
	const float MaxSpeed = Grounded ? Tuning().GroundControlSpeed() : Tuning().AirControlSpeed();
	const float Accel = Grounded ? Tuning().GroundControlAccel() : Tuning().AirControlAccel();
	const float Friction = Grounded ? Tuning().GroundFriction() : Tuning().AirFriction();

	// Friction acts only while no direction is held. Whoever keeps walking the way they fly
	// retains speed above MaxSpeed, because SaturatedAdd does not cut it.
	if(m_Direction == 0)
		m_Vel.x *= Friction;
	else
		m_Vel.x = SaturatedAdd(-MaxSpeed, MaxSpeed, m_Vel.x, m_Direction < 0 ? -Accel : Accel);
}

void CCharacterCore::PutHookAway(int State)
{
	m_HookState = State;
	m_HookedPlayer = -1;
	m_HookPos = m_Pos;
}

void CCharacterCore::TickHook()
{
	// Repeated every tick to keep the idle hook at the character's position.
	if(m_HookState == HOOK_IDLE)
		PutHookAway(HOOK_IDLE);
	else if(m_HookState >= HOOK_RETRACT_START && m_HookState < HOOK_RETRACT_END)
		m_HookState++;
	else if(m_HookState == HOOK_RETRACT_END)
	{
		m_HookState = HOOK_RETRACTED;
		m_TriggeredEvents |= COREEVENT_HOOK_RETRACT;
	}
	else if(m_HookState == HOOK_FLYING)
		FlyHook();

	// Not part of the chain above, so a hook that grabs something in this tick already holds or
	// pulls in it.
	if(m_HookState == HOOK_GRABBED)
		HoldHook();
}

void CCharacterCore::FlyHook()
{
	vec2 Next = m_HookPos + m_HookDir * Tuning().HookFireSpeed();
	if(distance(m_Pos, Next) > Tuning().HookLength())
	{
		m_HookState = HOOK_RETRACT_START;
		Next = m_Pos + normalize(Next - m_Pos) * Tuning().HookLength();
	}

	// A hit moves Next back to the wall, so the search for characters covers only the way up to
	// it.
	const int Hit = m_pCollision->IntersectLine(m_HookPos, Next, &Next, nullptr);
	if(Tuning().PlayerHooking() != 0.0f)
		HookNearestCharacter(Next);

	// So on its last stretch the hook can still catch a character, but not the ground.
	if(m_HookState != HOOK_FLYING)
		return;

	m_HookPos = Next;
	if(Hit & CCollision::COLFLAG_NOHOOK)
	{
		m_HookState = HOOK_RETRACT_START;
		m_TriggeredEvents |= COREEVENT_HOOK_HIT_NOHOOK;
	}
	else if(Hit)
	{
		m_HookState = HOOK_GRABBED;
		m_TriggeredEvents |= COREEVENT_HOOK_ATTACH_GROUND;
	}
}

void CCharacterCore::HookNearestCharacter(vec2 NextHookPos)
{
	// A hook that starts inside a wall covers no way, and on a server it then catches nobody, however near.
	if(NextHookPos == m_HookPos)
		return;

	float Nearest = 0.0f;
	for(int i = 0; i < MAX_CLIENTS; i++)
	{
		const CCharacterCore *pOther = OtherCharacter(i);
		if(!pOther)
			continue;

		const vec2 Passing = ClosestPointOnSegment(m_HookPos, NextHookPos, pOther->m_Pos);
		const float Distance = distance(m_HookPos, pOther->m_Pos);
		// No one is hooked while the hook flies, so the first candidate is taken whatever its
		// distance, and only later ones are compared with Nearest. Of two equally near, the lower
		// id wins.
		if(distance(Passing, pOther->m_Pos) < HOOK_GRAB_DISTANCE && (m_HookedPlayer == -1 || Distance < Nearest))
		{
			m_HookState = HOOK_GRABBED;
			m_HookedPlayer = i;
			m_TriggeredEvents |= COREEVENT_HOOK_ATTACH_PLAYER;
			Nearest = Distance;
		}
	}
}

void CCharacterCore::HoldHook()
{
	// A hook in the ground may hold without limit, so the count must not overflow. On a character
	// it lasts 60 ticks and lets go in the 61st, or earlier if that character disappears.
	m_HookTick = saturating_add(m_HookTick, 1);

	if(m_HookedPlayer == -1)
		PullTowardsHook();
	else if(const CCharacterCore *pHooked = Character(m_HookedPlayer); pHooked && m_HookTick <= HOOK_PLAYER_TICKS)
		m_HookPos = pHooked->m_Pos;
	else
		PutHookAway(HOOK_RETRACTED);
}

void CCharacterCore::PullTowardsHook()
{
	if(distance(m_Pos, m_HookPos) <= GROUND_PULL_DISTANCE)
		return;

	vec2 Pull = normalize(m_HookPos - m_Pos) * Tuning().HookDragAccel();
	// y grows downwards, so this is a hook below the character.
	if(Pull.y > 0.0f)
		Pull.y *= GROUND_PULL_DOWN;
	const bool WalksAlong = (Pull.x < 0.0f && m_Direction < 0) || (Pull.x > 0.0f && m_Direction > 0);
	Pull.x *= WalksAlong ? GROUND_PULL_ALONG : GROUND_PULL_OTHERWISE;

	const vec2 Pulled = m_Vel + Pull;
	// A pull that would end too fast is dropped whole, not cut to the limit: with a drag speed of
	// 15, going from 14 to 17 is refused. Going from 20 to 18 is accepted, since it slows the
	// character.
	if(length(Pulled) < Tuning().HookDragSpeed() || length(Pulled) < length(m_Vel))
		m_Vel = Pulled;
}

void CCharacterCore::TouchOthers()
{
	for(int i = 0; i < MAX_CLIENTS; i++)
	{
		CCharacterCore *pOther = OtherCharacter(i);
		// Two characters on the same spot have no direction between them, and the division below
		// would be by zero.
		if(!pOther || pOther->m_Pos == m_Pos)
			continue;

		const float Distance = distance(m_Pos, pOther->m_Pos);
		const vec2 Away = (m_Pos - pOther->m_Pos) / Distance;
		// Changes only this character's velocity; the other one is pushed in its own Tick.
		if(Distance < TOUCH_DISTANCE)
			PushAway(Away, Distance);
		// The id alone decides here, without a look at the hook's state, so PutHookAway has to
		// clear it.
		if(i == m_HookedPlayer && Distance > PLAYER_PULL_DISTANCE)
			PullHooked(pOther, Away, Distance);
	}
}

void CCharacterCore::PushAway(vec2 Away, float Distance)
{
	// 1 when running straight into the other, 0 when running straight away.
	float Approach = 0.5f;
	// Close to standstill there is no usable direction, and the middle value stays.
	if(length(m_Vel) > STANDSTILL_SPEED)
		Approach = 1.0f - (dot(normalize(m_Vel), Away) + 1.0f) / 2.0f;

	m_Vel += Away * (PUSH_TO_DISTANCE - Distance) * Approach * PUSH_STRENGTH;
	m_Vel *= PUSH_DAMPING;
}

void CCharacterCore::PullHooked(CCharacterCore *pOther, vec2 Away, float Distance)
{
	// The pull grows with the distance: at half the hook's length it is half the drag
	// acceleration. The hooked character gets six times the share of the one who hooks.
	const float Accel = Tuning().HookDragAccel() * (Distance / Tuning().HookLength());
	const float Limit = Tuning().HookDragSpeed();
	// The limit holds for each axis by itself, not for the length of the velocity.
	const auto Accelerate = [Limit](vec2 &Vel, vec2 Change) {
		Vel = vec2(SaturatedAdd(-Limit, Limit, Vel.x, Change.x), SaturatedAdd(-Limit, Limit, Vel.y, Change.y));
	};
	Accelerate(pOther->m_Vel, Away * Accel * PLAYER_PULL_ON_OTHER);
	Accelerate(m_Vel, Away * -Accel * PLAYER_PULL_ON_SELF);
}

void CCharacterCore::Move()
{
	// Velocities are per tick, while the ramp's tuning is per second.
	const float Ramp = VelocityRamp(length(m_Vel) * SERVER_TICK_SPEED, Tuning().VelrampStart(), Tuning().VelrampRange(),
		Tuning().VelrampCurvature());

	vec2 Destination = m_Pos;
	m_Vel.x *= Ramp;
	m_pCollision->MoveBox(&Destination, &m_Vel, vec2(SIZE, SIZE), 0.0f);
	// The ramp shortens only the way covered in this tick. Undoing it keeps the stored speed from
	// shrinking tick after tick, and a speed that a wall set to 0 stays 0.
	m_Vel.x *= 1.0f / Ramp;

	m_Pos = Tuning().PlayerCollision() != 0.0f ? StopAtOthers(Destination) : Destination;
}

// The first point of the way that touches another character. One that touches from the start may go all the way, or
// it could never get free.
vec2 CCharacterCore::StopAtOthers(vec2 Destination) const
{
	// Testing the destination alone would let a fast character pass through another.
	const CLineWalk Walk(m_Pos, Destination);
	for(int Step = 0; Step < Walk.NumPoints(); Step++)
	{
		const vec2 Point = Walk.Point(Step);
		for(int i = 0; i < MAX_CLIENTS; i++)
		{
			const CCharacterCore *pOther = OtherCharacter(i);
			if(pOther && pOther->m_Pos != Point && distance(Point, pOther->m_Pos) < TOUCH_DISTANCE)
				return Step > 0 ? Point : Destination;
		}
	}
	return Destination;
}

void CCharacterCore::Write(CNetObj_CharacterCore *pRecord) const
{
	// Positions are rounded to whole units, velocities and the hook's direction to steps of 1 /
	// NET_CORE_SCALE.
	pRecord->m_X = round_to_int(m_Pos.x);
	pRecord->m_Y = round_to_int(m_Pos.y);
	pRecord->m_VelX = round_to_int(m_Vel.x * NET_CORE_SCALE);
	pRecord->m_VelY = round_to_int(m_Vel.y * NET_CORE_SCALE);
	pRecord->m_Angle = m_Angle;
	pRecord->m_Direction = m_Direction;
	pRecord->m_Jumped = m_Jumped;
	pRecord->m_HookedPlayer = m_HookedPlayer;
	pRecord->m_HookState = m_HookState;
	pRecord->m_HookTick = m_HookTick;
	pRecord->m_HookX = round_to_int(m_HookPos.x);
	pRecord->m_HookY = round_to_int(m_HookPos.y);
	pRecord->m_HookDx = round_to_int(m_HookDir.x * NET_CORE_SCALE);
	pRecord->m_HookDy = round_to_int(m_HookDir.y * NET_CORE_SCALE);
}

void CCharacterCore::Read(const CNetObj_CharacterCore *pRecord)
{
	// The input and the triggered events are not in the record and keep their values.
	m_Pos = ToVector(pRecord->m_X, pRecord->m_Y);
	m_Vel = ToVector(pRecord->m_VelX, pRecord->m_VelY) / NET_CORE_SCALE;
	m_Angle = pRecord->m_Angle;
	m_Direction = pRecord->m_Direction;
	m_Jumped = pRecord->m_Jumped;
	m_HookedPlayer = pRecord->m_HookedPlayer;
	m_HookState = pRecord->m_HookState;
	m_HookTick = pRecord->m_HookTick;
	m_HookPos = ToVector(pRecord->m_HookX, pRecord->m_HookY);
	m_HookDir = ToVector(pRecord->m_HookDx, pRecord->m_HookDy) / NET_CORE_SCALE;
}

void CCharacterCore::Quantize()
{
	// Leaves exactly the state that a reader of the record would get, so a simulation continued
	// here and one continued there start from equal values. A position of 10.6, for example,
	// becomes 11.
	CNetObj_CharacterCore Record;
	Write(&Record);
	Read(&Record);
}
