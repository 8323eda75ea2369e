/*
 * Builds the list of search paths once and resolves file accesses against it. Init first finds the
 * user, data and working directories, because the entries of the list may refer to them, then
 * reads the list or falls back to a standard one, and last creates the save folders. From then on
 * a type selects indices into that list, and GetFullName joins the path at an index with a name.
 */
#include "engine/storage.h"

#include "base/fs.h"
#include "base/log.h"
#include "base/str.h"
#include "engine/shared/line_reader.h"

static constexpr const char *INSTALLED_DATA_DIRS[] = {"/usr/share/vellorium/data", "/usr/share/games/vellorium/data",
	"/usr/local/share/vellorium/data", "/usr/local/share/games/vellorium/data", "/opt/vellorium/data"};

// A parent stands before its child, so that it exists by the time the child is created.
static constexpr const char *SAVE_FOLDERS[] = {
	"screenshots", "screenshots/auto", "maps", "dumps", "downloadedmaps", "demos", "demos/auto", "ghosts"};

using CPath = char[IStorage::MAX_PATH_LENGTH];

// Fails when the result had to be cut.
template<int Size>
static bool JoinPath(char (&aResult)[Size], const char *pDirectory, const char *pName)
{
	return str_format(aResult, Size, "%s/%s", pDirectory, pName) < Size;
}

// The program's folder is its name up to the last separator. There is none when the program was started without a
// folder in its name, or when the folder alone would not fit a path, however long the rest of the name.
static bool ProgramDir(CPath &aResult, const char *pProgram)
{
	int Separator = -1;
	for(int i = 0; pProgram[i]; i++)
	{
		if(pProgram[i] == '/' || pProgram[i] == '\\')
			Separator = i;
	}
	if(Separator < 0 || Separator >= IStorage::MAX_PATH_LENGTH)
		return false;
	// The size counts the terminator: in "bin/game" the separator is at 3, and a size of 4 leaves
	// "bin". A program directly in the root gives an empty folder, which JoinPath turns into
	// "/data".
	str_copy(aResult, pProgram, Separator + 1);
	return true;
}

namespace
{
class CStorage final : public IStorage
{
public:
	bool Init(const char *pApplicationName, const char *pProgram)
	{
		fs_storage_path(pApplicationName, m_aUserDir, sizeof(m_aUserDir));
		if(!FindDataDir(pProgram))
			dbg_msg("storage", "warning no data directory found");
		if(!fs_getcwd(m_aCurrentDir, sizeof(m_aCurrentDir)))
			m_aCurrentDir[0] = '\0';

		ReadPathList(pProgram);
		// Also the case when storage.cfg was read but none of its paths was accepted.
		if(m_NumPaths == 0)
		{
			dbg_msg("storage", "using standard paths");
			AddPath("$USERDIR");
			AddPath("$DATADIR");
			AddPath("$CURRENTDIR");
		}
		if(m_NumPaths == 0)
			return false;

		// An empty save path is the working directory, which needs no creating.
		if(!m_aaPaths[TYPE_SAVE][0] || fs_makedir(m_aaPaths[TYPE_SAVE]) == 0)
		{
			for(const char *pFolder : SAVE_FOLDERS)
				CreateFolder(pFolder, TYPE_SAVE);
		}
		return true;
	}

	void ListDirectory(int Type, const char *pDirectory, FListCallback pfnCallback, void *pUserData) override
	{
		CPath aFullName;
		// The callback gets the path's index as its type, so it can reach the entry in that very
		// path. With TYPE_ALL, a name that exists in several paths is reported for each of them.
		for(int i = 0; i < m_NumPaths; i++)
		{
			if(Selects(Type, i) && GetFullName(pDirectory, i, aFullName, sizeof(aFullName)))
				fs_listdir(aFullName, pfnCallback, i, pUserData);
		}
	}

