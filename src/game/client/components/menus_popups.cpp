// A popup is a box with a title at its top and a row of buttons at its bottom. Each is put together from the same
// pieces, which take their room out of the body between the two.
#include "game/client/components/menus.h"

#include "base/math.h"
#include "engine/editor.h"
#include "engine/shared/config.h"
#include "game/client/race_time.h"

static constexpr float LINE_HEIGHT = 24.0f;
static constexpr float GAP = 20.0f;
static constexpr float TEXT_SIZE = 20.0f;

// Leaves a gap of 20 below the buttons and takes 44 off the body in all, so that whatever is laid
// out next ends above them.
static CUIRect CutButtonRow(CUIRect *pBody)
{
	pBody->CutBottom(GAP);
	return pBody->CutBottom(LINE_HEIGHT);
}

static void FormatTimeLeft(char *pBuffer, int BufferSize, int Seconds)
{
	// Whole minutes, rounded down: 119 seconds read as 1 minute left, and below a minute the
	// seconds are shown. Singular and plural are separate texts, so each can be translated.
	const int Minutes = Seconds / SECONDS_PER_MINUTE;
	if(Minutes > 0)
		str_format(
			pBuffer, BufferSize, Minutes == 1 ? Localize("%i minute left") : Localize("%i minutes left"), Minutes);
	else
		str_format(
			pBuffer, BufferSize, Seconds == 1 ? Localize("%i second left") : Localize("%i seconds left"), Seconds);
}

void CMenus::OpenPopup(EPopup Popup)
{
	ReleaseActiveItem();
	m_Popup = Popup;
}

void CMenus::PopupMessage(const char *pTopic, const char *pBody, const char *pButton)
{
	// Copied because the popup is drawn in later frames, when the caller's strings may be gone.
	str_copy(m_aMessageTopic, pTopic);
	str_copy(m_aMessageBody, pBody);
	str_copy(m_aMessageButton, pButton);
	OpenPopup(POPUP_MESSAGE);
}

// Returns the body.
CUIRect CMenus::PopupHeading(CUIRect Box, const char *pTitle)
{
	// Box is a copy, so the caller's rectangle keeps its full size and only the returned one lacks
	// the heading.
	Box.CutTop(GAP / CUI::Scale());
	Label(Box.CutTop(LINE_HEIGHT / CUI::Scale()).Inset(GAP, 0.0f), pTitle, 24.0f, ALIGN_CENTER);
	Box.CutTop(GAP / CUI::Scale());
	return Box;
}

// The only button, which Escape and Enter press too.
bool CMenus::PopupButton(CUIRect *pBody, const char *pText)
{
	// One ID serves for all popups with a single button, which works because RenderPopup draws
	// just one popup at a time.
	static CWidgetID s_Button;
	const CUIRect Row = CutButtonRow(pBody).Inset(120.0f, 0.0f);
	// The button is asked before the keys, so it is still drawn in the frame in which a key closes
	// the popup.
	return DoButton_Menu(&s_Button, pText, 0, Row) || m_EscapePressed || m_EnterPressed;
}

// Either answer closes the popup.
CMenus::EAnswer CMenus::PopupButtons(CUIRect *pBody, const char *pCancel, const char *pConfirm)
{
	static CWidgetID s_CancelButton, s_ConfirmButton;
	CUIRect Left, Right;
	CutButtonRow(pBody).Inset(80.0f, 0.0f).VSplitMid(&Left, &Right);
	const bool Cancel = DoButton_Menu(&s_CancelButton, pCancel, 0, Left.Inset(GAP, 0.0f)) || m_EscapePressed;
	const bool Confirm = DoButton_Menu(&s_ConfirmButton, pConfirm, 0, Right.Inset(GAP, 0.0f)) || m_EnterPressed;
	if(!Cancel && !Confirm)
		return ANSWER_NONE;
	// Closed before the caller acts on the answer, so a popup which that action opens isn't wiped
	// out.
	m_Popup = POPUP_NONE;
	// Cancel wins if Escape and Enter arrive together.
	return Cancel ? ANSWER_CANCEL : ANSWER_CONFIRM;
}

void CMenus::PopupField(CUIRect Row, const char *pLabel, float LabelWidth, std::span<char> Text, bool Hidden)
{
	Row = Row.Inset(60.0f, 0.0f);
	Label(Row.CutLeft(LabelWidth), pLabel, 18.0f);
	Row.CutLeft(GAP);
	// The buffer is both the ID and the text being edited. Typing goes straight into it, so
	// cancelling the popup doesn't bring the old text back.
	DoEditBox(Text.data(), Row, Text, 12.0f, Hidden);
}

