// The two centred popups: the question before unsaved work is discarded or a file overwritten, and the file dialog's
// form for a new folder.
#include "game/editor/editor.h"

#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/shared/file_name.h"

// Lays out both popups afresh on each call: the title and the button row come off the view first,
// and the text or the form goes into what is left. A question acts in the same call in which Ok is
// pressed. The folder popup shows either its form or an error, and the editor's error string picks
// between them, so a failed creation shows its message from the next call on. A result of 1 says
// that the popup is finished, 0 that it goes on.
static constexpr float TITLE_SIZE = 20.0f;
static constexpr float TEXT_SIZE = 10.0f;
static constexpr float BUTTON_WIDTH = 110.0f;
static constexpr float SIDE_MARGIN = 40.0f;
static constexpr float BUTTON_MARGIN = 30.0f;

static constexpr const char *FOLDER_ERROR = "Unable to create the folder";

// Takes the title off the top of the popup and the row of buttons off its bottom, and returns the row.
static CUIRect CutTitleAndButtons(CEditor *pEditor, CUIRect *pView, const char *pTitle)
{
	// The caller's view shrinks too: it loses 40 units at the top and 30 at the bottom, so
	// contents must be placed after this call.
	pView->CutTop(10.0f);
	pEditor->UI()->DoLabelScaled(pView->CutTop(30.0f), pTitle, TITLE_SIZE, ALIGN_CENTER);
	pView->CutBottom(10.0f);
	CUIRect Buttons = pView->CutBottom(20.0f);
	Buttons.VMargin(BUTTON_MARGIN, &Buttons);
	return Buttons;
}

static void DoWrappedText(CEditor *pEditor, const CUIRect &Row, const char *pText)
{
	constexpr float WRAP_MARGIN = 10.0f;
	pEditor->UI()->DoLabelScaled(Row, pText, TEXT_SIZE, ALIGN_LEFT, static_cast<int>(Row.w - WRAP_MARGIN));
}

int CEditor::PopupEvent(CEditor *pEditor, CUIRect View)
{
	// Both tables are indexed by the event type, so their entries must stay in the order of the
	// POPEVENT values.
	static constexpr const char *s_apTitles[] = {"Exit the editor", "Load map", "New map", "Save map"};
	static constexpr const char *s_apTexts[] = {
		"The map contains unsaved data, you might want to save it before you exit the editor.\nContinue anyway?",
		"The map contains unsaved data, you might want to save it before you load a new map.\nContinue anyway?",
		"The map contains unsaved data, you might want to save it before you create a new map.\nContinue anyway?",
		"The file already exists.\nDo you want to overwrite the map?",
	};
	static int s_OkButton, s_AbortButton;

	// Keeps the index inside both tables: a type below the range asks the exit question, one above
	// it the save question.
	const int Type =
		std::clamp(pEditor->m_PopupEventType, static_cast<int>(POPEVENT_EXIT), static_cast<int>(POPEVENT_SAVE));
	CUIRect Buttons = CutTitleAndButtons(pEditor, &View, s_apTitles[Type]);
	View.CutTop(30.0f);
	View.VMargin(SIDE_MARGIN, &View);
	DoWrappedText(pEditor, View.CutTop(20.0f), s_apTexts[Type]);

	const CUIRect Ok = Buttons.CutLeft(BUTTON_WIDTH);
	const CUIRect Abort = Buttons.CutRight(BUTTON_WIDTH);
	if(pEditor->DoButton_Editor(&s_OkButton, "Ok", 0, &Ok, 0, nullptr))
	{
		switch(Type)
		{
		case POPEVENT_EXIT: g_Config.m_ClEditor = 0; break;
		case POPEVENT_LOAD: pEditor->InvokeLoadDialog(); break;
		case POPEVENT_NEW:
			pEditor->Reset(true);
			// Without this the new map would still carry the file name of the one just discarded.
			pEditor->m_aFileName[0] = '\0';
			break;
		case POPEVENT_SAVE: CallbackSaveMap(pEditor->m_aFileSaveName, IStorage::TYPE_SAVE, pEditor); break;
		}
		return 1;
	}
	return pEditor->DoButton_Editor(&s_AbortButton, "Abort", 0, &Abort, 0, nullptr) ? 1 : 0;
}