	IOINTERNAL *OpenFile(const char *pFilename, int Mode, int Type, char *pFullName, int FullNameSize) override
	{
		CPath aFullName;
		const bool Writing = Mode == IO_WRITE;
		IOINTERNAL *pFile = nullptr;
		// The first path that has the file wins, so with TYPE_ALL a file in the save path hides
		// its namesakes in later ones.
		for(int i = 0; i < m_NumPaths && !pFile; i++)
		{
			if(Selects(Writing ? TYPE_SAVE : Type, i))
			{
				GetFullName(pFilename, i, aFullName, sizeof(aFullName));
				pFile = io_open(aFullName, Mode);
			}
		}

		// After a failed write the buffer still names the file that was tried; after a failed read
		// it is emptied.
		if(pFullName && FullNameSize > 0)
			str_copy(pFullName, pFile || Writing ? aFullName : "", FullNameSize);
		return pFile;
	}

	bool FindFile(const char *pFilename, const char *pDirectory, int Type, char *pBuffer, int BufferSize) override
	{
		if(BufferSize <= 0)
			return false;
		pBuffer[0] = '\0';
		CSearch Search = {this, pFilename, pDirectory, pBuffer, BufferSize};
		// The result buffer doubles as the flag for a match: once it is filled, this loop ends,
		// and SearchEntry's result ends the listings at every depth.
		for(int i = 0; i < m_NumPaths && !pBuffer[0]; i++)
		{
			if(Selects(Type, i))
				ListDirectory(i, pDirectory, SearchEntry, &Search);
		}
		return pBuffer[0] != '\0';
	}

	bool RemoveFile(const char *pFilename, int Type) override
	{
		CPath aFullName;
		return GetFullName(pFilename, Type, aFullName, sizeof(aFullName)) && fs_remove(aFullName) == 0;
	}

	bool RenameFile(const char *pOldFilename, const char *pNewFilename, int Type) override
	{
		CPath aOld, aNew;
		return GetFullName(pOldFilename, Type, aOld, sizeof(aOld)) &&
			GetFullName(pNewFilename, Type, aNew, sizeof(aNew)) && fs_rename(aOld, aNew) == 0;
	}

	bool CreateFolder(const char *pFoldername, int Type) override
	{
		CPath aFullName;
		return GetFullName(pFoldername, Type, aFullName, sizeof(aFullName)) && fs_makedir(aFullName) == 0;
	}

	bool GetFullName(const char *pFilename, int Type, char *pBuffer, int BufferSize) const override
	{
		// TYPE_ALL is -1 and stops here, which is how the operations on a single path come to fail
		// for it.
		if(Type < 0 || Type >= m_NumPaths)
			return false;
		const char *pPath = m_aaPaths[Type];
		// No slash follows an empty path, or "demos" would become "/demos" in the root.
		return str_format(pBuffer, BufferSize, "%s%s%s", pPath, pPath[0] ? "/" : "", pFilename) < BufferSize;
	}

private:
	static constexpr int MAX_PATHS = 16;

	// Travels through the user pointer of ListDirectory. The directory differs from depth to
	// depth, while the result is the caller's one buffer throughout.
	struct CSearch
	{
		CStorage *m_pStorage;
		const char *m_pFilename;
		const char *m_pDirectory;
		char *m_pResult;
		int m_ResultSize;
	};

	static bool Selects(int Type, int Path) { return Type == TYPE_ALL || Type == Path; }

	static int SearchEntry(const char *pName, int IsDir, int Type, void *pUserData)
	{
		// A copy, so that going down a level changes the directory only for the entries below, and
		// the caller's listing goes on with its own.
		CSearch Search = *static_cast<CSearch *>(pUserData);
		CPath aEntry;
		// Skipping names with a leading dot leaves out "." and "..", which would recurse without
		// end, and hidden folders with them. A folder whose joined name does not fit a path is
		// passed over.
		if(!IsDir && str_comp(pName, Search.m_pFilename) == 0)
			str_format(Search.m_pResult, Search.m_ResultSize, "%s/%s", Search.m_pDirectory, pName);
		else if(IsDir && pName[0] != '.' && JoinPath(aEntry, Search.m_pDirectory, pName))
		{
			Search.m_pDirectory = aEntry;
			Search.m_pStorage->ListDirectory(Type, aEntry, SearchEntry, &Search);
		}
		return Search.m_pResult[0] != '\0';
	}

	bool TryDataDir(const char *pDirectory)
	{
		// Only looked at, so it may be longer than a path: the directory itself may take a whole one.
		char aLandmark[IStorage::MAX_PATH_LENGTH + sizeof("/mapres")];
		// A folder counts as the data directory only when it contains "mapres".
		if(!JoinPath(aLandmark, pDirectory, "mapres") || !fs_is_dir(aLandmark))
			return false;
		str_copy(m_aDataDir, pDirectory);
		return true;
	}

