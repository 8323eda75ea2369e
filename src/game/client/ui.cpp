/*
 * Decides which widget owns the mouse, and measures and places labels. Update latches the mouse
 * once per frame and turns the widget that last asked to be hot into the hot one. The button and
 * drag logic then promote the hot widget to active on a press and release it when the button goes
 * up. Since these steps share the item pointers across frames, a widget must be called every frame
 * to notice its release.
 */
#include "game/client/ui.h"

#include "base/math.h"
#include "base/str.h"
#include "engine/graphics.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"

void CUI::SetGraphics(IGraphics *pGraphics, ITextRender *pTextRender)
{
	m_pGraphics = pGraphics;
	m_pTextRender = pTextRender;
}

void CUI::Update(float MouseX, float MouseY, float MouseWorldX, float MouseWorldY, int Buttons)
{
	m_MouseX = MouseX;
	m_MouseY = MouseY;
	m_MouseWorldX = MouseWorldX;
	m_MouseWorldY = MouseWorldY;
	m_LastMouseButtons = m_MouseButtons;
	m_MouseButtons = Buttons;
	// While an item is active it stays the hot one too, so dragging across other widgets cannot
	// press them.
	m_pHotItem = m_pActiveItem ? m_pActiveItem : m_pBecomingHotItem;
	m_pBecomingHotItem = nullptr;
}

bool CUI::MouseInside(const CUIRect &Rect) const
{
	return m_MouseX >= Rect.x && m_MouseX <= Rect.x + Rect.w && m_MouseY >= Rect.y && m_MouseY <= Rect.y + Rect.h;
}

void CUI::SetActiveItem(const void *pID)
{
	m_pActiveItem = pID;
	// Clearing the active item keeps the last one, which is how a text field holds the focus after
	// the mouse button is released.
	if(pID)
		m_pLastActiveItem = pID;
}

const CUIRect &CUI::Screen()
{
	m_Screen.w = m_pGraphics->ScreenAspect() * SCREEN_HEIGHT;
	m_Screen.h = SCREEN_HEIGHT;
	return m_Screen;
}

const CUIRect &CUI::MapScreen()
{
	m_pGraphics->MapScreenToHeight(SCREEN_HEIGHT);
	return Screen();
}

void CUI::SetScale(float Scale)
{
	// Stored as a whole percentage with the fraction dropped: 1.256 becomes 125.
	g_Config.m_UiScale = truncate_to_int(Scale * 100.0f);
}

void CUI::ClipEnable(const CUIRect &Rect)
{
	// Converts interface units to window pixels. In a window 1200 pixels high ScaleY is 2, so a y
	// of 50 clips at pixel 100.
	const float ScaleX = static_cast<float>(m_pGraphics->m_ScreenWidth) / Screen().w;
	const float ScaleY = static_cast<float>(m_pGraphics->m_ScreenHeight) / Screen().h;
	m_pGraphics->ClipEnable(truncate_to_int(Rect.x * ScaleX), truncate_to_int(Rect.y * ScaleY),
		truncate_to_int(Rect.w * ScaleX), truncate_to_int(Rect.h * ScaleY));
}

void CUI::ClipDisable()
{
	m_pGraphics->ClipDisable();
}

int CUI::DoButtonLogic(const void *pID, const char *, int Checked, const CUIRect &Rect)
{
	const bool Inside = MouseInside(Rect);
	int Click = CLICK_NONE;
	if(m_pActiveItem == pID)
	{
		if(!MouseButton(m_ButtonUsed))
		{
			// Releasing outside the widget cancels the click. BUTTON_RIGHT is 1, so adding it to
			// CLICK_LEFT gives CLICK_RIGHT.
			if(Inside && Checked >= 0)
				Click = CLICK_LEFT + m_ButtonUsed;
			SetActiveItem(nullptr);
		}
	}
	else if(m_pHotItem == pID && (MouseButton(BUTTON_LEFT) || MouseButton(BUTTON_RIGHT)))
	{
		SetActiveItem(pID);
		m_ButtonUsed = MouseButton(BUTTON_RIGHT) ? BUTTON_RIGHT : BUTTON_LEFT;
	}

	if(Inside)
		SetHotItem(pID);
	return Click;
}

bool CUI::DoDragLogic(const void *pID, bool MouseIsOver)
{
	// Must be read before SetActiveItem below, or the frame of the grab could not be told from
	// later ones.
	const bool Grabbed = m_pActiveItem != pID && m_pHotItem == pID && MouseButton(BUTTON_LEFT);
	if(Grabbed)
		SetActiveItem(pID);
	else if(m_pActiveItem == pID && !MouseButton(BUTTON_LEFT))
		SetActiveItem(nullptr);

	if(MouseIsOver)
		SetHotItem(pID);
	return Grabbed;
}

vec4 CUI::ButtonColorMul(const void *pID) const
{
	constexpr float ACTIVE_ALPHA = 0.5f;
	constexpr float HOT_ALPHA = 1.5f;
	if(m_pActiveItem == pID)
		return {1.0f, 1.0f, 1.0f, ACTIVE_ALPHA};
	return {1.0f, 1.0f, 1.0f, m_pHotItem == pID ? HOT_ALPHA : 1.0f};
}

void CUI::DoLabel(const CUIRect &Rect, const char *pText, float Size, int Align, int MaxWidth)
{
	float x = Rect.x;
	// ALIGN_LEFT is negative, so only centred and right-aligned labels are measured.
	if(Align >= ALIGN_CENTER)
	{
		// An oddity that the layouts have grown around: the wrapping width is also the number of bytes measured.
		const float Width = m_pTextRender->TextWidth(nullptr, Size, pText, std::min(MaxWidth, str_length(pText)));
		x += Align == ALIGN_CENTER ? Rect.w / 2 - Width / 2 : Rect.w - Width;
	}
	m_pTextRender->Text(nullptr, x, Rect.y - TextRise(Size), Size, pText, MaxWidth);
}

void CUI::DoLabelScaled(const CUIRect &Rect, const char *pText, float Size, int Align, int MaxWidth)
{
	DoLabel(Rect, pText, Size * Scale(), Align, MaxWidth);
}
