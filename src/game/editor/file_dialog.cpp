// The modal file dialog: one folder of the storage with its sub-folders, filtered by the kind of file and in natural
// order, a name to type when saving, a new folder, and a question before a map is overwritten. Confirming calls the
// callback that the dialog was opened with; the callbacks close the dialog when they succeed.
#include "game/editor/editor.h"

#include "base/fs.h"
#include "base/io.h"
#include "base/str.h"
#include "engine/input.h"
#include "engine/keys.h"
#include "engine/shared/file_name.h"
#include "engine/text_render.h"
#include "game/tables/content.h"

#include <algorithm>

// This and the next name are compared with the whole current path, so "maps" counts as a root
// while "maps/foo" is an ordinary folder.
static constexpr const char *MAPS_FOLDER = "maps";
static constexpr const char *MAPRES_FOLDER = "mapres";
// The storage puts downloaded maps here, in the save path; the maps folder shows it as a link.
static constexpr const char *DOWNLOADED_MAPS_FOLDER = "downloadedmaps";
// The storage lists this entry like a folder. It sorts first, and opening it goes up one folder.
static constexpr const char *PARENT_FOLDER = "..";
static constexpr int EXTENSION_LENGTH = 4; // ".map" and ".png"

static constexpr float ROW_HEIGHT = 17.0f; // a row of 15 and a gap of 2
static constexpr float ROW_BUTTON_HEIGHT = 15.0f;
// Divided by the scroll range before it is applied, so a notch moves three rows however long the
// list is.
static constexpr int ROWS_PER_NOTCH = 3;
// The size of the row ID array in AddFileDialogEntry; rows past it are not drawn.
static constexpr int MAX_SHOWN_ROWS = 256;

static constexpr float NEW_FOLDER_WIDTH = 400.0f;
static constexpr float NEW_FOLDER_HEIGHT = 200.0f;

// A root shows no "..", and it is listed with the storage type that the dialog was opened with,
// not with that of a single item.
static bool IsRootFolder(const char *pPath)
{
	return str_comp(pPath, MAPS_FOLDER) == 0 || str_comp(pPath, MAPRES_FOLDER) == 0;
}

// Every type but a map counts as a picture. Both results have EXTENSION_LENGTH characters, which
// the callback relies on when it cuts the extension off.
static const char *FileExtension(int FileType)
{
	return FileType == CEditor::FILETYPE_MAP ? ".map" : ".png";
}

// The order that AddSorted searches by: ".." first, then folders, then files, each group by name.
// An item is never less than itself, even "..", as std::upper_bound requires.
bool CEditor::CFilelistItem::operator<(const CFilelistItem &Other) const
{
	const bool Parent = str_comp(m_aFilename, PARENT_FOLDER) == 0;
	const bool OtherParent = str_comp(Other.m_aFilename, PARENT_FOLDER) == 0;
	if(Parent || OtherParent)
		return Parent && !OtherParent;
	if(m_IsDir != Other.m_IsDir)
		return m_IsDir;
	return str_comp_filenames(m_aFilename, Other.m_aFilename) < 0;
}

// A map is saved under its name with ".map" added, unless the name already ends in it, in any case.
void CEditor::MapSaveName(char *pBuffer, int BufferSize, const char *pFilename)
{
	const int Length = str_length(pFilename);
	// At least one character has to stand before the extension: "x.MAP" has length 5 and is kept,
	// while a bare ".map" of length 4 becomes ".map.map".
	if(Length > EXTENSION_LENGTH && pFilename[Length - EXTENSION_LENGTH] == '.' &&
		str_comp_nocase(pFilename + Length - EXTENSION_LENGTH + 1, "map") == 0)
		str_copy(pBuffer, pFilename, BufferSize);
	else
		str_format(pBuffer, BufferSize, "%s.map", pFilename);
}

