// The immediate-mode interface that the menus, the overlays and the editor are built on. A widget is drawn and has
// its input decided in one call, every frame, and is known by the address of something that its caller owns. The
// interface's screen is 600 units high and as wide as the window's shape makes it.
#pragma once

#include "base/vector.h"

class IGraphics;
class ITextRender;

// Layouts are made by splitting rectangles. Either output of a split may be null, and any output may be the
// rectangle itself. Cuts are multiplied by the interface scale; nothing stops a size from becoming negative.
class CUIRect
{
public:
	float x = 0.0f;
	float y = 0.0f;
	float w = 0.0f;
	float h = 0.0f;

	static float Scale();

	void HSplitMid(CUIRect *pTop, CUIRect *pBottom) const;
	void HSplitTop(float Cut, CUIRect *pTop, CUIRect *pBottom) const;
	void HSplitBottom(float Cut, CUIRect *pTop, CUIRect *pBottom) const;
	void VSplitMid(CUIRect *pLeft, CUIRect *pRight) const;
	void VSplitLeft(float Cut, CUIRect *pLeft, CUIRect *pRight) const;
	void VSplitRight(float Cut, CUIRect *pLeft, CUIRect *pRight) const;

	void Margin(float Cut, CUIRect *pInner) const;
	void VMargin(float Cut, CUIRect *pInner) const; // left and right
	void HMargin(float Cut, CUIRect *pInner) const; // top and bottom

	// The same splits for the common case: these take a strip off one side of this rectangle and return the strip.
	CUIRect CutTop(float Cut);
	CUIRect CutBottom(float Cut);
	CUIRect CutLeft(float Cut);
	CUIRect CutRight(float Cut);

	// The margins as values.
	CUIRect Inset(float Cut) const { return Inset(Cut, Cut); }
	CUIRect Inset(float LeftAndRight, float TopAndBottom) const;

private:
	void SplitRows(float TopHeight, float BottomHeight, CUIRect *pTop, CUIRect *pBottom) const;
	void SplitColumns(float LeftWidth, float RightWidth, CUIRect *pLeft, CUIRect *pRight) const;
};

enum
{
	ALIGN_LEFT = -1,
	ALIGN_CENTER = 0,
	ALIGN_RIGHT = 1,
};

// The hot item is the widget under the mouse; the active item is the one being pressed or dragged.
class CUI
{
public:
	static constexpr float SCREEN_HEIGHT = 600.0f;

	// Button n is bit n of the mask given to Update.
	enum
	{
		BUTTON_LEFT,
		BUTTON_RIGHT,
		BUTTON_MIDDLE,
	};

	enum
	{
		CLICK_NONE,
		CLICK_LEFT,
		CLICK_RIGHT,
	};

	void SetGraphics(IGraphics *pGraphics, ITextRender *pTextRender);
	IGraphics *Graphics() const { return m_pGraphics; }
	ITextRender *TextRender() const { return m_pTextRender; }

	// Once per frame, before any widget.
	void Update(float MouseX, float MouseY, float MouseWorldX, float MouseWorldY, int Buttons);

	float MouseX() const { return m_MouseX; }
	float MouseY() const { return m_MouseY; }
	float MouseWorldX() const { return m_MouseWorldX; }
	float MouseWorldY() const { return m_MouseWorldY; }
	bool MouseButton(int Button) const { return m_MouseButtons >> Button & 1; }
	// Went down in this frame.
	bool MouseButtonClicked(int Button) const { return (m_MouseButtons & ~m_LastMouseButtons) >> Button & 1; }
	// The edges count as inside.
	bool MouseInside(const CUIRect &Rect) const;

	// Takes effect with the next frame, in which the last widget that asked is hot.
	void SetHotItem(const void *pID) { m_pBecomingHotItem = pID; }
	void SetActiveItem(const void *pID);
	void ClearLastActiveItem() { m_pLastActiveItem = nullptr; }
	const void *HotItem() const { return m_pHotItem; }
	const void *BecomingHotItem() const { return m_pBecomingHotItem; }
	const void *ActiveItem() const { return m_pActiveItem; }
	const void *LastActiveItem() const { return m_pLastActiveItem; }

	const CUIRect &Screen();
	// Maps the graphics to Screen() and returns it.
	const CUIRect &MapScreen();

	static float Scale() { return CUIRect::Scale(); }
	static void SetScale(float Scale);
	// Labels and edit boxes draw a text of this size this much higher than where they place it.
	static float TextRise(float Size) { return Size / 10; }

	void ClipEnable(const CUIRect &Rect);
	void ClipDisable();

	// The behaviour of every clickable widget: a CLICK_ value when a button pressed on it is released on it. A
	// negative Checked disables the widget. The text is not used.
	int DoButtonLogic(const void *pID, const char *pText, int Checked, const CUIRect &Rect);
	// The same for a widget that is active for as long as the left button is held. True in the frame that grabs it.
	bool DoDragLogic(const void *pID, bool MouseIsOver);
	// Multiplies a widget's colour: fainter while it is pressed, stronger under the mouse.
	vec4 ButtonColorMul(const void *pID) const;

	// Wraps at MaxWidth, unless that is -1.
	void DoLabel(const CUIRect &Rect, const char *pText, float Size, int Align, int MaxWidth = -1);
	void DoLabelScaled(const CUIRect &Rect, const char *pText, float Size, int Align, int MaxWidth = -1);

private:
	IGraphics *m_pGraphics = nullptr;
	ITextRender *m_pTextRender = nullptr;

	const void *m_pHotItem = nullptr;
	const void *m_pActiveItem = nullptr;
	const void *m_pLastActiveItem = nullptr;
	const void *m_pBecomingHotItem = nullptr;

	float m_MouseX = 0.0f;
	float m_MouseY = 0.0f;
	float m_MouseWorldX = 0.0f;
	float m_MouseWorldY = 0.0f;
	int m_MouseButtons = 0;
	int m_LastMouseButtons = 0;
	int m_ButtonUsed = BUTTON_LEFT; // the one that made a button widget active

	CUIRect m_Screen = {0.0f, 0.0f, 848.0f, 480.0f};
};
