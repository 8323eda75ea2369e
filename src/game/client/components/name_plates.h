#pragma once

#include "game/client/component.h"

class CNamePlates : public CComponent
{
};
