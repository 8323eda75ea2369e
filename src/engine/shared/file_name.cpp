/*
 * Checks, cuts and cleans text for use in file names, working on the characters alone without
 * asking the file system.
 */
#include "engine/shared/file_name.h"

#include "base/str.h"

#include <algorithm>
#include <cstring>

bool IsPlainFileName(const char *pName)
{
	if(!*pName || str_comp(pName, ".") == 0 || str_comp(pName, "..") == 0)
		return false;
	// Without the cast, bytes above 127 would be negative where char is signed, and UTF-8 names
	// would be refused as control characters.
	for(; *pName; pName++)
		if(*pName == '/' || *pName == '\\' || static_cast<unsigned char>(*pName) < ' ')
			return false;
	return true;
}

void BaseNameOf(const char *pPath, char *pName, int NameSize)
{
	const char *pStart = pPath;
	const char *pDot = nullptr;
	for(const char *pChar = pPath; *pChar; pChar++)
	{
		if(*pChar == '/' || *pChar == '\\')
		{
			pStart = pChar + 1;
			// A dot in a folder's name starts no extension, as in "maps.old/Forest".
			pDot = nullptr;
		}
		else if(*pChar == '.')
			pDot = pChar;
	}
	const int Length = pDot ? static_cast<int>(pDot - pStart) : str_length(pStart);
	// The size includes the terminator: "Forest.map" has a Length of 6 and needs 7 bytes.
	str_copy(pName, pStart, std::min(Length + 1, NameSize));
}

void ClearFilename(char *pName)
{
	for(; *pName; pName++)
		if(std::strchr("\"*/:<>?\\|", *pName))
			*pName = '%';
}

CFileSafeName::CFileSafeName(const char *pPlayerName)
{
	str_copy(m_aText, pPlayerName);
	ClearFilename(m_aText);
}
