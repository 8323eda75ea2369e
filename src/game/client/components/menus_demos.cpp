// The demo browser: the folders and demos below "demos", in all search paths.
#include "game/client/components/menus.h"

#include "base/fs.h"
#include "base/math.h"
#include "engine/shared/file_name.h"
#include "game/client/race_time.h"
#include "game/tables/content.h"

static constexpr char EXTENSION[] = ".demo";
// sizeof counts the terminator too, so 6 - 1 = 5.
static constexpr int EXTENSION_LENGTH = sizeof(EXTENSION) - 1;

// Searches the listing of one folder for an entry of exactly this name, be it a file or a folder.
// The callback captures nothing, so name and result travel through pUser.
static bool FolderHas(IStorage *pStorage, int StorageType, const char *pFolder, const char *pName)
{
	struct CSearch
	{
		const char *m_pName;
		bool m_Found;
	} Search = {pName, false};
	pStorage->ListDirectory(
		StorageType, pFolder,
		[](const char *pEntry, int, int, void *pUser) -> int {
			auto *pSearch = static_cast<CSearch *>(pUser);
			// Returning the match ends the listing, so that a later entry cannot overwrite
			// m_Found.
			return pSearch->m_Found = str_comp(pEntry, pSearch->m_pName) == 0;
		},
		&Search);
	return Search.m_Found;
}

// Puts the way to the parent folder first, then the folders, then the demos, each group by file
// name. Equal entries give false both ways, as sorting needs.
bool CMenus::CDemoItem::operator<(const CDemoItem &Other) const
{
	if(IsParent() != Other.IsParent())
		return IsParent();
	if(m_IsDir != Other.m_IsDir)
		return m_IsDir;
	return str_comp_filenames(m_aFilename, Other.m_aFilename) < 0;
}

int CMenus::DemolistFetchCallback(const char *pName, int IsDir, int StorageType, void *pUser)
{
	auto *pSelf = static_cast<CMenus *>(pUser);
	// The top folder gets no entry for its parent, so browsing cannot leave the demo folder that
	// way.
	const bool AtTop = str_comp(pSelf->m_aCurrentDemoFolder, DEMO_FOLDER) == 0;
	if(str_comp(pName, ".") == 0 || (AtTop && str_comp(pName, "..") == 0))
		return 0;
	// A name that had to be cut would be that of another file.
	CDemoItem Item;
	const int Length = str_length(pName);
	if(Length >= std::ssize(Item.m_aFilename) || !(IsDir || str_ends_with(pName, EXTENSION)))
		return 0;

	// The file name stays whole for building paths, while m_aName is what the list shows. For
	// "race.demo" the length is 9, so the copy has room for 9 - 5 + 1 = 5 characters with the
	// terminator, which gives "race".
	str_copy(Item.m_aFilename, pName);
	if(IsDir)
		str_format(Item.m_aName, sizeof(Item.m_aName), "%s/", pName);
	else
		str_copy(Item.m_aName, pName, Length - EXTENSION_LENGTH + 1);
	Item.m_IsDir = IsDir;
	// Entries from several search paths can share one list, so each remembers where it was found.
	// Opening, deleting and renaming need it.
	Item.m_StorageType = StorageType;
	pSelf->m_DemoList.add(Item);
	// Zero lets the listing go on, for skipped entries as well.
	return 0;
}

// Reads the current folder anew. Pointers and references to entries must not be used after this
// call, since it clears the list.
void CMenus::DemolistPopulate()
{
	m_DemoList.clear();
	// The top folder merges the search paths. Below it, the storage type of the folder that was
	// opened stays in force.
	if(str_comp(m_aCurrentDemoFolder, DEMO_FOLDER) == 0)
		m_DemolistStorageType = IStorage::TYPE_ALL;
	Storage()->ListDirectory(m_DemolistStorageType, m_aCurrentDemoFolder, DemolistFetchCallback, this);
	sort_bubble(m_DemoList.all());
	DemolistOnUpdate(false);
}

void CMenus::DemolistOnUpdate(bool NewSelection)
{
	// The upper limit keeps the index valid when the list got shorter: with 5 entries, 7 becomes
	// 4. An empty list gives -1, for which SelectedDemo returns null.
	m_DemolistSelectedIndex = std::min(NewSelection ? 0 : m_DemolistSelectedIndex, m_DemoList.size() - 1);
	if(NewSelection)
		m_Scroll.m_Demos = 0.0f;
}

CMenus::CDemoItem *CMenus::SelectedDemo()
{
	return m_DemoList.has_index(m_DemolistSelectedIndex) ? &m_DemoList[m_DemolistSelectedIndex] : nullptr;
}

void CMenus::DemoPath(const char *pFilename, CPath &aPath) const
{
	str_format(aPath, sizeof(aPath), "%s/%s", m_aCurrentDemoFolder, pFilename);
}

