// The half of IGraphics that needs no OpenGL: the begin/end discipline, turning items into vertices, and
// the table of texture slots. A subclass is handed finished batches and pictures.
#pragma once

#include "engine/graphics.h"

#include <cstdint>
#include <span>

class IStorage;

// Holds the batch, the drawing state and the slot table, while the subclass supplies the four pure
// virtual hooks. Before textures are used, the subclass has to set m_pStorage and call
// LoadNullTexture.
class CGraphicsBase : public IEngineGraphics
{
public:
	// A multiple of both four and two, so a full batch always ends on a whole quad or line.
	static constexpr int MAX_VERTICES = 32768;
	static constexpr int MAX_TEXTURES = 4096;
	// Returned when a picture can't be loaded and bound in place of an invalid ID. UnloadTexture
	// leaves it alone.
	static constexpr int NULL_TEXTURE = 0;

	CGraphicsBase();

	void MapScreen(float TopLeftX, float TopLeftY, float BottomRightX, float BottomRightY) override;
	void GetScreen(float *pTopLeftX, float *pTopLeftY, float *pBottomRightX, float *pBottomRightY) override;

	int MemoryUsage() const override;
	bool LoadPNG(CImageInfo *pImg, const char *pFilename, int StorageType) override;
	int UnloadTexture(int Index) override;
	int LoadTextureRaw(int Width, int Height, int Format, const void *pData, int StoreFormat, int Flags) override;
	int LoadTexture(const char *pFilename, int StorageType, int StoreFormat, int Flags) override;
	void TextureSet(int TextureID) override;

	void LinesBegin() override;
	void LinesEnd() override;
	void LinesDraw(const CLineItem *pArray, int Num) override;

	void QuadsBegin() override;
	void QuadsEnd() override;
	void QuadsSetRotation(float Angle) override;
	void QuadsSetSubset(float TopLeftU, float TopLeftV, float BottomRightU, float BottomRightV) override;
	void QuadsSetSubsetFree(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) override;
	void QuadsDraw(CQuadItem *pArray, int Num) override;
	void QuadsDrawTL(const CQuadItem *pArray, int Num) override;
	void QuadsDrawFreeform(const CFreeformItem *pArray, int Num) override;
	void QuadsText(float x, float y, float Size, float r, float g, float b, float a, const char *pText) override;

	void SetColorVertex(const CColorVertex *pArray, int Num) override;
	void SetColor(float r, float g, float b, float a) override;

protected:
	static constexpr int NUM_CORNERS = 4;
	static constexpr float VERTEX_DEPTH = -5.0f;

	// Which begin/end pair is open. Pairs don't nest: each begin asserts DRAWING_NOTHING.
	enum EDrawing
	{
		DRAWING_NOTHING,
		DRAWING_QUADS,
		DRAWING_LINES,
	};

	struct CTexCoord
	{
		float m_U, m_V;
	};

	struct CColor
	{
		float m_R, m_G, m_B, m_A;
	};

	// Nine floats without padding. The OpenGL subclass passes the size as its stride and points at
	// the members, so a change of layout has to be carried over to DrawVertices.
	struct CVertex
	{
		float m_X, m_Y, m_Z;
		CTexCoord m_TexCoord;
		CColor m_Color;
	};
	static_assert(sizeof(CVertex) == 36);

	// Four vertices to a quad, around its edge; two to a line.
	virtual void DrawVertices(EDrawing Drawing, std::span<const CVertex> Vertices) = 0;

	// Has to copy the pixels before it returns, as the callers release them straight afterwards.
	virtual void CreateTexture(int Slot, int Width, int Height, int Format, const void *pData, int StoreFormat) = 0;
	virtual void DeleteTexture(int Slot) = 0;
	// Gets a slot that is in use, or NO_TEXTURE.
	virtual void BindTexture(int Slot) = 0;

	// Must be the first texture to be loaded.
	void LoadNullTexture();

	// Borrowed, not owned; LoadPNG uses it without a check.
	IStorage *m_pStorage = nullptr;

private:
	static constexpr int NO_SLOT = -1;

	struct CTextureSlot
	{
		bool m_Used = false;
		// Kept so that unloading subtracts exactly what loading added.
		int64_t m_MemorySize = 0;
		// Means something only while the slot is free; NO_SLOT ends the list.
		int m_NextFree = NO_SLOT;
	};

	CVertex *AddVertices(int Count);
	void SetVertex(CVertex *pVertex, int Corner, float x, float y) const;
	void Rotate4(CVertex *pVertices, float CenterX, float CenterY) const;
	void Flush();

	// The range is tested before the table is read, so any int may be passed.
	bool IsLoaded(int Slot) const { return Slot >= 0 && Slot < MAX_TEXTURES && m_aTextures[Slot].m_Used; }
	int AddTexture(int Width, int Height, int Format, const void *pData, int StoreFormat);

	// At 36 bytes each these take 1,179,648 bytes inside the object, too much for many stacks;
	// CreateEngineGraphics puts it on the heap.
	CVertex m_aVertices[MAX_VERTICES];
	int m_NumVertices = 0;
	EDrawing m_Drawing = DRAWING_NOTHING;

	// Indexed by corner, like m_aTexCoords.
	CColor m_aColors[NUM_CORNERS] = {};
	CTexCoord m_aTexCoords[NUM_CORNERS] = {};
	float m_Rotation = 0.0f;

	float m_ScreenX0 = 0.0f;
	float m_ScreenY0 = 0.0f;
	float m_ScreenX1 = 0.0f;
	float m_ScreenY1 = 0.0f;

	CTextureSlot m_aTextures[MAX_TEXTURES];
	// Head of the free list, or NO_SLOT once every slot is in use.
	int m_FirstFreeTexture = 0;
	int64_t m_TextureMemoryUsage = 0;
};
