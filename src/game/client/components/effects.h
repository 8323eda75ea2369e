// The recipes of the visual effects: each makes its particles, with some random variety, and plays its sound.
#pragma once

#include "game/client/component.h"

struct CParticle;

class CEffects : public CComponent
{
public:
	// One of the three splats, for any number.
	static int SplatSprite(unsigned Number);

	// Decides whether the trails grow in this frame.
	void OnRender() override;

	// To be called in every frame. They add at most 100 particles a second, whatever the frame rate.
	void BulletTrail(vec2 Pos);
	void SmokeTrail(vec2 Pos, vec2 Vel);
	void SkidTrail(vec2 Pos, vec2 Vel);
	void PowerupShine(vec2 Pos, vec2 Size);

	void AirJump(vec2 Pos);
	void HammerHit(vec2 Pos);
	void PlayerSpawn(vec2 Pos);
	void Explosion(vec2 Pos);
	// The client id may be anything.
	void PlayerDeath(vec2 Pos, int ClientID);
	void DamageIndicator(vec2 Pos, vec2 Dir);

private:
	// The particle shrinks to nothing over its life.
	void Spawn(int Group, CParticle Part);
	void PlaySound(int SetId, vec2 Pos);
	vec3 BloodColor(int ClientID) const;

	bool m_AddTrails = false;
	int64_t m_LastTrailTime = 0;
};