void CMenus::RenderDemoList(CUIRect View)
{
	// The folder is first read when the page is first shown. Later visits keep the list and the
	// selection until something reads it again.
	if(!std::exchange(m_DemolistInited, true))
	{
		DemolistPopulate();
		DemolistOnUpdate(true);
	}

	FillPage(View);
	View = View.Inset(10.0f);
	const CUIRect Buttons = View.CutBottom(ms_ButtonHeight);
	View.CutBottom(5.0f);
	CUIRect Details = View.CutBottom(140.0f).Inset(5.0f, 0.0f);
	Details.CutBottom(5.0f);
	Fill(Details, Black(0.15f), CORNER_B, 4.0f);

	// The rows come first, since they may change the selection that the details and buttons look
	// up afterwards. The header of a newly chosen demo is read in the next frame, when
	// DescribeSelectedDemo runs for it.
	const bool Activated = RenderDemoRows(View);
	if(const CDemoItem *pDemo = SelectedDemo(); pDemo && pDemo->m_Valid)
		RenderDemoDetails(pDemo->m_Info, Details.Inset(20.0f));
	// Must come last: the buttons may fill the list anew, which would leave pDemo dangling.
	RenderDemoButtons(Buttons, Activated);
}

// Gives the list its bottom line and, on the way, reads the header of the selected demo, on which
// RenderDemoDetails depends. Headers are read on selection because opening each file of a large
// folder would be slow.
const char *CMenus::DescribeSelectedDemo()
{
	CDemoItem *pItem = SelectedDemo();
	if(!pItem)
		return "";
	if(pItem->m_IsDir)
		return pItem->IsParent() ? Localize("Parent Folder") : Localize("Folder");

	// The mark is set before the result is known, so a broken file is not opened again in each
	// frame.
	if(!std::exchange(pItem->m_InfosLoaded, true))
	{
		CPath aPath;
		DemoPath(pItem->m_aFilename, aPath);
		pItem->m_Valid = DemoPlayer()->GetDemoInfo(Storage(), aPath, pItem->m_StorageType, &pItem->m_Info);
	}
	return pItem->m_Valid ? Localize("Demo details") : Localize("Invalid Demo");
}

// Returns whether the selected entry is to be opened.
bool CMenus::RenderDemoRows(const CUIRect &View)
{
	UiDoListboxStart(&m_Scroll.m_Demos, View, ms_ListheaderHeight, Localize("Demos"), DescribeSelectedDemo(),
		m_DemoList.size(), 1, m_DemolistSelectedIndex);
	for(const CDemoItem &Demo : m_DemoList)
	{
		const CListboxItem Item = UiDoListboxNextItem(&Demo);
		if(!Item.m_Visible)
			continue;
		CUIRect Row = Item.m_Rect;
		DoButton_Icon(
			IMAGE_FILEICONS, Demo.m_IsDir ? SPRITE_FILE_FOLDER : SPRITE_FILE_DEMO1, Row.CutLeft(ms_ListheaderHeight));
		Row.CutLeft(5.0f);
		CutLabel(Row, Demo.m_aName, ms_ListheaderHeight * ms_FontmodHeight);
	}
	bool Activated = false;
	m_DemolistSelectedIndex = UiDoListboxEnd(&Activated);
	return Activated;
}

void CMenus::RenderDemoDetails(const CDemoHeader &Header, const CUIRect &View)
{
	// The indent moves the label but not the value: with 20, the label has 130 units left and the
	// value still starts at 150.
	const auto DetailRow = [this](CUIRect *pColumn, const char *pLabel, const char *pValue, float Indent = 0.0f) {
		CUIRect Row = pColumn->CutTop(ROW_HEIGHT);
		pColumn->CutTop(5.0f);
		Row.CutLeft(Indent);
		Label(Row.CutLeft(150.0f - Indent), pLabel, 14.0f);
		CutLabel(Row, pValue, 14.0f);
	};
	CUIRect Left, Right;
	View.VSplitMid(&Left, &Right);
	char aValue[64];

	DetailRow(&Left, Localize("Created:"), Header.m_aTimestamp);
	DetailRow(&Left, Localize("Type:"), Header.m_aType);
	const uint32_t Seconds = Header.m_Length.Get();
	DetailRow(&Left, Localize("Length:"), CMinutesText(Seconds).m_aText);
	str_format(aValue, sizeof(aValue), "%d", Header.m_Version);
	DetailRow(&Left, Localize("Version:"), aValue);

	DetailRow(&Right, Localize("Map:"), Header.m_aMapName);
	// A size too large for the int that %d expects shows as the largest int instead of a negative
	// number.
	str_format(aValue, sizeof(aValue), Localize("%d Bytes"), saturate_to_int(Header.m_MapSize.Get()));
	DetailRow(&Right, Localize("Size:"), aValue, 20.0f);
	str_format(aValue, sizeof(aValue), "%08x", Header.m_MapCrc.Get());
	DetailRow(&Right, Localize("Crc:"), aValue, 20.0f);
	DetailRow(&Right, Localize("Netversion:"), Header.m_aNetVersion);
}

