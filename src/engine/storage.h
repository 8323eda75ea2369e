// File access over an ordered list of search paths. The first is the save path, where everything is written. A
// storage type selects paths: the index of one of them, or TYPE_ALL for each in turn.
#pragma once

#include "base/io.h"
#include "engine/kernel.h"

class IStorage : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "storage";
	static constexpr int MAX_PATH_LENGTH = 512;

	enum
	{
		TYPE_SAVE = 0,
		TYPE_ALL = -1,
	};

	// Gets every entry, "." and ".." included, with the index of the path it is in. A non-zero result ends the
	// listing of that path.
	using FListCallback = int (*)(const char *pName, int IsDir, int Type, void *pUserData);

	virtual void ListDirectory(int Type, const char *pDirectory, FListCallback pfnCallback, void *pUserData) = 0;
	// Mode is that of io_open. Writing ignores the type. The buffer, if given, gets the file's full name.
	virtual IOINTERNAL *OpenFile(
		const char *pFilename, int Mode, int Type, char *pFullName = nullptr, int FullNameSize = 0) = 0;
	// Searches the tree below the directory. The buffer gets the name by which OpenFile finds the file.
	virtual bool FindFile(const char *pFilename, const char *pDirectory, int Type, char *pBuffer, int BufferSize) = 0;

	// These work in one path and fail for TYPE_ALL.
	virtual bool RemoveFile(const char *pFilename, int Type) = 0;
	virtual bool RenameFile(const char *pOldFilename, const char *pNewFilename, int Type) = 0;
	virtual bool CreateFolder(const char *pFoldername, int Type) = 0;
	// The name by which the system knows the file, whether or not it exists. Fails when it had to be cut.
	virtual bool GetFullName(const char *pFilename, int Type, char *pBuffer, int BufferSize) const = 0;
};

// Takes the whole command line: the program's own path locates the data directory and "storage.cfg".
std::unique_ptr<IStorage> CreateStorage(const char *pApplicationName, int NumArguments, const char *const *ppArguments);
