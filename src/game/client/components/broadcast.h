#pragma once

#include "game/client/component.h"

class CBroadcast : public CComponent
{
};