void CMenus::RenderDemoButtons(CUIRect Bar, bool Activated)
{
	static CWidgetID s_RefreshButton, s_PlayButton, s_DeleteButton, s_RenameButton;
	if(DoButton_Menu(&s_RefreshButton, Localize("Refresh"), 0, Bar.CutLeft(130.0f)))
		DemolistPopulate();

	// Looked up after the refresh button, which may just have replaced the entries.
	const CDemoItem *pItem = SelectedDemo();
	const bool IsDir = pItem && pItem->m_IsDir;
	// Activating a row and pressing the button take the same path. The button stands on the right
	// of |= and is thus drawn in either case.
	Activated |=
		DoButton_Menu(&s_PlayButton, IsDir ? Localize("Open") : Localize("Play"), 0, Bar.CutRight(130.0f)) != 0;
	if(IsDir)
	{
		if(Activated)
			OpenDemoFolder(*pItem);
		return;
	}

	Bar.CutLeft(10.0f);
	// The button is asked first, so that it is drawn even while m_DeletePressed is set.
	const bool Delete = DoButton_Menu(&s_DeleteButton, Localize("Delete"), 0, Bar.CutLeft(120.0f)) || m_DeletePressed;
	Bar.CutLeft(10.0f);
	const bool Rename = DoButton_Menu(&s_RenameButton, Localize("Rename"), 0, Bar.CutLeft(120.0f));
	// Tested after the buttons are drawn, so they keep their places in an empty list and do
	// nothing there.
	if(!pItem)
		return;
	if(Activated)
		PlayDemo(*pItem);
	else if(Delete)
		OpenPopup(POPUP_DELETE_DEMO);
	else if(Rename)
	{
		// The popup starts with the present name. RenameSelectedDemo later reads the new one from
		// this same buffer.
		str_copy(m_aCurrentDemoFile, pItem->m_aFilename);
		OpenPopup(POPUP_RENAME_DEMO);
	}
}

// Folder is an entry of m_DemoList, so its name and storage type must be taken before
// DemolistPopulate clears the list.
void CMenus::OpenDemoFolder(const CDemoItem &Folder)
{
	if(Folder.IsParent())
		fs_parent_dir(m_aCurrentDemoFolder);
	else
	{
		// A path that had to be cut would list nothing, not even the way back.
		CPath aPath;
		DemoPath(Folder.m_aFilename, aPath);
		if(str_length(aPath) >= std::ssize(m_aCurrentDemoFolder))
			return;
		str_copy(m_aCurrentDemoFolder, aPath);
		m_DemolistStorageType = Folder.m_StorageType;
	}
	DemolistPopulate();
	DemolistOnUpdate(true);
}

void CMenus::PlayDemo(const CDemoItem &Demo)
{
	CPath aPath;
	DemoPath(Demo.m_aFilename, aPath);
	// A null result means that the demo plays; otherwise it is the error text. The general text is
	// swapped for its translation, and others are shown as they are.
	if(const char *pError = Client()->DemoPlayer_Play(aPath, Demo.m_StorageType))
	{
		const bool IsGeneric = str_comp(pError, "error loading demo") == 0;
		PopupMessage(Localize("Error"), IsGeneric ? Localize("Error loading demo") : pError, Localize("Ok"));
	}
}

void CMenus::DeleteSelectedDemo()
{
	const CDemoItem *pDemo = SelectedDemo();
	// Folders are refused here too, not just by the buttons that lead here.
	if(!pDemo || pDemo->m_IsDir)
		return;
	CPath aPath;
	DemoPath(pDemo->m_aFilename, aPath);
	if(Storage()->RemoveFile(aPath, pDemo->m_StorageType))
		DemolistPopulate();
	else
		PopupMessage(Localize("Error"), Localize("Unable to delete the demo"), Localize("Ok"));
}

void CMenus::RenameSelectedDemo()
{
	const CDemoItem *pDemo = SelectedDemo();
	if(!pDemo || pDemo->m_IsDir)
		return;

	// Has room for the longest text of the field plus the extension, so appending cuts nothing.
	char aNewName[sizeof(m_aCurrentDemoFile) + EXTENSION_LENGTH];
	str_copy(aNewName, m_aCurrentDemoFile);
	const int Length = str_length(aNewName);
	// The length is tested first, because a shorter name would put the pointer before the start of
	// the array. "run" becomes "run.demo", while "run.DEMO" stays as it is.
	if(Length < EXTENSION_LENGTH || str_comp_nocase(aNewName + Length - EXTENSION_LENGTH, EXTENSION) != 0)
		str_append(aNewName, EXTENSION);
	// An unchanged name is no error, but the search below would find the demo itself and report
	// one.
	if(str_comp(aNewName, pDemo->m_aFilename) == 0)
		return;

	// The system would replace a file of that name without a word.
	CPath aOldPath, aNewPath;
	DemoPath(pDemo->m_aFilename, aOldPath);
	DemoPath(aNewName, aNewPath);
	if(IsPlainFileName(aNewName) && !FolderHas(Storage(), pDemo->m_StorageType, m_aCurrentDemoFolder, aNewName) &&
		Storage()->RenameFile(aOldPath, aNewPath, pDemo->m_StorageType))
		DemolistPopulate();
	else
		PopupMessage(Localize("Error"), Localize("Unable to rename the demo"), Localize("Ok"));
}
