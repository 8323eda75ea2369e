// A character's pose: where its body, its feet and its weapon are. A pose is one animation at some time, with any
// number of others added on top.
#pragma once

#include "game/tables/content.h"

// Blends the two keyframes around the time. Leaves the frame as it is when the time lies outside the sequence.
void AnimSeqEval(ANIM_SEQUENCE Sequence, float Time, ANIM_KEYFRAME *pFrame);

class CAnimState
{
public:
	ANIM_KEYFRAME m_Body;
	ANIM_KEYFRAME m_BackFoot;
	ANIM_KEYFRAME m_FrontFoot;
	ANIM_KEYFRAME m_Attach;

	void Set(const ANIMATION &Animation, float Time);
	void Add(const ANIMATION &Animation, float Time, float Amount);

	// Standing still.
	static const CAnimState &GetIdle();
};
