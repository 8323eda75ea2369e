// The interface in the player's language. Texts are written in English in the program and looked up, by their hash, in
// the translation that is loaded.
//
// Many of them are formats, so a translation is used only if it has the same conversions as its source text, in the
// same order. That is tested at each lookup and not when loading: the source text in the file may merely share a hash
// with the one in the program.
#pragma once

#include "base/tl/sorted_array.h"

#include <cstddef>
#include <memory>

class IConsole;
class IStorage;

class CLocalizationDatabase
{
public:
	// The empty name goes back to English. A file that can't be opened changes nothing and gives false.
	bool Load(const char *pFilename, IStorage *pStorage, IConsole *pConsole);

	// Of entries with the same hash, the last counts. An empty replacement stands for the source text.
	void AddString(const char *pSource, const char *pReplacement);
	// The replacement as it was added, or null.
	const char *FindString(unsigned Hash) const;

	// Different after each loaded file, and 0 without one.
	int Version() const { return m_CurrentVersion; }

private:
	struct CEntry
	{
		unsigned m_Hash = 0;
		std::unique_ptr<char[]> m_pReplacement = nullptr;

		bool operator<(const CEntry &Other) const { return m_Hash < Other.m_Hash; }
		bool operator==(const CEntry &Other) const { return m_Hash == Other.m_Hash; }
	};

	sorted_array<CEntry> m_aEntries;
	int m_VersionCounter = 0;
	int m_CurrentVersion = 0;
};

extern CLocalizationDatabase g_Localization;

// The translation or the text itself, valid until the language changes.
[[gnu::format_arg(1)]] const char *Localize(const char *pText);

// A constant text that looks its translation up once for each language, for labels that are drawn every frame.
class CLocConstString
{
public:
	CLocConstString(const char *pText);

	void Reload() const;
	operator const char *() const;

private:
	const char *m_pSource;
	unsigned m_Hash;
	mutable const char *m_pCurrent = nullptr;
	mutable int m_Version = -1;
};

// For tables of labels: "Jump"_loc. Like Localize, it marks the text as one that the translations must have.
inline CLocConstString operator""_loc(const char *pText, size_t)
{
	return pText;
}
