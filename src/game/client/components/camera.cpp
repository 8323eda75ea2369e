/*
 * Chooses the centre of the view for each frame. In the free view it is the mouse position itself;
 * otherwise it is the subject's position plus an offset that OffsetTowardsMouse derives from the
 * mouse.
 */
#include "game/client/components/camera.h"

#include "engine/shared/config.h"
#include "game/client/components/controls.h"

float CCamera::FollowFactor()
{
	return static_cast<float>(g_Config.m_ClMouseFollowfactor) / 100.0f;
}

vec2 CCamera::OffsetTowardsMouse() const
{
	const vec2 Mouse = m_pClient->m_pControls->m_MousePos;
	// With a dead zone of 300 and a follow factor of 60, a mouse 400 away moves the view by 60.
	// Inside the dead zone it stays put.
	const float BeyondDeadzone = std::max(length(Mouse) - static_cast<float>(g_Config.m_ClMouseDeadzone), 0.0f);
	return normalize_or(Mouse, vec2()) * (BeyondDeadzone * FollowFactor());
}

void CCamera::OnRender()
{
	CControls *pControls = m_pClient->m_pControls;
	const EType Type = Snap().IsFreeView() ? CAMTYPE_FREE : CAMTYPE_FOLLOW;
	if(Type != m_CamType)
	{
		// The mouse position changes its meaning: the free view starts where the camera was.
		if(Type == CAMTYPE_FREE)
			pControls->m_MousePos = m_PrevCenter;
		pControls->ClampMousePos();
		m_CamType = Type;
	}

	if(Type == CAMTYPE_FREE)
		m_Center = pControls->m_MousePos;
	else if(Snap().m_SpecInfo.m_Active)
		m_Center = Snap().m_SpecInfo.m_Position + OffsetTowardsMouse();
	else
		m_Center = m_pClient->m_LocalCharacterPos + OffsetTowardsMouse();
	m_PrevCenter = m_Center;
}
