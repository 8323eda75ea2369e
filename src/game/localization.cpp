/*
 * Looks texts up by hash in a sorted table and falls back to the source text if there is no entry
 * or its conversions differ. Load() replaces the table and its version. A CLocConstString compares
 * that version with its own at each use and looks its text up again only when they differ.
 */
#include "game/localization.h"

#include "base/str.h"
#include "engine/console.h"
#include "engine/storage.h"
#include "game/pair_reader.h"

#include <cstring>
#include <string_view>

CLocalizationDatabase g_Localization;

static constexpr const char *LOG_SYSTEM = "localization";

// Moves past the next conversion, such as "%5.2f", and returns it; empty when none is left.
static std::string_view NextConversion(const char *&pText)
{
	const char *pStart = strchr(pText, '%');
	// "%%" prints a percent sign and takes no argument, so "100%% %d" yields just "%d".
	while(pStart && pStart[1] == '%')
		pStart = strchr(pStart + 2, '%');
	if(!pStart)
		return {};

	// For "%5.2f" this skips "5.2", and the step below takes in the "f". A text that ends early
	// stays on its terminator.
	pText = pStart + 1 + strspn(pStart + 1, "0123456789$-+ #'I*.hlLqjzZt");
	if(*pText)
		pText++;
	return {pStart, pText};
}

static bool HaveSameConversions(const char *pA, const char *pB)
{
	while(true)
	{
		const std::string_view Conversion = NextConversion(pA);
		if(Conversion != NextConversion(pB))
			return false;
		if(Conversion.empty())
			return true;
	}
}

static const char *Translate(const char *pSource, unsigned Hash)
{
	const char *pReplacement = g_Localization.FindString(Hash);
	return pReplacement && HaveSameConversions(pSource, pReplacement) ? pReplacement : pSource;
}

bool CLocalizationDatabase::Load(const char *pFilename, IStorage *pStorage, IConsole *pConsole)
{
	if(pFilename[0] == '\0')
	{
		m_aEntries.clear();
		m_CurrentVersion = 0;
		return true;
	}

	const io_ptr pFile(pStorage->OpenFile(pFilename, IO_READ, IStorage::TYPE_ALL));
	if(!pFile)
		return false;

	pConsole->Printf(IConsole::LEVEL_INFO, LOG_SYSTEM, "loaded '%s'", pFilename);
	m_aEntries.clear();
	CPairReader Pairs(pFile.get(), CPairReader::TRANSLATION, pConsole, LOG_SYSTEM);
	while(Pairs.Next())
		AddString(Pairs.Name(), Pairs.Value());
	// The counter never goes back, not even for English: load, English, load gives 1, 0, 2. A text
	// that cached under 1 thus notices the change even if it was not used in between.
	m_CurrentVersion = ++m_VersionCounter;
	return true;
}

void CLocalizationDatabase::AddString(const char *pSource, const char *pReplacement)
{
	m_aEntries.add({str_quickhash(pSource), str_duplicate(pReplacement[0] ? pReplacement : pSource)});
}

const char *CLocalizationDatabase::FindString(unsigned Hash) const
{
	const plain_range<const CEntry> Found = find_binary(m_aEntries.all(), CEntry{Hash});
	return Found.empty() ? nullptr : Found.front().m_pReplacement.get();
}

const char *Localize(const char *pText)
{
	return Translate(pText, str_quickhash(pText));
}

CLocConstString::CLocConstString(const char *pText) : m_pSource(pText), m_Hash(str_quickhash(pText)) {}

void CLocConstString::Reload() const
{
	m_Version = g_Localization.Version();
	m_pCurrent = Translate(m_pSource, m_Hash);
}

CLocConstString::operator const char *() const
{
	if(m_Version != g_Localization.Version())
		Reload();
	return m_pCurrent;
}
