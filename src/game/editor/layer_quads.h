// Free-form textured quadrilaterals, each with four corners and a pivot, corner colours, texture coordinates and
// optional position and colour envelopes.
#pragma once

#include "game/editor/editor_map.h"

class CLayerQuads : public CLayer
{
public:
	explicit CLayerQuads(CEditor *pEditor);

	// A white 64 x 64 square at the origin; marks the map as modified.
	CQuad *NewQuad();

	void BrushSelecting(CUIRect Rect) override;
	int BrushGrab(CLayerGroup *pBrush, CUIRect Rect) override;
	void BrushPlace(CLayer *pBrush, float x, float y) override;
	void BrushRotate(float Amount) override;
	void Render() override;
	int RenderProperties(CUIRect *pToolbox) override;
	void ModifyImageIndex(FIndexModifyFunction pfnFunc) override;
	void ModifyEnvelopeIndex(FIndexModifyFunction pfnFunc) override;
	void GetSize(float *pWidth, float *pHeight) const override;

	int m_Image = -1;
	array<CQuad> m_Quads;
};

// Rotates a point about a centre by an angle in radians.
void Rotate(const vec2 *pCenter, vec2 *pPoint, float Rotation);
