// Translation files, loaded and then looked up as the menus do it, formats included.
#include "base/str.h"
#include "fuzz/fuzz_support.h"
#include "game/localization.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

static CTestEngine *gs_pEngine;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pEngine = new CTestEngine;
	// Mixes line endings, a comment, an entry with nothing after its marker and one without the
	// space.
	FuzzWriteSeed("plain", "# German\n\nQuit\n== Beenden\r\nPlay\n== \nYes\n==Ja\n");
	FuzzWriteSeed("formats", "%d of %d\n== %d von %d\n%s joined\n== %s ist da\n%.1f%%\n== %.1f %%\n");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	WriteFile(SavePath("languages/fuzz.txt"), std::string(reinterpret_cast<const char *>(pData), Size));
	// Whatever the bytes are, loading has to succeed: the file was just written, so a refusal ends
	// the run as a finding.
	if(!g_Localization.Load("languages/fuzz.txt", gs_pEngine->Storage(), gs_pEngine->Console()))
		abort();
	char aBuffer[256];
	// The format may come from the input, but the arguments keep the types of the key, here two
	// ints. Nothing compares the text; a bad lookup or format shows as a crash or a sanitizer
	// report.
	str_format(aBuffer, sizeof(aBuffer), Localize("%d of %d"), 3, 4);
	str_format(aBuffer, sizeof(aBuffer), Localize("%s joined"), "Ada");
	str_format(aBuffer, sizeof(aBuffer), Localize("%.1f%%"), 12.5f);
	for(const char *pText : {"Quit", "Play", "Yes", ""})
		str_copy(aBuffer, Localize(pText));
	gs_pEngine->Log().Clear();
	return 0;
}
