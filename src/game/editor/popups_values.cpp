// The small popups that choose a value: the game tiles that a tile layer constructs, and the current teleporter
// number and speed-up force and angle that painting uses.
#include "game/editor/editor.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

namespace
{
constexpr float BUTTON_HEIGHT = 12.0f;
constexpr float BUTTON_GAP = 2.0f;

constexpr int NO_GAMETILE_OP = -1;
constexpr float GAMETILE_POPUP_WIDTH = 120.0f;
constexpr float GAMETILE_POPUP_HEIGHT = 70.0f;

constexpr int MAX_SPEEDUP_ANGLE = 359; // degrees
} // namespace

// The index that the layer writes into the game layer; -1 until the user chooses.
static int s_GametileOpSelected = NO_GAMETILE_OP;

void PopupSelectGametileOpInvoke(CEditor *pEditor, float x, float y)
{
	static int s_PopupID = 0;
	s_GametileOpSelected = NO_GAMETILE_OP;
	pEditor->UiInvokePopupMenu(
		&s_PopupID, 0, x, y, GAMETILE_POPUP_WIDTH, GAMETILE_POPUP_HEIGHT, CEditor::PopupSelectGametileOp);
}

int PopupSelectGameTileOpResult()
{
	return std::exchange(s_GametileOpSelected, NO_GAMETILE_OP);
}

int CEditor::PopupSelectGametileOp(CEditor *pEditor, CUIRect View)
{
	// In the order of their indexes: air, solid, death, unhookable.
	static const char *const s_apOps[] = {"Clear", "Collision", "Death", "Unhookable"};
	static_assert(TILE_AIR == 0 && TILE_SOLID == 1 && TILE_DEATH == 2 && TILE_NOHOOK == 3);
	static int s_aButtons[std::size(s_apOps)] = {};
	for(int Op = 0; Op < static_cast<int>(std::size(s_apOps)); Op++)
	{
		View.CutTop(BUTTON_GAP);
		const CUIRect Button = View.CutTop(BUTTON_HEIGHT);
		if(pEditor->DoButton_Editor(&s_aButtons[Op], s_apOps[Op], 0, &Button, 0, nullptr))
			s_GametileOpSelected = Op;
	}
	return 0;
}

int CEditor::PopupTele(CEditor *pEditor, CUIRect View)
{
	View.CutBottom(BUTTON_HEIGHT); // kept empty, as below the layer popup's rows

	enum
	{
		PROP_NUMBER,
		NUM_PROPS,
	};
	CProperty aProps[] = {
		{"Number", pEditor->m_TeleNumber, PROPTYPE_INT_STEP, 0, UCHAR_MAX},
		{},
	};
	static int s_aIDs[NUM_PROPS] = {};
	int NewValue = 0;
	if(pEditor->DoProperties(&View, aProps, s_aIDs, &NewValue) == PROP_NUMBER)
		pEditor->m_TeleNumber = std::clamp(NewValue, 0, UCHAR_MAX);
	return 0;
}

int CEditor::PopupSpeedup(CEditor *pEditor, CUIRect View)
{
	View.CutBottom(BUTTON_HEIGHT);

	enum
	{
		PROP_FORCE,
		PROP_ANGLE,
		NUM_PROPS,
	};
	CProperty aProps[] = {
		{"Force", pEditor->m_SpeedupForce, PROPTYPE_INT_SCROLL, 0, UCHAR_MAX},
		{"Angle", pEditor->m_SpeedupAngle, PROPTYPE_INT_SCROLL, 0, MAX_SPEEDUP_ANGLE},
		{},
	};
	static int s_aIDs[NUM_PROPS] = {};
	int NewValue = 0;
	const int Prop = pEditor->DoProperties(&View, aProps, s_aIDs, &NewValue);
	if(Prop == PROP_FORCE)
		pEditor->m_SpeedupForce = std::clamp(NewValue, 0, UCHAR_MAX);
	else if(Prop == PROP_ANGLE)
		pEditor->m_SpeedupAngle = std::clamp(NewValue, 0, MAX_SPEEDUP_ANGLE);
	return 0;
}