// A folder of the dialog's folder in the save path. The name must name a folder right there.
static bool CreateFolder(CEditor *pEditor)
{
	if(!IsPlainFileName(pEditor->m_aFileDialogNewFolderName))
		return false;
	char aPath[CEditor::FILENAME_SIZE];
	str_format(aPath, sizeof(aPath), "%s/%s", pEditor->m_pFileDialogPath, pEditor->m_aFileDialogNewFolderName);
	return pEditor->Storage()->CreateFolder(aPath, IStorage::TYPE_SAVE);
}

static int DoNewFolderForm(CEditor *pEditor, CUIRect View, CUIRect Buttons)
{
	static int s_NameBox, s_CreateButton, s_AbortButton;
	// Cut from the bottom up, so the label, cut last, lands above the edit box.
	View.CutBottom(40.0f);
	View.VMargin(SIDE_MARGIN, &View);
	const CUIRect Box = View.CutBottom(20.0f);
	pEditor->DoEditBox(
		&s_NameBox, &Box, pEditor->m_aFileDialogNewFolderName, sizeof(pEditor->m_aFileDialogNewFolderName), 15.0f);
	pEditor->UI()->DoLabelScaled(View.CutBottom(20.0f), "Name:", TEXT_SIZE, ALIGN_LEFT);

	const CUIRect Create = Buttons.CutLeft(BUTTON_WIDTH);
	const CUIRect Abort = Buttons.CutRight(BUTTON_WIDTH);
	// The button comes first in the condition because the call also draws it; with the name tested
	// first, it would vanish while the box is empty. Pressing it with no name does nothing.
	if(pEditor->DoButton_Editor(&s_CreateButton, "Create", 0, &Create, 0, nullptr) &&
		pEditor->m_aFileDialogNewFolderName[0])
	{
		if(!CreateFolder(pEditor))
		{
			// The popup stays open, and this text makes PopupNewFolder show the error in place of
			// the form.
			str_copy(pEditor->m_aFileDialogErrString, FOLDER_ERROR);
			return 0;
		}
		pEditor->FilelistPopulate(IStorage::TYPE_SAVE);
		return 1;
	}
	return pEditor->DoButton_Editor(&s_AbortButton, "Abort", 0, &Abort, 0, nullptr) ? 1 : 0;
}

static int DoNewFolderError(CEditor *pEditor, CUIRect View, CUIRect Buttons)
{
	static int s_OkButton;
	View.CutTop(30.0f);
	View.VMargin(SIDE_MARGIN, &View);
	pEditor->UI()->DoLabelScaled(View.CutTop(20.0f), "Error:", TEXT_SIZE, ALIGN_LEFT);
	DoWrappedText(pEditor, View.CutTop(20.0f), pEditor->m_aFileDialogErrString);

	// The row's width is already scaled while margins are not, hence the division. At scale 2, a
	// row 600 wide counts as 300, and margins of 95 leave the 110 of the button.
	Buttons.VMargin((Buttons.w / CUI::Scale() - BUTTON_WIDTH) / 2, &Buttons);
	return pEditor->DoButton_Editor(&s_OkButton, "Ok", 0, &Buttons, 0, nullptr) ? 1 : 0;
}

int CEditor::PopupNewFolder(CEditor *pEditor, CUIRect View)
{
	const CUIRect Buttons = CutTitleAndButtons(pEditor, &View, "Create new folder");
	if(pEditor->m_aFileDialogErrString[0])
		return DoNewFolderError(pEditor, View, Buttons);
	return DoNewFolderForm(pEditor, View, Buttons);
}
