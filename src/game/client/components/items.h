#pragma once

#include "game/client/component.h"

class CItems : public CComponent
{
public:
	void AddExtraProjectile(const CNetObj_Projectile *) {}
};
