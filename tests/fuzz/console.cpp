// Console text, line by line, as typed into the local console or read from a settings file: the engine's own
// commands and every setting.
#include "fuzz/fuzz_support.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

static CTestEngine *gs_pEngine;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pEngine = new CTestEngine;
	FuzzWriteSeed("settings",
		"player_name \"Ada \\\"the\\\" first\"\nsnd_volume 50; cl_race_ghost 1\n"
		"echo hi # a comment\ntoggle snd_enable 0 1\n");
	FuzzWriteSeed("exec", "exec settings.cfg\nadd_favorite 127.0.0.1:8303\necho \"%s %d\"\nplayer_clan\n");
	WriteFile(SavePath("settings.cfg"), "player_name x\nexec settings.cfg\n");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	const std::string Text(reinterpret_cast<const char *>(pData), Size);
	size_t Start = 0;
	while(Start <= Text.size())
	{
		size_t End = Text.find('\n', Start);
		if(End == std::string::npos)
			End = Text.size();
		gs_pEngine->Console()->ExecuteLine(Text.substr(Start, End - Start).c_str());
		Start = End + 1;
	}
	FuzzCheckSavePathOnly();
	gs_pEngine->Log().Clear();
	return 0;
}
