// A text renderer without a font that remembers what was written where. Layout and wrapping are the real ones; the
// widths of the characters are rough. It shares the frames of the CFakeGraphics that it is given.
#pragma once

#include "engine/client/text_render_base.h"
#include "support/devices/fake_graphics.h"

// What one TextEx call drew.
struct CDrawnText : CDrawState
{
	std::string m_Text; // as it was passed
	std::string m_Placed; // what of it fitted, with a line feed wherever a new line begins
	CBox m_Bounds; // in the units of m_Screen
	float m_Size = 0;
	vec4 m_Color;
	vec4 m_OutlineColor;
	float m_LineWidth = -1; // where it was to wrap; -1 for nowhere

	// In fractions of the window.
	CBox WindowBounds() const { return m_Screen.Fraction(m_Bounds); }
	// Whether some of it lies in the window and in the clipping rectangle, and it is not wholly transparent.
	bool IsVisible() const;
};

class CFakeTextRender : public CTextRenderBase
{
public:
	explicit CFakeTextRender(CFakeGraphics *pGraphics) : m_pGraphics(pGraphics) {}

	// All of the latest frame's texts in drawing order, visible or not.
	const std::vector<CDrawnText> &Texts() const;

	// These look at visible texts only. Find takes the whole text and returns the one drawn last (on top), or null.
	std::vector<std::string> Shown() const;
	std::vector<CDrawnText> FindAll(const std::string &Text) const;
	const CDrawnText *Find(const std::string &Text) const;
	const CDrawnText *FindContaining(const std::string &Part) const;
	bool Shows(const std::string &Text) const { return Find(Text) != nullptr; }
	bool ShowsContaining(const std::string &Part) const { return FindContaining(Part) != nullptr; }

	std::vector<std::string> m_LoadedFonts;

	int Init() override { return 0; }
	CFont *LoadFont(const char *pFilename) override;
	void DestroyFont(CFont *) override {}
	void SetDefaultFont(CFont *) override {}
	void TextEx(CTextCursor *pCursor, const char *pText, int Length) override;

private:
	CFakeGraphics *m_pGraphics;
	std::vector<CDrawnText> m_Texts;
	int m_Frame = 0;
};
