#pragma once

#include "game/client/component.h"

class CVoting : public CComponent
{
};
