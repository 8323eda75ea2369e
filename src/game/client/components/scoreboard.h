#pragma once

#include "game/client/component.h"

class CScoreboard : public CComponent
{
public:
	bool Active() const { return false; }
};
