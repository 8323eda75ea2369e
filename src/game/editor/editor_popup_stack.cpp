// The popups: small modal windows kept as a stack. Each is a body function that draws into the popup's box and
// returns non-zero to close. The popups take the mouse from everything behind them, and closing one always removes the
// topmost.
#include "game/editor/editor.h"

#include "engine/console.h"
#include "engine/input.h"
#include "engine/keys.h"

#include <algorithm>

namespace
{
struct CUIPopup
{
	float m_X = 0.0f;
	float m_Y = 0.0f;
	float m_W = 0.0f;
	float m_H = 0.0f;
	void *m_pId = nullptr;
	CEditor::FPopupFunc m_pfnFunc = nullptr;
	int m_IsMenu = 0;
	void *m_pExtra = nullptr;
};
} // namespace

static CUIPopup s_UiPopups[CEditor::MAX_POPUPS];
static int g_UiNumPopups = 0;

static constexpr vec4 FRAME_COLOR = {0.5f, 0.5f, 0.5f, 0.75f};
static constexpr vec4 BODY_COLOR = {0.0f, 0.0f, 0.0f, 0.75f};
static constexpr float FRAME_ROUNDING = 3.0f;
static constexpr float FRAME_WIDTH = 1.0f;
static constexpr float CONTENT_MARGIN = 4.0f;

int CEditor::NumPopups()
{
	return g_UiNumPopups;
}

bool CEditor::IsPopupOpen(FPopupFunc pfnFunc)
{
	return std::any_of(
		s_UiPopups, s_UiPopups + g_UiNumPopups, [&](const CUIPopup &Popup) { return Popup.m_pfnFunc == pfnFunc; });
}

// Closing always takes the topmost popup off the stack, and an empty stack stays empty.
static void CloseTopmostPopup()
{
	g_UiNumPopups = std::max(g_UiNumPopups - 1, 0);
}

// A popup that would stick out to the right or below opens to the left of the point or above it. Its size grows with
// the interface scale, as its contents do.
void CEditor::UiInvokePopupMenu(
	void *pID, int Flags, float x, float y, float w, float h, FPopupFunc pfnFunc, void *pExtra)
{
	Console()->Print(IConsole::LEVEL_DEBUG, "editor", "invoked");
	if(g_UiNumPopups >= MAX_POPUPS)
		return;

	w *= CUI::Scale();
	h *= CUI::Scale();

	const CUIRect &Screen = UI()->Screen();
	CUIPopup &Popup = s_UiPopups[g_UiNumPopups++];
	Popup.m_pId = pID;
	Popup.m_IsMenu = Flags;
	Popup.m_W = w;
	Popup.m_H = h;
	Popup.m_X = x + w > Screen.w ? x - w : x;
	Popup.m_Y = y + h > Screen.h ? y - h : y;
	Popup.m_pfnFunc = pfnFunc;
	Popup.m_pExtra = pExtra;
}

void CEditor::UiDoPopupMenu()
{
	bool EscapeHandled = false;
	for(int i = 0; i < g_UiNumPopups; i++)
	{
		CUIPopup &Popup = s_UiPopups[i];
		const void *pID = &Popup.m_pId;
		const CUIRect Box = {Popup.m_X, Popup.m_Y, Popup.m_W, Popup.m_H};
		const bool Inside = UI()->MouseInside(Box);

		// Wherever the mouse is, so that nothing behind the popups takes a click.
		UI()->SetHotItem(pID);
		if(UI()->ActiveItem() == pID)
		{
			if(!UI()->MouseButton(CUI::BUTTON_LEFT))
			{
				if(!Inside)
					CloseTopmostPopup();
				UI()->SetActiveItem(nullptr);
			}
		}
		else if(UI()->HotItem() == pID && UI()->MouseButton(CUI::BUTTON_LEFT))
			UI()->SetActiveItem(pID);
		// A popup that the release has closed is gone: its body must not run, nor close another one.
		if(i >= g_UiNumPopups)
			break;

		// A menu hangs from the button that opened it, so its top left corner is square.
		const int Corners = Popup.m_IsMenu ? CORNER_ALL & ~CORNER_TL : CORNER_ALL;
		RenderTools()->DrawUIRect(Box, FRAME_COLOR, Corners, FRAME_ROUNDING);
		const CUIRect Body = Box.Inset(FRAME_WIDTH);
		RenderTools()->DrawUIRect(Body, BODY_COLOR, Corners, FRAME_ROUNDING);

		if(Popup.m_pfnFunc(this, Body.Inset(CONTENT_MARGIN)))
			CloseTopmostPopup();

		// One press of Escape closes one popup, however many are open.
		if(!EscapeHandled && Input()->KeyWentDown(KEY_ESCAPE))
		{
			EscapeHandled = true;
			CloseTopmostPopup();
		}
	}
}