void CMenus::PopupNotice(const CUIRect &Box, const char *pTitle, const char *pText)
{
	CUIRect Body = PopupHeading(Box, pTitle);
	if(PopupButton(&Body, Localize("Ok")))
		m_Popup = POPUP_NONE;
	Body.CutBottom(GAP / 2);
	Paragraph(Body.Inset(GAP / CUI::Scale(), 0.0f), pText, TEXT_SIZE);
}

// True for yes.
bool CMenus::PopupQuestion(const CUIRect &Box, const char *pTitle, const char *pText, const char *pWarning)
{
	CUIRect Body = PopupHeading(Box, pTitle);
	const EAnswer Answer = PopupButtons(&Body, Localize("No"), Localize("Yes"));
	Body.CutBottom(GAP / 2);
	Body = Body.Inset(GAP / CUI::Scale(), 0.0f);
	// The first character is read at once, so pWarning must not be null. With a warning, the
	// question shrinks to one line and the warning takes the remaining room; without one, the
	// question has it all.
	if(pWarning[0])
	{
		Label(Body.CutTop(LINE_HEIGHT), pText, TEXT_SIZE);
		Body.CutTop(GAP / 2);
	}
	Paragraph(Body, pWarning[0] ? pWarning : pText, TEXT_SIZE);
	return Answer == ANSWER_CONFIRM;
}

void CMenus::RenderPopup(CUIRect Screen)
{
	const CUIRect Box = Screen.Inset(150.0f / CUI::Scale());
	Fill(Box, Black(0.5f), CORNER_ALL, 15.0f);
	switch(m_Popup)
	{
	case POPUP_NONE: break;
	case POPUP_LANGUAGE: RenderLanguagePopup(Box); break;
	case POPUP_FIRST_LAUNCH: RenderFirstLaunchPopup(Box); break;
	case POPUP_CONNECTING: RenderConnectingPopup(Box); break;
	case POPUP_MESSAGE: RenderMessagePopup(Box); break;
	case POPUP_RENAME_DEMO: RenderRenamePopup(Box); break;
	case POPUP_PASSWORD: RenderPasswordPopup(Box); break;
	case POPUP_QUIT: RenderQuitPopup(Box); break;
	case POPUP_DISCONNECTED: PopupNotice(Box, Localize("Disconnected"), Client()->ErrorString()); break;
	case POPUP_PURE:
		PopupNotice(Box, Localize("Disconnected"),
			Localize("The server is running a non-standard tuning on a pure game type."));
		break;
	case POPUP_SOUNDERROR:
		PopupNotice(Box, Localize("Sound error"), Localize("The audio device couldn't be initialised."));
		break;
	case POPUP_DELETE_DEMO:
		if(PopupQuestion(Box, Localize("Delete demo"), Localize("Are you sure that you want to delete the demo?")))
			DeleteSelectedDemo();
		break;
	case POPUP_REMOVE_FRIEND:
		if(PopupQuestion(Box, Localize("Remove friend"),
			   Localize("Are you sure that you want to remove the player from your friends list?")))
			RemoveSelectedFriend();
		break;
	}
}

void CMenus::RenderLanguagePopup(CUIRect Box)
{
	// Takes effect in the next frame; the list of languages is still drawn below, in the room that
	// the button left.
	if(PopupButton(&Box, Localize("Ok")))
		m_Popup = POPUP_FIRST_LAUNCH;
	RenderLanguageSelection(Box.Inset(GAP));
}

void CMenus::RenderFirstLaunchPopup(const CUIRect &Box)
{
	static CWidgetID s_EnterButton;
	CUIRect Body = PopupHeading(Box, Localize("Welcome to Vellorium"));
	// PopupButton would let Escape close this popup too; here only the button and Enter do.
	if(DoButton_Menu(&s_EnterButton, Localize("Enter"), 0, CutButtonRow(&Body).Inset(80.0f, 0.0f)) || m_EnterPressed)
		m_Popup = POPUP_NONE;
	Body.CutBottom(2 * GAP);
	PopupField(Body.CutBottom(LINE_HEIGHT), Localize("Nickname"), 100.0f, g_Config.m_PlayerName);
	Body.CutBottom(5.0f);
	Paragraph(Body.Inset(GAP / CUI::Scale(), 0.0f),
		Localize("As this is the first time you launch the game, please enter your nick name below. It's recommended "
				 "that you check the settings to adjust them to your liking before joining a server."),
		TEXT_SIZE);
}

