// The air that particles could drift in. Its grid of velocities is never allocated, so the air is still everywhere
// and nothing stirs it. The component is in neither of the game client's lists.
#pragma once

#include "game/client/component.h"

class CFlow : public CComponent
{
public:
	void Update() {}
	void Add(vec2 /*Pos*/, vec2 /*Vel*/, float /*Size*/) {}
	vec2 Get(vec2 /*Pos*/) const { return {}; }
};
