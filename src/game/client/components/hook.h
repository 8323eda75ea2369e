// Draws a grappling hook, for the players and for the ghosts.
#pragma once

#include "base/vector.h"

class CRenderTools;

// The head at HookPos, and the chain from there to the character.
void DrawHook(CRenderTools *pRenderTools, vec2 HookPos, vec2 CharacterPos, float Alpha);
