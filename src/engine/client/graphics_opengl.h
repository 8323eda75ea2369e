// Draws through OpenGL 1.x client vertex arrays, in whatever context is current. The window is the subclass's.
#pragma once

#include "engine/client/graphics.h"

class IConsole;

class CGraphics_OpenGL : public CGraphicsBase
{
public:
	int Init() override;

	void Clear(float r, float g, float b) override;
	void ClipEnable(int x, int y, int w, int h) override;
	void ClipDisable() override;
	void MapScreen(float TopLeftX, float TopLeftY, float BottomRightX, float BottomRightY) override;

	void BlendNone() override;
	void BlendNormal() override;
	void BlendAdditive() override;

protected:
	// Saves what has been drawn since the last swap.
	void ScreenshotDirect(const char *pFilename);

private:
	void DrawVertices(EDrawing Drawing, std::span<const CVertex> Vertices) override;
	void CreateTexture(int Slot, int Width, int Height, int Format, const void *pData, int StoreFormat) override;
	void DeleteTexture(int Slot) override;
	void BindTexture(int Slot) override;

	IConsole *m_pConsole = nullptr;
	unsigned m_aTextureNames[MAX_TEXTURES] = {};
};
