// Draws what is in the world besides the characters: projectiles, pickups, rifle beams and flags.
#pragma once

#include "game/client/component.h"

class CItems : public CComponent
{
public:
	void OnReset() override { m_NumExtraProjectiles = 0; }
	void OnRender() override;

	// A projectile that the server announces ahead of its snapshots. It is drawn until they have caught up.
	void AddExtraProjectile(const CNetObj_Projectile *pProj);

private:
	static constexpr int MAX_EXTRA_PROJECTILES = 32;

	void RenderProjectile(const CNetObj_Projectile &Projectile, int ItemID) const;
	void RenderExtraProjectiles();
	void RenderPickup(const CNetObj_Pickup &Prev, const CNetObj_Pickup &Current) const;
	void RenderLaser(const CNetObj_Laser &Laser) const;
	void RenderFlag(const CNetObj_Flag &Prev, const CNetObj_Flag &Current) const;
	vec2 FlagPosition(const CNetObj_Flag &Prev, const CNetObj_Flag &Current) const;

	CNetObj_Projectile m_aExtraProjectiles[MAX_EXTRA_PROJECTILES];
	int m_NumExtraProjectiles = 0;
};
