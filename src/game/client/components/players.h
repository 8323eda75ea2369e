#pragma once

#include "game/client/component.h"

class CPlayers : public CComponent
{
};