	bool FindDataDir(const char *pProgram)
	{
		CPath aProgramDir, aBesideProgram;
		// The first match wins, so data in the working directory or beside the program takes
		// precedence over an installed copy.
		if(TryDataDir("data") ||
			(ProgramDir(aProgramDir, pProgram) && JoinPath(aBesideProgram, aProgramDir, "data") &&
				TryDataDir(aBesideProgram)))
			return true;
		for(const char *pDirectory : INSTALLED_DATA_DIRS)
		{
			if(TryDataDir(pDirectory))
				return true;
		}
		return false;
	}

	// Every line of "storage.cfg" but "add_path <path>" is a comment.
	void ReadPathList(const char *pProgram)
	{
		// The space belongs to the command, so the length is 9 and the path begins right behind
		// it.
		static constexpr char COMMAND[] = "add_path ";
		static constexpr int COMMAND_LENGTH = sizeof(COMMAND) - 1;

		CPath aProgramDir;
		char aBesideProgram[IStorage::MAX_PATH_LENGTH + sizeof("/storage.cfg")]; // only opened, so it may be longer
		io_ptr pFile(io_open("storage.cfg", IO_READ));
		if(!pFile && ProgramDir(aProgramDir, pProgram) && JoinPath(aBesideProgram, aProgramDir, "storage.cfg"))
			pFile.reset(io_open(aBesideProgram, IO_READ));
		if(!pFile)
		{
			dbg_msg("storage", "couldn't open storage.cfg");
			return;
		}

		CLineReader Reader;
		Reader.Init(pFile.get());
		while(const char *pLine = Reader.Get())
		{
			if(str_starts_with(pLine, COMMAND) && pLine[COMMAND_LENGTH])
				AddPath(pLine + COMMAND_LENGTH);
		}

		if(m_NumPaths == 0)
			dbg_msg("storage", "no paths found in storage.cfg");
	}

	// Paths are numbered in the order of the calls, and a rejected one leaves no gap. If
	// "$USERDIR" comes first but is unknown, the next accepted path gets index 0 and with it all
	// writing.
	void AddPath(const char *pPath)
	{
		// Append does no check of its own, so this is what keeps it inside the array.
		if(m_NumPaths == MAX_PATHS)
			return;

		if(str_comp(pPath, "$USERDIR") == 0)
			AddKnownDir(pPath, m_aUserDir);
		else if(str_comp(pPath, "$DATADIR") == 0)
			AddKnownDir(pPath, m_aDataDir);
		else if(str_comp(pPath, "$CURRENTDIR") == 0)
		{
			// The full name serves only the log, so this entry works even when the working
			// directory could not be determined.
			Append("");
			dbg_msg("storage", "added path '$CURRENTDIR' ('%s')", m_aCurrentDir);
		}
		else if(fs_is_dir(pPath))
		{
			Append(pPath);
			dbg_msg("storage", "added path '%s'", pPath);
		}
	}

	void AddKnownDir(const char *pVariable, const char *pDirectory)
	{
		// Appending an empty name would add the working directory instead.
		if(!pDirectory[0])
			return;
		Append(pDirectory);
		dbg_msg("storage", "added path '%s' ('%s')", pVariable, pDirectory);
	}

	void Append(const char *pPath) { str_copy(m_aaPaths[m_NumPaths++], pPath, sizeof(CPath)); }

	CPath m_aaPaths[MAX_PATHS] = {}; // an empty one stands for the working directory
	int m_NumPaths = 0;
	CPath m_aDataDir = "";
	CPath m_aUserDir = "";
	CPath m_aCurrentDir = "";
};
} // namespace

std::unique_ptr<IStorage> CreateStorage(const char *pApplicationName, int NumArguments, const char *const *ppArguments)
{
	auto pStorage = std::make_unique<CStorage>();
	// Without arguments the program's name is empty, ProgramDir finds no separator, and the places
	// beside the program are not searched.
	if(!pStorage->Init(pApplicationName, NumArguments > 0 ? ppArguments[0] : ""))
	{
		dbg_msg("storage", "initialisation failed");
		return nullptr;
	}
	return pStorage;
}
