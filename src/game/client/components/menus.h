#pragma once

#include "game/client/component.h"
#include "game/client/components/ghost_list.h"

class CMenusKeyBinder : public CComponent
{
};

class CMenus : public CComponent
{
public:
	static inline CMenusKeyBinder m_Binder;
	bool m_MenuActive = false;
	bool m_UseMouseButtons = true;
	CGhostList m_GhostList;
	void GhostlistPopulate() { m_GhostList.Populate(Storage(), m_pClient->m_pGhost); }
	void RenderLoading() {}
	void DemolistPopulate() {}
};
