/*
 * Links the particles by index inside one array: a free list, and a doubly linked list for each
 * group. Add moves a slot from the free list to the head of a group, and Update moves and ages the
 * particles and returns expired ones through Free. Drawing is separate: the render components walk
 * the same lists through RenderGroup.
 */
#include "game/client/components/particles.h"

#include "base/clock.h"
#include "game/tables/content.h"

void CParticles::Clear()
{
	for(int i = 0; i < MAX_PARTICLES; i++)
		m_aParticles[i].m_NextPart = i + 1 < MAX_PARTICLES ? i + 1 : NONE;
	m_FirstFree = 0;
	std::ranges::fill(m_aFirstPart, NONE);
}

void CParticles::Add(int Group, const CParticle *pPart)
{
	if(m_pClient->PlaybackSpeed() == 0.0f || m_FirstFree == NONE)
		return;
	// The free list is linked forwards only, so its next index has to be read before the copy
	// below overwrites it.
	const int Index = std::exchange(m_FirstFree, m_aParticles[m_FirstFree].m_NextPart);
	CParticle &Part = m_aParticles[Index];
	Part = *pPart;
	// The copy also brought the caller's life and links, so the pool sets its own afterwards.
	Part.m_Life = 0.0f;
	Part.m_PrevPart = NONE;
	Part.m_NextPart = std::exchange(m_aFirstPart[Group], Index);
	if(Part.m_NextPart != NONE)
		m_aParticles[Part.m_NextPart].m_PrevPart = Index;
}

void CParticles::Free(int Group, int Index)
{
	CParticle &Part = m_aParticles[Index];
	if(Part.m_PrevPart != NONE)
		m_aParticles[Part.m_PrevPart].m_NextPart = Part.m_NextPart;
	else
		m_aFirstPart[Group] = Part.m_NextPart;
	if(Part.m_NextPart != NONE)
		m_aParticles[Part.m_NextPart].m_PrevPart = Part.m_PrevPart;
	Part.m_NextPart = std::exchange(m_FirstFree, Index);
}

void CParticles::OnRender()
{
	const int64_t Now = time_get();
	// The clock is read even without a world, so that the time spent without one does not arrive
	// later as one huge step.
	const float Seconds = static_cast<float>(Now - std::exchange(m_LastTime, Now)) / time_freq();
	if(m_pClient->HasWorld())
		Update(Seconds * m_pClient->PlaybackSpeed());
}

// Friction works in fixed steps, so that it does not depend on the frame rate.
int CParticles::TakeFrictionSteps(float TimePassed)
{
	constexpr float STEP = 0.05f;
	constexpr float LONGEST_BACKLOG = 2.0f;
	m_FrictionFraction += TimePassed;
	// A longer backlog is dropped whole rather than worked off, which bounds the loop in Move.
	if(m_FrictionFraction > LONGEST_BACKLOG)
		m_FrictionFraction = 0.0f;
	// A backlog of 0.12 seconds gives 2 steps and leaves 0.02 for the next frame.
	const float Steps = std::floor(m_FrictionFraction / STEP);
	m_FrictionFraction -= Steps * STEP;
	return static_cast<int>(Steps);
}

void CParticles::Move(CParticle &Part, float TimePassed, int FrictionSteps) const
{
	Part.m_Vel.y += Part.m_Gravity * TimePassed;
	for(int i = 0; i < FrictionSteps; i++)
		Part.m_Vel *= Part.m_Friction;

	vec2 Step = Part.m_Vel * TimePassed;
	const float Elasticity = 0.1f + 0.9f * random_fraction();
	Collision()->MovePoint(&Part.m_Pos, &Step, Elasticity, nullptr);
	// MovePoint works on a distance and may change it in a bounce, so the velocity is taken back
	// from it. Update lets no TimePassed of 0 through to this division.
	Part.m_Vel = Step / TimePassed;
	Part.m_Life += TimePassed;
	Part.m_Rot += Part.m_Rotspeed * TimePassed;
}

void CParticles::Update(float TimePassed)
{
	if(TimePassed <= 0.0f)
		return;
	const int FrictionSteps = TakeFrictionSteps(TimePassed);
	for(int Group = 0; Group < NUM_GROUPS; Group++)
	{
		for(int Index = m_aFirstPart[Group], Next; Index != NONE; Index = Next)
		{
			CParticle &Part = m_aParticles[Index];
			// Read first, because Free reuses m_NextPart for the free list.
			Next = Part.m_NextPart;
			Move(Part, TimePassed, FrictionSteps);
			if(Part.m_Life > Part.m_LifeSpan)
				Free(Group, Index);
		}
	}
}

void CParticles::RenderGroup(int Group) const
{
	Graphics()->BlendNormal();
	RenderTools()->BeginImage(IMAGE_PARTICLES);
	for(int Index = m_aFirstPart[Group]; Index != NONE; Index = m_aParticles[Index].m_NextPart)
	{
		const CParticle &Part = m_aParticles[Index];
		const float Size = mix(Part.m_StartSize, Part.m_EndSize, Part.m_Life / Part.m_LifeSpan);
		RenderTools()->SelectSprite(Part.m_Spr);
		RenderTools()->SetColor(Part.m_Color);
		Graphics()->QuadsSetRotation(Part.m_Rot);
		Graphics()->DrawQuad(Part.m_Pos.x, Part.m_Pos.y, Size, Size);
	}
	Graphics()->QuadsEnd();
}