// The title and the button text are kept as pointers, so both strings must outlive the dialog. The
// base path and the default name are copied, and null leaves them empty.
void CEditor::InvokeFileDialog(int StorageType, int FileType, const char *pTitle, const char *pButtonText,
	const char *pBasepath, const char *pDefaultName, FFileDialogFunc pfnFunc, void *pUser)
{
	m_FileDialogStorageType = StorageType;
	m_FileDialogFileType = FileType;
	m_pFileDialogTitle = pTitle;
	m_pFileDialogButtonText = pButtonText;
	m_pfnFileDialogFunc = pfnFunc;
	m_pFileDialogUser = pUser;
	m_FileDialogScrollValue = 0.0f;
	// The path in use is a pointer to one of two buffers: the current folder, or the link's folder
	// once EnterFolder has followed a link.
	m_pFileDialogPath = m_aFileDialogCurrentFolder;
	m_aFileDialogFileName[0] = '\0';
	m_aFileDialogCurrentFolder[0] = '\0';
	m_aFileDialogCurrentLink[0] = '\0';
	if(pDefaultName)
		str_copy(m_aFileDialogFileName, pDefaultName);
	if(pBasepath)
		str_copy(m_aFileDialogCurrentFolder, pBasepath);

	// Runs after the path and the file type are set, because the listing reads both. It selects
	// the first row without taking its name, so the default name stays in the field.
	FilelistPopulate(m_FileDialogStorageType);
	m_Dialog = DIALOG_FILE;
}

// Inserts behind any equal items, so the list is sorted after each call and equal names keep the
// order in which they arrived.
static void AddSorted(array<CEditor::CFilelistItem> *pList, const CEditor::CFilelistItem &Item)
{
	const auto *pPlace = std::upper_bound(pList->begin(), pList->end(), Item);
	pList->insert(Item, static_cast<int>(pPlace - pList->begin()));
}

// The parameter says which storage to list, while m_FileDialogStorageType still says how the
// dialog was opened. The two can differ inside a sub-folder, which is listed from the storage its
// item came from.
void CEditor::FilelistPopulate(int StorageType)
{
	m_FileList.clear();
	if(m_FileDialogStorageType != IStorage::TYPE_SAVE && str_comp(m_pFileDialogPath, MAPS_FOLDER) == 0)
	{
		CFilelistItem Link;
		str_copy(Link.m_aFilename, DOWNLOADED_MAPS_FOLDER);
		str_format(Link.m_aName, sizeof(Link.m_aName), "%s/", DOWNLOADED_MAPS_FOLDER);
		Link.m_IsDir = true;
		Link.m_IsLink = true;
		// EnterFolder passes this type on, so the link's folder is listed from the save path even
		// when the dialog covers all storages.
		Link.m_StorageType = IStorage::TYPE_SAVE;
		AddSorted(&m_FileList, Link);
	}
	Storage()->ListDirectory(StorageType, m_pFileDialogPath, EditorListdirCallback, this);
	// A confirmation meant for the old list must not act on the first item of the new one.
	m_aFileDialogActivate = false;
	// -1 stands for no selection. Readers of the index have to allow for it, as an empty folder or
	// a typed name leads to it.
	m_FilesSelectedIndex = m_FileList.empty() ? -1 : 0;
}

// Called for each entry of the folder, with the editor as pUser. It returns 0 for skipped entries
// as well as for added ones.
int CEditor::EditorListdirCallback(const char *pName, int IsDir, int StorageType, void *pUser)
{
	CEditor *pEditor = static_cast<CEditor *>(pUser);
	// Without ".." in a root, the list offers no way to climb above the maps or mapres folder.
	if(str_comp(pName, ".") == 0 || (str_comp(pName, PARENT_FOLDER) == 0 && IsRootFolder(pEditor->m_pFileDialogPath)))
		return 0;

	CFilelistItem Item;
	str_copy(Item.m_aFilename, pName);
	if(IsDir)
		str_format(Item.m_aName, sizeof(Item.m_aName), "%s/", pName);
	else
	{
		const int Length = str_length(pName);
		// Files of another kind are left out, while folders never reach this test.
		if(!str_ends_with(pName, FileExtension(pEditor->m_FileDialogFileType)) || Length < EXTENSION_LENGTH)
			return 0;
		// The size counts the terminating zero: "dm1.map" has length 7, so 7 - 4 + 1 = 4 bytes
		// hold "dm1" and its zero. The extension is missing from the shown name only, as
		// m_aFilename keeps it.
		str_copy(Item.m_aName, pName, std::min<int>(Length - EXTENSION_LENGTH + 1, sizeof(Item.m_aName)));
	}
	Item.m_IsDir = IsDir != 0;
	Item.m_IsLink = false;
	Item.m_StorageType = StorageType;
	AddSorted(&pEditor->m_FileList, Item);
	return 0;
}

