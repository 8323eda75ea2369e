// Draws one half of the map: the layers behind the game layer, or those in front of it. The game layer itself is
// never drawn. The background leaves the screen mapped to the world, for everything that is drawn in between.
#pragma once

#include "game/client/component.h"

class CMapLayers : public CComponent
{
public:
	enum EType
	{
		TYPE_BACKGROUND,
		TYPE_FOREGROUND,
	};

	explicit CMapLayers(EType Type) : m_Type(Type) {}

	void OnRender() override;

private:
	static void EnvelopeEval(float TimeOffset, int Envelope, float *pResult, void *pUser);

	void MapScreenToGroup(const CMapItemGroup &Group) const;
	void ClipToGroup(const CMapItemGroup &Group) const;
	// Notes in PassedGameLayer when it comes by the game layer, which is where the background stops.
	void RenderGroup(int GroupIndex, bool &PassedGameLayer);
	void RenderLayer(const CMapLayer &Layer);
	bool IsDumpRequested() const;
	void DumpTiles(const CMapLayer &Layer, int GroupIndex, int LayerIndex) const;

	EType m_Type;
};
