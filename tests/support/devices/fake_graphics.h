// Graphics without a window that remember what was drawn. The batching, its assertions and the texture table are
// the real ones, and so is the reading of PNG files (through the kernel's storage). The window is 800 x 600.
#pragma once

#include "base/vector.h"
#include "engine/client/graphics.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// An upright rectangle.
struct CBox
{
	vec2 m_Min;
	vec2 m_Max;

	vec2 Center() const { return (m_Min + m_Max) / 2.0f; }
	vec2 Size() const { return m_Max - m_Min; }
	bool Contains(vec2 Point) const
	{
		return Point.x >= m_Min.x && Point.x <= m_Max.x && Point.y >= m_Min.y && Point.y <= m_Max.y;
	}
	// Where a point lies in the box: (0, 0) at the top left, (1, 1) at the bottom right.
	vec2 Fraction(vec2 Point) const { return {(Point.x - m_Min.x) / Size().x, (Point.y - m_Min.y) / Size().y}; }
	CBox Fraction(const CBox &Box) const { return {Fraction(Box.m_Min), Fraction(Box.m_Max)}; }
};

enum class EBlend
{
	NONE,
	NORMAL,
	ADDITIVE,
};

struct CDrawState
{
	int m_Texture = IGraphics::NO_TEXTURE;
	EBlend m_Blend = EBlend::NORMAL;
	CBox m_Screen; // the mapping
	std::optional<CBox> m_Clip; // in fractions of the window
};

// The corners run around the edge, from the one that is top left before any rotation.
struct CDrawnQuad : CDrawState
{
	vec2 m_aPositions[4];
	vec2 m_aTexCoords[4];
	vec4 m_aColors[4];

	CBox Bounds() const;
	CBox WindowBounds() const { return m_Screen.Fraction(Bounds()); }
	// The part of the texture that is shown.
	CBox Subset() const;
	vec4 Color() const { return m_aColors[0]; }
};

struct CDrawnLine : CDrawState
{
	vec2 m_From;
	vec2 m_To;
	vec4 m_Color;
};

struct CFakeTexture
{
	std::string m_Filename; // empty for one loaded from memory
	int m_Width = 0;
	int m_Height = 0;
	int m_Format = 0;
	std::vector<unsigned char> m_Pixels; // only with m_KeepPixels
};

class CFakeGraphics : public CGraphicsBase
{
public:
	explicit CFakeGraphics(int Width = 800, int Height = 600);

	// For the test to set.
	bool m_Record = true; // off: batches are built and thrown away, without allocating
	bool m_ReadTextureFiles = true; // off: LoadTexture succeeds for any name at once, with one pixel
	bool m_KeepPixels = false;
	bool m_Active = true;
	bool m_Open = true;
	int m_InitResult = 0;
	std::vector<CVideoMode> m_VideoModes = {{1920, 1080, 8, 8, 8}, {1024, 768, 8, 8, 8}, {800, 600, 8, 8, 8}};

	// What the latest frame drew. A frame ends with Swap or EndFrame, and stays readable until the next one draws.
	const std::vector<CDrawnQuad> &Quads() const { return m_Quads; }
	const std::vector<CDrawnLine> &Lines() const { return m_Lines; }
	std::vector<CDrawnQuad> QuadsWith(int Texture) const;
	std::vector<CDrawnQuad> QuadsWith(const std::string &Filename) const;
	// The strings that went through QuadsText.
	const std::vector<std::string> &DebugTexts() const { return m_DebugTexts; }
	const std::optional<vec4> &ClearColor() const { return m_ClearColor; }
	void EndFrame();
	// The number of the latest frame, as the lists above describe it.
	int Frame() const { return m_Frame; }
	// Starts a new frame if the last one has ended. Every drawing operation does this by itself.
	void TouchFrame();

	const CDrawState &State() const { return m_State; }

	// By id, without the null texture.
	const std::map<int, CFakeTexture> &Textures() const { return m_Textures; }
	int NumTextures() const { return static_cast<int>(m_Textures.size()); }

	int m_NumSwaps = 0;
	int m_NumShutdowns = 0;
	std::vector<std::string> m_Screenshots; // the names asked for; empty for the default

	void Clear(float r, float g, float b) override;
	void ClipEnable(int x, int y, int w, int h) override;
	void ClipDisable() override { m_State.m_Clip.reset(); }
	void MapScreen(float TopLeftX, float TopLeftY, float BottomRightX, float BottomRightY) override;
	void BlendNone() override { m_State.m_Blend = EBlend::NONE; }
	void BlendNormal() override { m_State.m_Blend = EBlend::NORMAL; }
	void BlendAdditive() override { m_State.m_Blend = EBlend::ADDITIVE; }

	bool LoadPNG(CImageInfo *pImg, const char *pFilename, int StorageType) override;
	int LoadTexture(const char *pFilename, int StorageType, int StoreFormat, int Flags) override;
	void QuadsText(float x, float y, float Size, float r, float g, float b, float a, const char *pText) override;

	void TakeScreenshot(const char *pFilename) override { m_Screenshots.push_back(pFilename ? pFilename : ""); }
	int GetVideoModes(CVideoMode *pModes, int MaxModes) override;
	void Swap() override;

	int Init() override { return m_InitResult; }
	void Shutdown() override { m_NumShutdowns++; }
	void Minimize() override { m_Open = false; }
	void Maximize() override {}
	bool WindowActive() override { return m_Active; }
	bool WindowOpen() override { return m_Open; }

private:
	void DrawVertices(EDrawing Drawing, std::span<const CVertex> Vertices) override;
	void CreateTexture(int Slot, int Width, int Height, int Format, const void *pData, int StoreFormat) override;
	void DeleteTexture(int Slot) override { m_Textures.erase(Slot); }
	void BindTexture(int Slot) override { m_State.m_Texture = Slot; }

	CDrawState m_State;
	std::map<int, CFakeTexture> m_Textures;

	int m_Frame = 0;
	bool m_FrameEnded = false;
	std::vector<CDrawnQuad> m_Quads;
	std::vector<CDrawnLine> m_Lines;
	std::vector<std::string> m_DebugTexts;
	std::optional<vec4> m_ClearColor;
};
