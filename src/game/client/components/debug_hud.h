#pragma once

#include "game/client/component.h"

class CDebugHud : public CComponent
{
};
