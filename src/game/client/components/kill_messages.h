#pragma once

#include "game/client/component.h"

class CKillMessages : public CComponent
{
};
