/*
 * Wraps the POSIX file calls and turns their outcomes into small status codes, while the path
 * helpers edit text in the caller's buffer. The listing joins each entry to its directory, asks
 * fs_is_dir about the result and passes both answers to the callback.
 */
#include "base/fs.h"

#include "base/str.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

int fs_listdir(const char *pDirectory, FListDirCallback pfnCallback, int Type, void *pUser)
{
	DIR *pListing = opendir(pDirectory);
	if(!pListing)
		return 0;
	while(const dirent *pEntry = readdir(pListing))
	{
		// Entry names are relative to the listed directory, so the type check needs the joined
		// path.
		char aPath[2048];
		str_format(aPath, sizeof(aPath), "%s/%s", pDirectory, pEntry->d_name);
		if(pfnCallback(pEntry->d_name, fs_is_dir(aPath), Type, pUser))
			break;
	}
	closedir(pListing);
	return 0;
}

int fs_storage_path(const char *pApplicationName, char *pPath, int Size)
{
	const char *pHome = getenv("HOME");
	if(!pHome)
		return -1;
	str_format(pPath, Size, "%s/.%s", pHome, pApplicationName);
	// Starts behind HOME, whose case must survive: "/home/User/.Game" becomes "/home/User/.game".
	for(int i = str_length(pHome); i < str_length(pPath); i++)
		pPath[i] = str_lowercase(pPath[i]);
	return 0;
}

int fs_makedir(const char *pPath)
{
	return mkdir(pPath, 0755) == 0 || errno == EEXIST ? 0 : -1;
}

bool fs_is_dir(const char *pPath)
{
	// stat follows symbolic links, so a link to a directory counts as a directory.
	struct stat Status;
	return stat(pPath, &Status) == 0 && S_ISDIR(Status.st_mode);
}

int fs_remove(const char *pPath)
{
	return remove(pPath) == 0 ? 0 : 1;
}

int fs_rename(const char *pOldPath, const char *pNewPath)
{
	return rename(pOldPath, pNewPath) == 0 ? 0 : 1;
}

int fs_chdir(const char *pPath)
{
	return chdir(pPath) == 0 ? 0 : 1;
}

char *fs_getcwd(char *pBuffer, int Size)
{
	return pBuffer ? getcwd(pBuffer, Size) : nullptr;
}

int fs_parent_dir(char *pPath)
{
	for(int i = str_length(pPath) - 1; i >= 0; i--)
	{
		if(pPath[i] == '/' || pPath[i] == '\\')
		{
			pPath[i] = '\0';
			return 0;
		}
	}
	return 1;
}
