#pragma once

#include "game/client/component.h"

class CEmoticon : public CComponent
{
};
