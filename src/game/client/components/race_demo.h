#pragma once

#include "game/client/component.h"

class CRaceDemo : public CComponent
{
public:
	virtual void OnShutdown() {}
};
