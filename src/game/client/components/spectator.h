#pragma once

#include "game/client/component.h"

class CSpectator : public CComponent
{
};