// The name that an item puts into the name field: a file's own, none for a folder.
static void TakeItemName(CEditor *pEditor, int Index)
{
	const bool IsFile = pEditor->m_FileList.has_index(Index) && !pEditor->m_FileList[Index].m_IsDir;
	str_copy(pEditor->m_aFileDialogFileName, IsFile ? pEditor->m_FileList[Index].m_aFilename : "");
}

// Has to be called for every item in list order, hidden ones too, because m_FilesCur counts the
// calls to find each item's row.
void CEditor::AddFileDialogEntry(int Index, CUIRect *pView)
{
	// The rows' buttons are known by their places on the screen.
	static int s_aRowIDs[MAX_SHOWN_ROWS];
	// The rows from the first shown one that fit wholly; the last of m_FilesStopAt's rows is only partly seen.
	const int Row = m_FilesCur++ - m_FilesStartAt;
	// m_FilesCur is already one past this item. With a start of 10 and 20 full rows, m_FilesStopAt
	// is 31, so items 10 to 29 are drawn and item 30 is not.
	if(Row < 0 || m_FilesCur >= m_FilesStopAt || Row >= MAX_SHOWN_ROWS)
		return;

	const CFilelistItem &Item = m_FileList[Index];
	CUIRect Button = pView->CutTop(ROW_BUTTON_HEIGHT);
	pView->CutTop(ROW_HEIGHT - ROW_BUTTON_HEIGHT);
	const CUIRect Icon = Button.CutLeft(ROW_BUTTON_HEIGHT);
	Button.CutLeft(5.0f);

	RenderTools()->BeginImage(IMAGE_FILEICONS);
	RenderTools()->SelectSprite(Item.m_IsDir ? SPRITE_FILE_FOLDER : SPRITE_FILE_MAP2);
	Graphics()->DrawQuadTL(Icon.x, Icon.y, Icon.w, Icon.h);
	Graphics()->QuadsEnd();

	if(DoButton_File(&s_aRowIDs[Row], Item.m_aName, m_FilesSelectedIndex == Index, &Button, 0, nullptr))
	{
		m_FilesSelectedIndex = Index;
		TakeItemName(this, Index);
		// Only sets the flag; DoButtonBar runs after the rows in the same frame and acts on it.
		if(Input()->MouseDoubleClick())
			m_aFileDialogActivate = true;
	}
}

// Keeps a new selection in sight.
static void ScrollToSelection(CEditor *pEditor, int NumShown, int ScrollRange)
{
	// The bounds are still those of the last frame, as the keys are handled before
	// RenderFileDialog sets new ones.
	const int Index = pEditor->m_FilesSelectedIndex;
	if(ScrollRange <= 0)
		return;
	// The half row keeps the later cut to an integer from landing one row too low. With 50 items
	// and 20 full rows the range is 30 and NumShown 21: moving down to item 20 gives (20 - 21 +
	// 2.5) / 30 = 0.05, so the list starts at row 1 and item 20 is its last full row.
	if(Index < pEditor->m_FilesStartAt)
		pEditor->m_FileDialogScrollValue = (Index + 0.5f) / ScrollRange;
	else if(Index >= pEditor->m_FilesStopAt - 1)
		pEditor->m_FileDialogScrollValue = (Index - NumShown + 2.5f) / ScrollRange;
}