void CMenus::RenderConnectingPopup(const CUIRect &Box)
{
	// RenderDownload divides by the total size, so it may only be called while that is above zero.
	const bool Downloading = Client()->MapDownloadTotalsize() > 0;
	CUIRect Body = PopupHeading(Box, Downloading ? Localize("Downloading map") : Localize("Connecting to"));
	if(Downloading)
		RenderDownload(Body);
	else
		Label(Body.CutTop(LINE_HEIGHT).Inset(GAP, 0.0f), g_Config.m_UiServerAddress, TEXT_SIZE, ALIGN_CENTER);

	// RenderDownload worked on a copy of Body, and the button is cut from the bottom, so it sits
	// in the same place in both cases.
	if(PopupButton(&Body, Localize("Abort")))
	{
		Client()->Disconnect();
		m_Popup = POPUP_NONE;
	}
}

void CMenus::RenderDownload(CUIRect View)
{
	const int Amount = Client()->MapDownloadAmount();
	const int Total = Client()->MapDownloadTotalsize();
	// The meter gets the new amount before its speed and remaining time are read below.
	m_Download.Update(Amount);

	char aText[128];
	str_format(aText, sizeof(aText), "%d/%d KiB (%.1f KiB/s)", Amount / CDownloadMeter::KIB,
		Total / CDownloadMeter::KIB, m_Download.Speed());
	Label(View.CutTop(LINE_HEIGHT), aText, TEXT_SIZE, ALIGN_CENTER);

	FormatTimeLeft(aText, sizeof(aText), m_Download.SecondsLeft(Amount, Total));
	View.CutTop(GAP);
	Label(View.CutTop(LINE_HEIGHT), aText, TEXT_SIZE, ALIGN_CENTER);

	constexpr float ROUNDING = 5.0f;
	View.CutTop(GAP);
	CUIRect Bar = View.CutTop(LINE_HEIGHT).Inset(2 * GAP, 0.0f);
	Fill(Bar, White(0.25f), CORNER_ALL, ROUNDING);
	// Bar.w is a float, so nothing is lost to integer division: 400 wide at 50 of 200 gives 100.
	// An amount beyond the total counts as full, and the least width is 10, enough for the two
	// rounded ends.
	Bar.w = std::max(Bar.w * std::min(Amount, Total) / Total, 2 * ROUNDING);
	Fill(Bar, White(0.5f), CORNER_ALL, ROUNDING);
}

void CMenus::RenderMessagePopup(const CUIRect &Box)
{
	CUIRect Body = PopupHeading(Box, m_aMessageTopic);
	Label(Body.CutTop(LINE_HEIGHT).Inset(GAP, 0.0f), m_aMessageBody, TEXT_SIZE, ALIGN_CENTER);
	if(PopupButton(&Body, m_aMessageButton))
		m_Popup = POPUP_NONE;
}

void CMenus::RenderRenamePopup(const CUIRect &Box)
{
	CUIRect Body = PopupHeading(Box, Localize("Rename demo"));
	const EAnswer Answer = PopupButtons(&Body, Localize("Abort"), Localize("Ok"));
	Body.CutBottom(3 * GAP);
	PopupField(Body.CutBottom(LINE_HEIGHT), Localize("New name:"), 120.0f, m_aCurrentDemoFile);
	// Waits until the field has been handled, so that the last characters typed are part of the
	// name.
	if(Answer == ANSWER_CONFIRM)
		RenameSelectedDemo();
}

void CMenus::RenderPasswordPopup(const CUIRect &Box)
{
	CUIRect Body = PopupHeading(Box, Localize("Password incorrect"));
	const EAnswer Answer = PopupButtons(&Body, Localize("Abort"), Localize("Try again"));
	Body.CutBottom(3 * GAP);
	PopupField(Body.CutBottom(LINE_HEIGHT), Localize("Password"), 100.0f, g_Config.m_Password, true);
	if(Answer == ANSWER_CONFIRM)
		Client()->Connect(g_Config.m_UiServerAddress);
}

void CMenus::RenderQuitPopup(const CUIRect &Box)
{
	char aWarning[512] = "";
	// Without unsaved data aWarning stays empty, and PopupQuestion shows its short form.
	if(m_pClient->m_pEditor->HasUnsavedData())
		str_format(aWarning, sizeof(aWarning), "%s\n%s",
			Localize("There's an unsaved map in the editor, you might want to save it before you quit the game."),
			Localize("Quit anyway?"));
	if(PopupQuestion(Box, Localize("Quit"), Localize("Are you sure that you want to quit?"), aWarning))
		Client()->Quit();
}
