#pragma once

#include "game/client/component.h"

class CDamageInd : public CComponent
{
};