// Goes through the events in their order instead of asking for a key's state, so several presses
// within one frame each count.
static void HandleListKeys(CEditor *pEditor, int NumShown, int ScrollRange)
{
	const IInput *pInput = pEditor->Input();
	for(int i = 0; i < pInput->m_NumEvents; i++)
	{
		const IInput::CEvent &Event = pInput->m_aInputEvents[i];
		if(!(Event.m_Flags & IInput::FLAG_PRESS))
			continue;
		if(Event.m_Key == KEY_RETURN || Event.m_Key == KEY_KP_ENTER)
			pEditor->m_aFileDialogActivate = true;
		else if(pEditor->m_FilesSelectedIndex >= 0 && (Event.m_Key == KEY_DOWN || Event.m_Key == KEY_UP))
		{
			const int Step = Event.m_Key == KEY_DOWN ? 1 : -1;
			const int Last = pEditor->m_FileList.size() - 1;
			// The selection stops at both ends. The list cannot be empty here, since the index is
			// -1 then and the arrow keys are passed over.
			pEditor->m_FilesSelectedIndex = std::clamp(pEditor->m_FilesSelectedIndex + Step, 0, Last);
			ScrollToSelection(pEditor, NumShown, ScrollRange);
			// ConfirmFile works with the name field and not with the selection, so the field has
			// to follow each step.
			TakeItemName(pEditor, pEditor->m_FilesSelectedIndex);
		}
	}
}

// Into a folder, out of one through "..", or from the maps into the downloaded maps.
static void EnterFolder(CEditor *pEditor)
{
	// The caller must have made sure that a folder is selected, as the index is not checked here.
	const CEditor::CFilelistItem Item = pEditor->m_FileList[pEditor->m_FilesSelectedIndex];
	char *pPath = pEditor->m_pFileDialogPath;
	if(str_comp(Item.m_aFilename, PARENT_FOLDER) == 0)
	{
		// Leaving a link's top folder returns to the folder that showed the link.
		if(fs_parent_dir(pPath))
			pEditor->m_pFileDialogPath = pEditor->m_aFileDialogCurrentFolder;
	}
	else if(Item.m_IsLink)
	{
		// The link gets a buffer of its own, so the current folder still holds "maps" for the way
		// back.
		pEditor->m_pFileDialogPath = pEditor->m_aFileDialogCurrentLink;
		str_copy(pEditor->m_aFileDialogCurrentLink, Item.m_aFilename);
	}
	else
	{
		// The format reads the old path while it writes the new one, so it needs a copy instead of
		// the same buffer.
		char aParent[CEditor::FILENAME_SIZE];
		str_copy(aParent, pPath);
		str_format(pPath, CEditor::FILENAME_SIZE, "%s/%s", aParent, Item.m_aFilename);
	}

	// Tested on the new path. Going up from "maps/foo" to "maps" lists every storage of the dialog
	// again, while going into "maps/foo" lists only the one that its item came from.
	const bool Root = IsRootFolder(pEditor->m_pFileDialogPath);
	pEditor->FilelistPopulate(Root ? pEditor->m_FileDialogStorageType : Item.m_StorageType);
	// The new list has its first row selected, so the field takes that file's name, or is emptied
	// when the row is a folder or there is none.
	TakeItemName(pEditor, pEditor->m_FilesSelectedIndex);
}

// A typed name stays inside the folder: it cannot be empty, "." or "..", nor hold a separator.
static void ConfirmFile(CEditor *pEditor)
{
	// A refused name leaves the dialog open and unchanged.
	if(!IsPlainFileName(pEditor->m_aFileDialogFileName))
		return;

	char aFullName[CEditor::FILENAME_SIZE];
	str_format(aFullName, sizeof(aFullName), "%s/%s", pEditor->m_pFileDialogPath, pEditor->m_aFileDialogFileName);
	// The question is asked about the file that will really be written.
	if(pEditor->m_pfnFileDialogFunc == CEditor::CallbackSaveMap)
		CEditor::MapSaveName(pEditor->m_aFileSaveName, sizeof(pEditor->m_aFileSaveName), aFullName);
	else
		str_copy(pEditor->m_aFileSaveName, aFullName);

	// The button text decides whether the question is asked, so a caller that words its button
	// differently gets no question.
	if(str_comp(pEditor->m_pFileDialogButtonText, "Save") == 0)
	{
		const io_ptr pExisting(pEditor->Storage()->OpenFile(pEditor->m_aFileSaveName, IO_READ, IStorage::TYPE_SAVE));
		if(pExisting)
		{
			// The callback is not called on this path. The full name stays in m_aFileSaveName
			// while the question is open.
			pEditor->m_PopupEventType = CEditor::POPEVENT_SAVE;
			pEditor->m_PopupEventActivated = true;
			return;
		}
	}

	const int Selected = pEditor->m_FilesSelectedIndex;
	// A listed file is taken from the storage it was found in. A typed name has no item, so the
	// dialog's own type is used.
	const int StorageType = pEditor->m_FileList.has_index(Selected) ? pEditor->m_FileList[Selected].m_StorageType
																	: pEditor->m_FileDialogStorageType;
	if(pEditor->m_pfnFileDialogFunc)
		pEditor->m_pfnFileDialogFunc(pEditor->m_aFileSaveName, StorageType, pEditor->m_pFileDialogUser);
}

