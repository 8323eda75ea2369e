#pragma once

#include "game/client/component.h"

class CHud : public CComponent
{
};
