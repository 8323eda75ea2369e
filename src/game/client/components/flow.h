#pragma once

#include "game/client/component.h"

class CFlow : public CComponent
{
};
