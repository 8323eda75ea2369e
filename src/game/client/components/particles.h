// Short-lived sprites that fall, slow down and bounce off the map. They live in a fixed pool, threaded into one list
// for each depth at which they are drawn; when the pool is full, new ones are dropped.
#pragma once

#include "game/client/component.h"

struct CParticle
{
	vec2 m_Pos = {};
	vec2 m_Vel = {}; // units a second
	int m_Spr = 0; // of the particles image
	float m_FlowAffected = 1.0f;
	float m_LifeSpan = 0.0f; // seconds
	float m_StartSize = 32.0f;
	float m_EndSize = 32.0f;
	float m_Rot = 0.0f;
	float m_Rotspeed = 0.0f;
	float m_Gravity = 0.0f;
	float m_Friction = 0.0f; // the velocity is multiplied by it 20 times a second
	vec4 m_Color = {1, 1, 1, 1};

	// The pool's own.
	float m_Life = 0.0f;
	int m_PrevPart = -1;
	int m_NextPart = -1;
};

class CParticles : public CComponent
{
public:
	enum
	{
		GROUP_PROJECTILE_TRAIL,
		GROUP_EXPLOSIONS,
		GROUP_GENERAL,
		NUM_GROUPS,
	};

	static constexpr int MAX_PARTICLES = 8192;

	// Draws one group from its own place in the render list.
	template<int GROUP>
	class CRenderGroup : public CComponent
	{
	public:
		explicit CRenderGroup(const CParticles *pParticles) : m_pParticles(pParticles) {}
		void OnRender() override { m_pParticles->RenderGroup(GROUP); }

	private:
		const CParticles *m_pParticles;
	};

	CParticles() { Clear(); }

	void OnReset() override { Clear(); }
	// Only moves the particles.
	void OnRender() override;

	void Add(int Group, const CParticle *pPart);

	CRenderGroup<GROUP_PROJECTILE_TRAIL> m_RenderTrail{this};
	CRenderGroup<GROUP_EXPLOSIONS> m_RenderExplosions{this};
	CRenderGroup<GROUP_GENERAL> m_RenderGeneral{this};

private:
	static constexpr int NONE = -1;

	void Clear();
	void Free(int Group, int Index);
	void Update(float TimePassed);
	int TakeFrictionSteps(float TimePassed);
	void Move(CParticle &Part, float TimePassed, int FrictionSteps) const;
	void RenderGroup(int Group) const;

	CParticle m_aParticles[MAX_PARTICLES];
	int m_FirstFree = NONE;
	int m_aFirstPart[NUM_GROUPS] = {};
	int64_t m_LastTime = 0;
	float m_FrictionFraction = 0.0f; // seconds not yet turned into friction steps
};
