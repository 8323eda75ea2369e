// Immediate-mode drawing: a mapping from the caller's units to the window, textures by id, and batches
// of quads and lines. Every Begin needs its End before the next Begin or TextureSet; misuse is a fatal
// assertion. Main thread only.
#pragma once

#include "engine/kernel.h"

// A picture in memory: rows from top to bottom without padding, 8 bits per channel.
struct CImageInfo
{
	enum
	{
		FORMAT_AUTO = -1, // only as LoadTexture's store format: whatever the file has
		FORMAT_RGB,
		FORMAT_RGBA,
		FORMAT_ALPHA,
	};

	int m_Width = 0;
	int m_Height = 0;
	int m_Format = FORMAT_RGB;
	unsigned char *m_pData = nullptr;

	static constexpr int BytesPerPixel(int Format)
	{
		if(Format == FORMAT_ALPHA)
			return 1;
		return Format == FORMAT_RGB ? 3 : 4;
	}
};

struct CVideoMode
{
	int m_Width = 0;
	int m_Height = 0;
	int m_Red = 0; // bits per channel
	int m_Green = 0;
	int m_Blue = 0;
};

class IGraphics : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "graphics";

	static constexpr int NO_TEXTURE = -1;
	static constexpr int TEXLOAD_FULL_QUALITY = 1; // never halved, whatever gfx_texture_quality says

	struct CQuadItem
	{
		float m_X, m_Y, m_Width, m_Height;
	};

	// The corners run top-left, top-right, bottom-left, bottom-right.
	struct CFreeformItem
	{
		float m_X0, m_Y0, m_X1, m_Y1, m_X2, m_Y2, m_X3, m_Y3;
	};

	struct CLineItem
	{
		float m_X0, m_Y0, m_X1, m_Y1;
	};

	// Corners 0..3 run clockwise from the top left for a CQuadItem, and in a CFreeformItem's own order.
	struct CColorVertex
	{
		int m_Index;
		float m_R, m_G, m_B, m_A;
	};

	// The window's size in pixels; -1 until it is open.
	int m_ScreenWidth = -1;
	int m_ScreenHeight = -1;

	float ScreenAspect() const { return static_cast<float>(m_ScreenWidth) / static_cast<float>(m_ScreenHeight); }

	virtual void Clear(float r, float g, float b) = 0;

	// In window pixels, y from the top.
	virtual void ClipEnable(int x, int y, int w, int h) = 0;
	virtual void ClipDisable() = 0;

	virtual void MapScreen(float TopLeftX, float TopLeftY, float BottomRightX, float BottomRightY) = 0;
	virtual void GetScreen(float *pTopLeftX, float *pTopLeftY, float *pBottomRightX, float *pBottomRightY) = 0;

	// Maps a screen of the window's shape with its origin at the top left, and returns its width.
	float MapScreenToHeight(float Height)
	{
		const float Width = Height * ScreenAspect();
		MapScreen(0.0f, 0.0f, Width, Height);
		return Width;
	}

	virtual void BlendNone() = 0;
	virtual void BlendNormal() = 0;
	virtual void BlendAdditive() = 0;

	// Bytes of all loaded textures, mipmaps included.
	virtual int MemoryUsage() const = 0;

	// Reads an 8-bit RGB or RGBA file. The caller frees pImg->m_pData with mem_free.
	virtual bool LoadPNG(CImageInfo *pImg, const char *pFilename, int StorageType) = 0;

	// Ignores the null texture and any id that is not loaded. Always returns 0.
	virtual int UnloadTexture(int Index) = 0;

	// What cannot be loaded yields the null texture, four coloured squares, so the result is always drawable.
	virtual int LoadTextureRaw(int Width, int Height, int Format, const void *pData, int StoreFormat, int Flags) = 0;
	// Like LoadTextureRaw, but a name too short to be a file yields NO_TEXTURE.
	virtual int LoadTexture(const char *pFilename, int StorageType, int StoreFormat, int Flags) = 0;
	virtual void TextureSet(int TextureID) = 0;

	// Makes a texture of a picture, in the picture's own format.
	int LoadImage(const CImageInfo &Image)
	{
		return LoadTextureRaw(Image.m_Width, Image.m_Height, Image.m_Format, Image.m_pData, Image.m_Format, 0);
	}

	// Resets the colour to white.
	virtual void LinesBegin() = 0;
	virtual void LinesEnd() = 0;
	virtual void LinesDraw(const CLineItem *pArray, int Num) = 0;

	// Resets the colour to white, the subset to the whole texture and the rotation to 0.
	virtual void QuadsBegin() = 0;
	virtual void QuadsEnd() = 0;
	// Radians, clockwise on the screen, about each quad's centre. Freeform quads are not rotated.
	virtual void QuadsSetRotation(float Angle) = 0;
	virtual void QuadsSetSubset(float TopLeftU, float TopLeftV, float BottomRightU, float BottomRightV) = 0;
	virtual void QuadsSetSubsetFree(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) = 0;
	// Takes each item's position as its centre, and leaves the items rewritten to their top-left corners.
	virtual void QuadsDraw(CQuadItem *pArray, int Num) = 0;
	virtual void QuadsDrawTL(const CQuadItem *pArray, int Num) = 0;
	virtual void QuadsDrawFreeform(const CFreeformItem *pArray, int Num) = 0;
	// A batch of its own, taking the current texture as a 16 x 16 grid of characters.
	virtual void QuadsText(float x, float y, float Size, float r, float g, float b, float a, const char *pText) = 0;

	virtual void SetColorVertex(const CColorVertex *pArray, int Num) = 0;
	virtual void SetColor(float r, float g, float b, float a) = 0;

	// Shorthands for one item of an open batch.
	void DrawQuad(float CenterX, float CenterY, float Width, float Height)
	{
		CQuadItem Item = {CenterX, CenterY, Width, Height};
		QuadsDraw(&Item, 1);
	}

	void DrawQuadTL(float x, float y, float Width, float Height)
	{
		const CQuadItem Item = {x, y, Width, Height};
		QuadsDrawTL(&Item, 1);
	}

	void DrawLine(float x0, float y0, float x1, float y1)
	{
		const CLineItem Item = {x0, y0, x1, y1};
		LinesDraw(&Item, 1);
	}

	// Has the next Swap write "screenshots/<name>_<time>.png". The name may be null.
	virtual void TakeScreenshot(const char *pFilename) = 0;
	// Returns how many full-screen modes it wrote.
	virtual int GetVideoModes(CVideoMode *pModes, int MaxModes) = 0;
	virtual void Swap() = 0;
};

class IEngineGraphics : public IGraphics
{
public:
	static constexpr const char *INTERFACE_NAME = "enginegraphics";

	// Starts SDL and opens the window; 0 on success.
	virtual int Init() = 0;
	virtual void Shutdown() = 0;

	virtual void Minimize() = 0;
	virtual void Maximize() = 0;

	// Whether the window has the input focus.
	virtual bool WindowActive() = 0;
	// Whether the window is visible rather than iconified.
	virtual bool WindowOpen() = 0;
};

std::unique_ptr<IEngineGraphics> CreateEngineGraphics();
