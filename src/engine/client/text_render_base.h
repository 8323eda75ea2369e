// The operations of ITextRender that come down to a cursor and TextEx, and so need no fonts.
#pragma once

#include "base/vector.h"
#include "engine/text_render.h"

class CTextRenderBase : public IEngineTextRender
{
public:
	void SetCursor(CTextCursor *pCursor, float x, float y, float FontSize, int Flags) override;

	void TextColor(float r, float g, float b, float a) override { m_TextColor = vec4(r, g, b, a); }
	void TextOutlineColor(float r, float g, float b, float a) override { m_OutlineColor = vec4(r, g, b, a); }

	void Text(void *pFontSetV, float x, float y, float Size, const char *pText, int MaxWidth) override;
	float TextWidth(void *pFontSetV, float Size, const char *pText, int Length) override;
	int TextLineCount(void *pFontSetV, float Size, const char *pText, float LineWidth) override;

protected:
	vec4 m_TextColor = vec4(1.0f, 1.0f, 1.0f, 1.0f);
	vec4 m_OutlineColor = vec4(0.0f, 0.0f, 0.0f, 0.3f);
};
