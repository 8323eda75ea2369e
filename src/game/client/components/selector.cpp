/*
 * Turns a held key into one choice: ConHold sets m_Active, OnMouseMove gathers the pointer's
 * movement, and OnRender calls RenderOpen in each open frame, then ApplyChoice once in the first
 * frame after the release.
 */
#include "game/client/components/selector.h"

#include "game/tables/content.h"

void CSelector::ConHold(IConsole::IResult *pResult, void *pUserData)
{
	// Letting go always closes it, even if the player has changed sides in the meantime.
	CSelector *pSelf = static_cast<CSelector *>(pUserData);
	pSelf->m_Active = pResult->GetInteger(0) != 0 && pSelf->MayOpen();
}

void CSelector::OnReset()
{
	m_Active = false;
	// Cleared as well, or the next frame would apply a choice that the reset has ended.
	m_WasActive = false;
}

bool CSelector::OnMouseMove(float x, float y)
{
	if(m_Active)
		m_SelectorMouse += vec2(x, y);
	return m_Active;
}

void CSelector::OnRender()
{
	if(m_Active)
		RenderOpen();
	else if(m_WasActive)
		ApplyChoice();
	m_WasActive = m_Active;
}

void CSelector::RenderPointer(vec2 ScreenCenter, float Size) const
{
	const vec2 Tip = ScreenCenter + m_SelectorMouse;
	RenderTools()->BeginImage(IMAGE_CURSOR);
	Graphics()->DrawQuadTL(Tip.x, Tip.y, Size, Size);
	Graphics()->QuadsEnd();
}
