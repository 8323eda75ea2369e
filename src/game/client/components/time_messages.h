#pragma once

#include "game/client/component.h"

class CTimeMessages : public CComponent
{
};
