/*
 * Reads the index of translations and appends one entry for each pair in it to the caller's list.
 */
#include "game/client/components/language_index.h"

#include "engine/console.h"
#include "engine/storage.h"
#include "game/pair_reader.h"

static constexpr char SYSTEM[] = "localization";

void LoadLanguageIndexfile(IStorage *pStorage, IConsole *pConsole, sorted_array<CLanguage> *pLanguages)
{
	const io_ptr File(pStorage->OpenFile("languages/index.txt", IO_READ, IStorage::TYPE_ALL));
	if(!File)
	{
		pConsole->Print(IConsole::LEVEL_INFO, SYSTEM, "couldn't open index file");
		// The list stays as the caller passed it.
		return;
	}
	CPairReader Index(File.get(), CPairReader::INDEX, pConsole, SYSTEM);
	while(Index.Next())
	{
		CLanguage Language;
		str_copy(Language.m_aName, Index.Value());
		// An index name of "german" gives "languages/german.txt".
		str_format(Language.m_aFileName, sizeof(Language.m_aFileName), "languages/%s.txt", Index.Name());
		pLanguages->add(Language);
	}
}
