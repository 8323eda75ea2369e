// How a character carries itself and its weapon, for the players and for the ghosts.
#pragma once

#include "base/vector.h"
#include "game/client/anim_state.h"

class CCollision;

bool IsOnGround(const CCollision &Collision, vec2 Pos);
// Steering against its own motion.
bool IsTurning(int Direction, float VelocityX);

// Standing, walking, braking or in the air. The velocity is in the network's form, and x sets the phase of the walk.
CAnimState MovementPose(bool OnGround, int NetVelocityX, bool Turning, float x);

// The sprite flags for a weapon, which would be upside down when it points left.
int Upright(bool FacesLeft);
// The centre of a weapon that is aimed rather than swung, thrown back by its last shot.
vec2 AimedWeaponPosition(const WEAPONSPEC &Weapon, vec2 CharacterPos, vec2 Aim, float TicksSinceAttack);
