// Places the centre of the view: on the local character or the followed player, drawn towards the mouse; or, in the
// spectator's free view, on the mouse itself.
#pragma once

#include "game/client/component.h"

class CCamera : public CComponent
{
public:
	// How far from its subject the camera goes at most; the mouse is held back accordingly.
	static constexpr float MAX_OFFSET = 200.0f;

	static float FollowFactor();

	void OnRender() override;

	vec2 m_Center;

private:
	enum EType
	{
		CAMTYPE_UNDEFINED = -1,
		CAMTYPE_FREE,
		CAMTYPE_FOLLOW,
	};

	vec2 OffsetTowardsMouse() const;

	EType m_CamType = CAMTYPE_UNDEFINED;
	vec2 m_PrevCenter;
};
