// Directories and paths. Paths are used as given: building them is the storage's job.
#pragma once

// Returns non-zero to end the listing.
using FListDirCallback = int (*)(const char *pName, int IsDir, int Type, void *pUser);

// Calls back for every entry, "." and ".." included; Type and pUser are passed through. A directory that cannot
// be opened lists as empty. Always 0.
int fs_listdir(const char *pDirectory, FListDirCallback pfnCallback, int Type, void *pUser);

// The per-user folder, "$HOME/.name" with the name in lower case. 0 on success, -1 without a HOME.
int fs_storage_path(const char *pApplicationName, char *pPath, int Size);

// 0 when it was created or something of that name exists, else -1.
int fs_makedir(const char *pPath);

bool fs_is_dir(const char *pPath);

// These three return 0 on success and 1 on failure. Renaming replaces a file that has the new name.
int fs_remove(const char *pPath);
int fs_rename(const char *pOldPath, const char *pNewPath);
int fs_chdir(const char *pPath);

// Returns the buffer, or null on failure.
char *fs_getcwd(char *pBuffer, int Size);

// Cuts the path at its last slash or backslash and returns 0; returns 1 when it has neither.
int fs_parent_dir(char *pPath);
