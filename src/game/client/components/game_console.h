#pragma once

#include "game/client/component.h"

class CGameConsole : public CComponent
{
public:
	enum
	{
		CONSOLETYPE_LOCAL,
		CONSOLETYPE_REMOTE,
	};
	void PrintLine(int, const char *) {}
};