static bool SelectedIsFolder(const CEditor *pEditor)
{
	// No selection counts as no folder, so a typed name is confirmed as a file.
	const int Selected = pEditor->m_FilesSelectedIndex;
	return pEditor->m_FileList.has_index(Selected) && pEditor->m_FileList[Selected].m_IsDir;
}

static void RenderTitle(CEditor *pEditor, CUIRect Title)
{
	pEditor->RenderTools()->DrawUIRect(Title, vec4(1.0f, 1.0f, 1.0f, 0.25f), CORNER_ALL, 4.0f);
	Title.VMargin(10.0f, &Title);
	pEditor->UI()->DoLabelScaled(Title, pEditor->m_pFileDialogTitle, 12.0f, ALIGN_LEFT);
}

// The name field of a save dialog. Typing a name ends the selection, and the name stays plain.
static void DoFileNameRow(CEditor *pEditor, CUIRect Row)
{
	static int s_FileNameBox = 0;
	const CUIRect Label = Row.CutLeft(55.0f);
	pEditor->UI()->DoLabelScaled(Label, "Filename:", 10.0f, ALIGN_LEFT);
	char *pName = pEditor->m_aFileDialogFileName;
	if(pEditor->DoEditBox(&s_FileNameBox, &Row, pName, sizeof(pEditor->m_aFileDialogFileName), 10.0f))
	{
		// Filters in place: pOut never gets ahead of pIn, so no character is overwritten before it
		// is read. "a/b\c" becomes "abc".
		char *pOut = pName;
		for(const char *pIn = pName; *pIn; pIn++)
		{
			if(*pIn != '/' && *pIn != '\\')
				*pOut++ = *pIn;
		}
		*pOut = '\0';
		// With a folder still selected, confirming would open that folder instead of using the
		// typed name.
		pEditor->m_FilesSelectedIndex = -1;
	}
}

static void DoButtonBar(CEditor *pEditor, CUIRect ButtonBar, bool KeysForDialog)
{
	static int s_ConfirmButton, s_CancelButton, s_NewFolderButton;
	CUIRect Button = ButtonBar.CutRight(50.0f);
	// Read once, so that the button's text and the action below agree.
	const bool Folder = SelectedIsFolder(pEditor);
	const char *pConfirmText = Folder ? "Open" : pEditor->m_pFileDialogButtonText;
	// The button stands first in the condition so that it is still drawn and handled when the flag
	// is set.
	if(pEditor->DoButton_Editor(&s_ConfirmButton, pConfirmText, 0, &Button, 0, nullptr) ||
		pEditor->m_aFileDialogActivate)
	{
		// Cleared before acting, or a refused name would be confirmed again in each following
		// frame.
		pEditor->m_aFileDialogActivate = false;
		if(Folder)
			EnterFolder(pEditor);
		else
			ConfirmFile(pEditor);
	}

	ButtonBar.CutRight(40.0f);
	Button = ButtonBar.CutRight(50.0f);
	if(pEditor->DoButton_Editor(&s_CancelButton, "Cancel", 0, &Button, 0, nullptr) ||
		(KeysForDialog && pEditor->Input()->KeyWentDown(KEY_ESCAPE)))
		pEditor->m_Dialog = CEditor::DIALOG_NONE;

	// The rest of the bar is for save dialogs.
	if(pEditor->m_FileDialogStorageType != IStorage::TYPE_SAVE)
		return;
	ButtonBar.CutLeft(40.0f);
	Button = ButtonBar.CutLeft(70.0f);
	if(pEditor->DoButton_Editor(&s_NewFolderButton, "New folder", 0, &Button, 0, nullptr))
	{
		static int s_NewFolderPopup = 0;
		// The popup starts without the name or the error of its last use.
		pEditor->m_aFileDialogNewFolderName[0] = '\0';
		pEditor->m_aFileDialogErrString[0] = '\0';
		const CUIRect &Screen = pEditor->UI()->Screen();
		const float Scale = CUI::Scale();
		// The popup's size is passed unscaled, so the scale is applied here to centre it: on a
		// screen 800 wide at scale 1, x is 400 - 200 = 200.
		pEditor->UiInvokePopupMenu(&s_NewFolderPopup, 0, Screen.w / 2 - NEW_FOLDER_WIDTH / 2 * Scale,
			Screen.h / 2 - NEW_FOLDER_HEIGHT / 2 * Scale, NEW_FOLDER_WIDTH, NEW_FOLDER_HEIGHT, CEditor::PopupNewFolder);
		pEditor->UI()->SetActiveItem(nullptr);
	}
}

