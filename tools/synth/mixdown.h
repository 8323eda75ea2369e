// Turns a recipe into the finished sound: shapes and mixes the layers, puts them in a room and sets the level.
#pragma once

#include "recipe.h"

// The result stays below full scale, has no offset, and starts and ends in silence.
CSignal MixDown(const CRecipe &Recipe);
