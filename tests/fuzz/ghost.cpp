// Ghost files, as players pass them around: opened for the map that is being played and read whole.
#include "engine/shared/ghost_reader.h"
#include "engine/shared/ghost_recorder.h"
#include "fuzz/fuzz_support.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <climits>
#include <cmath>

static constexpr const char *FILENAME = "ghosts/fuzz.gho";
static constexpr const char *MAP_NAME = "hill";
static constexpr unsigned MAP_CRC = 0x11223344;

static CTestEngine *gs_pEngine;

static void WriteSeed(const char *pName, int Length)
{
	CGhostRecorder Recorder;
	if(Recorder.Start(gs_pEngine->Storage(), gs_pEngine->Console(), FILENAME, MAP_NAME, MAP_CRC, "Ada", "fox", 1,
		   0x010203, 0x040506) != 0)
		abort();
	for(int i = 0; i < Length; i++)
	{
		const IGhostRecorder::CGhostCharacter Sample = {
			i * 3, -i, 256, -70000, i % 1608, 1, 2, i % 6, INT_MAX - i, INT_MIN + i, 1000};
		Recorder.AddInfos(&Sample);
	}
	Recorder.Stop(1.5f);
	FuzzWriteSeed(pName, ReadFile(SavePath(FILENAME)));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pEngine = new CTestEngine;
	if(FuzzWantsSeeds())
	{
		WriteSeed("short", 3);
		WriteSeed("two_chunks", 520);
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	WriteFile(SavePath(FILENAME), std::string(reinterpret_cast<const char *>(pData), Size));
	CGhostReader Reader;
	if(!Reader.Open(gs_pEngine->Storage(), FILENAME, IStorage::TYPE_SAVE, MAP_NAME, MAP_CRC))
		return 0;
	if(!std::isfinite(Reader.Header().m_Time))
		abort();
	const auto Path = Reader.ReadSamples(gs_pEngine->Console());
	if(static_cast<size_t>(Path.size()) * sizeof(IGhostRecorder::CGhostCharacter) > Size * 256 + 1024)
		abort();
	gs_pEngine->Log().Clear();
	return 0;
}