// The order matters: keys and rows may set the activation flag, and the button bar then uses it in
// the same frame. The bar comes last because entering a folder rebuilds the list that the rows are
// drawn from.
void CEditor::RenderFileDialog()
{
	CUIRect View = UI()->Screen();
	RenderTools()->DrawUIRect(View, vec4(0.0f, 0.0f, 0.0f, 0.25f), CORNER_NONE, 0.0f);
	View.VMargin(150.0f, &View);
	View.HMargin(50.0f, &View);
	RenderTools()->DrawUIRect(View, vec4(0.0f, 0.0f, 0.0f, 0.75f), CORNER_ALL, 5.0f);
	View.Margin(10.0f, &View);

	RenderTitle(this, View.CutTop(18.0f));
	View.CutTop(5.0f);
	const CUIRect ButtonBar = View.CutBottom(14.0f);
	View.CutBottom(10.0f);
	// Cut off for every dialog, so the list has the same height whether or not the name field is
	// drawn.
	const CUIRect FileNameRow = View.CutBottom(14.0f);
	View.CutBottom(10.0f);
	CUIRect Scroll = View.CutRight(15.0f);
	Scroll.HMargin(5.0f, &Scroll);

	// The popups above the dialog have the keyboard, and Escape closes the topmost of them first.
	const bool KeysForDialog = NumPopups() == 0;
	if(m_FileDialogStorageType == IStorage::TYPE_SAVE)
		DoFileNameRow(this, FileNameRow);

	// A view 345 high at scale 1 has 345 / 17 = 20 full rows; NumShown adds the one that is cut
	// off at the bottom.
	const int FullRows = static_cast<int>(View.h / (ROW_HEIGHT * CUI::Scale()));
	const int NumShown = FullRows + 1;
	// How many rows the list can move: 50 items with 20 full rows give 30. Zero or less means that
	// everything fits, and nothing may be divided by it.
	const int ScrollRange = m_FileList.size() - FullRows;
	if(ScrollRange > 0)
	{
		if(Input()->KeyPresses(KEY_MOUSEWHEELUP))
			m_FileDialogScrollValue -= static_cast<float>(ROWS_PER_NOTCH) / ScrollRange;
		if(Input()->KeyPresses(KEY_MOUSEWHEELDOWN))
			m_FileDialogScrollValue += static_cast<float>(ROWS_PER_NOTCH) / ScrollRange;
	}
	if(KeysForDialog)
		HandleListKeys(this, NumShown, ScrollRange);

	// The wheel and the keys can push the value past its ends; selecting the last of 50 items
	// gives 30.5 / 30.
	m_FileDialogScrollValue =
		std::clamp(UiDoScrollbarV(&m_FileDialogScrollValue, &Scroll, m_FileDialogScrollValue), 0.0f, 1.0f);
	// A short list has a negative range, 12 items in 20 rows giving -8, and still has to start at
	// row 0.
	m_FilesStartAt = std::max(static_cast<int>(ScrollRange * m_FileDialogScrollValue), 0);
	m_FilesStopAt = m_FilesStartAt + NumShown;
	m_FilesCur = 0;

	UI()->ClipEnable(View);
	CUIRect List = View;
	for(int i = 0; i < m_FileList.size(); i++)
		AddFileDialogEntry(i, &List);
	UI()->ClipDisable();

	DoButtonBar(this, ButtonBar, KeysForDialog);
}
