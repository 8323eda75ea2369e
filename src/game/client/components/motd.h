#pragma once

#include "game/client/component.h"

class CMotd : public CComponent
{
};
