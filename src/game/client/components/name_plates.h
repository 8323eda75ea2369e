// The other players' names above their heads.
#pragma once

#include "game/client/component.h"

// A name above a character or a ghost, at the size that the player has set.
void DrawNamePlate(ITextRender *pTextRender, const char *pName, vec2 CharacterPos, const vec4 &Color);

// The alpha of a plate that shows only near the aim: nearly Opacity up to 160 units from it, and 0 from 200.
float NamePlateAlpha(vec2 CharacterPos, vec2 TargetPos, float Opacity);

class CNamePlates : public CComponent
{
public:
	void OnRender() override;

private:
	void RenderNameplate(vec2 Pos, const CNetObj_PlayerInfo &Info) const;
	vec3 TextColor(int Team) const;
};
