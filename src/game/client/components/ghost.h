#pragma once

#include "game/client/component.h"

class CGhost : public CComponent
{
public:
	virtual void OnShutdown() {}
};
