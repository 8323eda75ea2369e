// The editor's side of map files: saving, opening and appending from the file dialog and the debug keys.
#include "game/editor/map_files.h"

#include "base/log.h"
#include "base/str.h"
#include "engine/console.h"
#include "game/editor/editor.h"

#include <cstdarg>

static constexpr char CONSOLE_SYSTEM[] = "editor";

void PrintMapFileMessage(const CEditor *pEditor, int Level, const char *pFormat, ...)
{
	char aText[IConsole::MAX_STATEMENT_LENGTH];
	va_list Arguments;
	va_start(Arguments, pFormat);
	str_format_list(aText, sizeof(aText), pFormat, Arguments);
	va_end(Arguments);
	if(pEditor->Console())
		pEditor->Console()->Print(Level, CONSOLE_SYSTEM, aText);
	else
		dbg_msg(CONSOLE_SYSTEM, "%s", aText);
}

int CEditor::Save(const char *pFilename)
{
	return m_Map.Save(Storage(), pFilename);
}

// The editor starts afresh only with a map that could be read; otherwise everything stays as it was.
int CEditor::Load(const char *pFilename, int StorageType)
{
	CEditorMap Loaded(this);
	if(!Loaded.Load(Storage(), pFilename, StorageType))
		return 0;
	Reset(false);
	m_Map.TakeOver(&Loaded);
	return 1;
}

int CEditor::Append(const char *pFilename, int StorageType)
{
	CEditorMap Appended(this);
	if(!Appended.Load(Storage(), pFilename, StorageType))
		return 0;
	m_Map.TakeOverContent(&Appended);
	return 1;
}

// "Save" may write to the name directly only when it lies in the save path and was not reached through a link.
static bool IsDirectSaveName(const CEditor *pEditor, int StorageType)
{
	return StorageType == IStorage::TYPE_SAVE && pEditor->m_pFileDialogPath == pEditor->m_aFileDialogCurrentFolder;
}

void CEditor::CallbackSaveMap(const char *pFilename, int StorageType, void *pUser)
{
	CEditor *pEditor = static_cast<CEditor *>(pUser);
	char aFilename[FILENAME_SIZE];
	MapSaveName(aFilename, sizeof(aFilename), pFilename);

	if(pEditor->Save(aFilename))
	{
		str_copy(pEditor->m_aFileName, aFilename);
		pEditor->m_ValidSaveFilename = IsDirectSaveName(pEditor, StorageType);
		pEditor->m_Map.m_Modified = false;
	}
	pEditor->m_Dialog = DIALOG_NONE;
}

void CEditor::CallbackOpenMap(const char *pFilename, int StorageType, void *pUser)
{
	CEditor *pEditor = static_cast<CEditor *>(pUser);
	if(!pEditor->Load(pFilename, StorageType))
		return;
	str_copy(pEditor->m_aFileName, pFilename);
	pEditor->m_ValidSaveFilename = IsDirectSaveName(pEditor, StorageType);
	pEditor->SortImages();
	pEditor->m_Dialog = DIALOG_NONE;
	pEditor->m_Map.m_Modified = false;
}

void CEditor::CallbackAppendMap(const char *pFilename, int StorageType, void *pUser)
{
	// A map that could not be appended leaves everything as it was, the order of the images included.
	CEditor *pEditor = static_cast<CEditor *>(pUser);
	if(pEditor->Append(pFilename, StorageType))
		pEditor->SortImages();
	pEditor->m_Dialog = DIALOG_NONE;
}
