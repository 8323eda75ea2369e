// The translations that the data directory offers. "languages/index.txt" pairs each file's name with the name that
// the language has for itself.
#pragma once

#include "base/str.h"
#include "base/tl/sorted_array.h"

class IConsole;
class IStorage;

struct CLanguage
{
	char m_aName[128] = "English";
	char m_aFileName[128] = ""; // empty for the program's own texts

	bool operator<(const CLanguage &Other) const { return str_comp(m_aName, Other.m_aName) < 0; }
};

// Adds to the list.
void LoadLanguageIndexfile(IStorage *pStorage, IConsole *pConsole, sorted_array<CLanguage> *pLanguages);
