#pragma once

#include "game/client/component.h"

class CMenusKeyBinder : public CComponent
{
};

class CMenus : public CComponent
{
public:
	static inline CMenusKeyBinder m_Binder;
	bool m_MenuActive = false;
	bool m_UseMouseButtons = true;
	void RenderLoading() {}
	void DemolistPopulate() {}
};
