// The data directory's list of languages, as the settings page loads it.
#include "game/client/components/language_index.h"
#include "fuzz/fuzz_support.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <cstring>

static CTestEngine *gs_pEngine;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pEngine = new CTestEngine;
	// Needs no check for a seed run, since FuzzWriteSeed does nothing without a folder.
	FuzzWriteSeed("two", "de\n== Deutsch\nfr\n== Français\n");
	FuzzWriteSeed("odd", "##\n\nnl\n==Nederlands\r\nbad\n=\n");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	// Overwrites the list of the run before, so each input is loaded alone.
	WriteFile(SavePath("languages/index.txt"), std::string(reinterpret_cast<const char *>(pData), Size));
	sorted_array<CLanguage> Languages;
	LoadLanguageIndexfile(gs_pEngine->Storage(), gs_pEngine->Console(), &Languages);
	size_t Total = 0;
	for(int i = 0; i < Languages.size(); i++)
		Total += strlen(Languages[i].m_aName) + strlen(Languages[i].m_aFileName);
	// A generous bound on what the loader may produce from the input: 30 bytes that give two
	// languages allow 60 + 2048 = 2108 characters of names.
	if(Total > Size * 2 + 1024 * Languages.size())
		abort();
	gs_pEngine->Log().Clear();
	return 0;
}
