// Draws and measures UTF-8 text, in the units of the current screen mapping. Glyphs are snapped to the
// window's pixels, so a measurement holds only for the mapping under which it was made. Main thread only.
#pragma once

#include "base/vector.h"
#include "engine/kernel.h"

class CFont;

enum
{
	TEXTFLAG_RENDER = 1, // without it, text is only measured
	TEXTFLAG_STOP_AT_END = 4, // cut the text at the line width instead of wrapping it
};

// Where and how text is laid out. Each TextEx continues from where the last one left the pen.
struct CTextCursor
{
	int m_Flags = 0;
	int m_LineCount = 1;
	int m_CharCount = 0; // characters placed so far
	int m_MaxLines = 0; // 0: no limit

	float m_StartX = 0.0f;
	float m_StartY = 0.0f;
	float m_LineWidth = -1.0f; // -1: no wrapping
	float m_X = 0.0f;
	float m_Y = 0.0f; // moved only by a text that wrapped, not by newline characters alone

	CFont *m_pFont = nullptr; // null: the default font
	float m_FontSize = 0.0f;
};

// The pFontSetV arguments are not used; pass null. A Length of -1 means the whole text.
class ITextRender : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "textrender";

	virtual void SetCursor(CTextCursor *pCursor, float x, float y, float FontSize, int Flags) = 0;

	// Takes a full path, not a storage name. Null on failure. The renderer frees the fonts left at its end.
	virtual CFont *LoadFont(const char *pFilename) = 0;
	virtual void DestroyFont(CFont *pFont) = 0;
	virtual void SetDefaultFont(CFont *pFont) = 0;

	// Drawing opens batches of its own and changes the current texture. Length counts bytes.
	virtual void TextEx(CTextCursor *pCursor, const char *pText, int Length) = 0;

	virtual void TextColor(float r, float g, float b, float a) = 0;
	virtual void TextOutlineColor(float r, float g, float b, float a) = 0;

	// Back to what everyone expects to find: white with a faint dark outline.
	void ResetColors()
	{
		TextColor(1.0f, 1.0f, 1.0f, 1.0f);
		TextOutlineColor(0.0f, 0.0f, 0.0f, 0.3f);
	}

	// Wraps at MaxWidth, unless that is -1.
	virtual void Text(void *pFontSetV, float x, float y, float Size, const char *pText, int MaxWidth) = 0;
	// The width of the text's last line.
	virtual float TextWidth(void *pFontSetV, float Size, const char *pText, int Length) = 0;
	virtual int TextLineCount(void *pFontSetV, float Size, const char *pText, float LineWidth) = 0;

	void SetColor(const vec4 &Color) { TextColor(Color.r, Color.g, Color.b, Color.a); }

	// Short forms for a single line.
	float Width(float Size, const char *pText) { return TextWidth(nullptr, Size, pText, -1); }
	void TextLeft(float Left, float y, float Size, const char *pText) { Text(nullptr, Left, y, Size, pText, -1); }
	void TextCentered(float Center, float y, float Size, const char *pText)
	{
		TextLeft(Center - Width(Size, pText) / 2, y, Size, pText);
	}
	void TextRight(float Right, float y, float Size, const char *pText)
	{
		TextLeft(Right - Width(Size, pText), y, Size, pText);
	}
	// Leaves out what does not fit.
	void TextCut(float Left, float y, float Size, const char *pText, float MaxWidth)
	{
		CTextCursor Cursor;
		SetCursor(&Cursor, Left, y, Size, TEXTFLAG_RENDER | TEXTFLAG_STOP_AT_END);
		Cursor.m_LineWidth = MaxWidth;
		TextEx(&Cursor, pText, -1);
	}

	// A line being typed, with a bar that takes no room before the byte Caret.
	void TextWithCaret(CTextCursor *pCursor, const char *pText, int Caret)
	{
		TextEx(pCursor, pText, Caret);
		CTextCursor Marker = *pCursor;
		TextEx(&Marker, "|", -1);
		TextEx(pCursor, pText + Caret, -1);
	}
};

class IEngineTextRender : public ITextRender
{
public:
	static constexpr const char *INTERFACE_NAME = "enginetextrender";

	// Returns FreeType's error code; 0 on success.
	virtual int Init() = 0;
};

std::unique_ptr<IEngineTextRender> CreateEngineTextRender();
