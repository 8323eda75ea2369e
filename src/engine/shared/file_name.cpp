#include "engine/shared/file_name.h"

#include "base/str.h"

#include <cstring>

bool IsPlainFileName(const char *pName)
{
	if(!*pName || str_comp(pName, ".") == 0 || str_comp(pName, "..") == 0)
		return false;
	for(; *pName; pName++)
		if(*pName == '/' || *pName == '\\' || static_cast<unsigned char>(*pName) < ' ')
			return false;
	return true;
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
