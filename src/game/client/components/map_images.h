// The textures of the current map's images.
#pragma once

#include "game/client/component.h"

class CMapImages : public CComponent
{
public:
	void OnMapLoad() override;

	// No texture for the image -1, and for those beyond the first MAX_IMAGES.
	int Get(int Image) const { return Image >= 0 && Image < m_Count ? m_aTextures[Image] : IGraphics::NO_TEXTURE; }

private:
	static constexpr int MAX_IMAGES = 64;

	int Load(const CMapImage &Image) const;

	int m_aTextures[MAX_IMAGES] = {};
	int m_Count = 0;
};
