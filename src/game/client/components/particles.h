#pragma once

#include "game/client/component.h"

class CParticles : public CComponent
{
public:
	CComponent m_RenderTrail, m_RenderExplosions, m_RenderGeneral;
};
