#pragma once

#include "game/client/component.h"

class CEffects : public CComponent
{
public:
	void Explosion(vec2) {}
	void PlayerSpawn(vec2) {}
	void HammerHit(vec2) {}
	void PlayerDeath(vec2, int) {}
	void DamageIndicator(vec2, vec2) {}
};
