// The things that make a layer's raw sound: air, paper, struck bodies, strings, reeds and throats.
#pragma once

#include "recipe.h"

// Whether the layer's source exists and has been given what it needs: a pitch, and for a voice its vowels.
bool CanPlay(const CLayer &Layer);

// The source's sound over the layer's length, before filters and envelope, at no particular level.
CSignal PlaySource(const CLayer &Layer, CRandom &Random);
