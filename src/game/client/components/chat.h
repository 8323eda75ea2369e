#pragma once

#include "game/client/component.h"

class CChat : public CComponent
{
public:
	bool IsActive() const { return false; }
};
