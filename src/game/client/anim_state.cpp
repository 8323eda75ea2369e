/*
 * Turns keyframed animations into poses. Set overwrites all four parts from one animation. Add
 * evaluates another into a scratch pose and sums it in by weight, so a pose starts with Set and is
 * layered from there.
 */
#include "game/client/anim_state.h"

#include "base/math.h"

void AnimSeqEval(ANIM_SEQUENCE Sequence, float Time, ANIM_KEYFRAME *pFrame)
{
	// A single keyframe holds at any time, even outside its own.
	if(Sequence.size() < 2)
	{
		*pFrame = Sequence.empty() ? ANIM_KEYFRAME() : Sequence.front();
		return;
	}
	for(size_t i = 1; i < Sequence.size(); i++)
	{
		const ANIM_KEYFRAME &From = Sequence[i - 1];
		const ANIM_KEYFRAME &To = Sequence[i];
		if(From.m_Time <= Time && Time <= To.m_Time)
		{
			// With keyframes at 0.2 and 0.6, time 0.3 gives a blend of 0.25.
			const float Blend = (Time - From.m_Time) / (To.m_Time - From.m_Time);
			*pFrame = {
				Time, mix(From.m_X, To.m_X, Blend), mix(From.m_Y, To.m_Y, Blend), mix(From.m_Angle, To.m_Angle, Blend)};
			return;
		}
	}
}

void CAnimState::Set(const ANIMATION &Animation, float Time)
{
	AnimSeqEval(Animation.m_Body, Time, &m_Body);
	AnimSeqEval(Animation.m_BackFoot, Time, &m_BackFoot);
	AnimSeqEval(Animation.m_FrontFoot, Time, &m_FrontFoot);
	AnimSeqEval(Animation.m_Attach, Time, &m_Attach);
}

void CAnimState::Add(const ANIMATION &Animation, float Time, float Amount)
{
	CAnimState Other;
	Other.Set(Animation, Time);
	for(const auto pPart :
		{&CAnimState::m_Body, &CAnimState::m_BackFoot, &CAnimState::m_FrontFoot, &CAnimState::m_Attach})
	{
		(this->*pPart).m_X += (Other.*pPart).m_X * Amount;
		(this->*pPart).m_Y += (Other.*pPart).m_Y * Amount;
		(this->*pPart).m_Angle += (Other.*pPart).m_Angle * Amount;
	}
}

const CAnimState &CAnimState::GetIdle()
{
	// Built on the first call, from g_pData as it is then, and shared by later callers.
	static const CAnimState s_Idle = [] {
		CAnimState Pose;
		Pose.Set(g_pData->m_aAnimations[ANIM_BASE], 0.0f);
		Pose.Add(g_pData->m_aAnimations[ANIM_IDLE], 0.0f, 1.0f);
		return Pose;
	}();
	return s_Idle;
}
