// Ghost files, as players pass them around, on the race map that is being played: read whole, then listed, loaded and
// drawn by the game's ghost component for a few frames along the path.
#include "game/client/components/ghost.h"
#include "engine/shared/chunk_codec.h"
#include "engine/shared/ghost_reader.h"
#include "engine/shared/ghost_recorder.h"
#include "engine/shared/protocol.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/recording_mutator.h"
#include "game/client/components/menus.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

using CGhostCharacter = IGhostRecorder::CGhostCharacter;
using CGhostHeader = IGhostRecorder::CGhostHeader;

static constexpr const char *PLAYER_NAME = "Ada"; // the owner of the seeds, whose best run the list loads
static constexpr const char *FILENAME = "ghosts/fuzz.gho";
static constexpr int STEADY_FRAMES = 3; // drawn at the start of the path, between its first samples
static constexpr int STRIDE_FRAMES = 6; // then spread over the rest of it
static constexpr int64_t MAX_STRIDE_MICROSECONDS = 2000000;

static CGameHarness *gs_pHarness;

static void WriteSeed(const char *pName, int Length)
{
	CClient *pClient = gs_pHarness->Client();
	CGhostRecorder Recorder;
	if(Recorder.Start(gs_pHarness->Storage(), gs_pHarness->Console(), FILENAME, pClient->GetCurrentMap(),
		   pClient->GetCurrentMapCrc(), PLAYER_NAME, "fox", 1, 0x010203, 0x040506) != 0)
		abort();
	for(int i = 0; i < Length; i++)
	{
		const CGhostCharacter Sample = {
			i * 3, -i, 256, -70000, i % 1608, 1, i % 6, i % 6 - 1, INT_MAX - i, INT_MIN + i, 1000};
		Recorder.AddInfos(&Sample);
	}
	Recorder.Stop(1.5f);
	FuzzWriteSeed(pName, ReadFile(SavePath(FILENAME)));
	std::filesystem::remove(SavePath(FILENAME));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pHarness = new CGameHarness;
	const CMapLayout Track = {"##########", "#   S    #", "# p S    #", "##########"};
	if(!gs_pHarness->Start({std::string("player_name ") + PLAYER_NAME, "cl_auto_race_record 0"}) ||
		!WriteMapLayout(gs_pHarness->Storage(), "maps/run.map", Track) || !gs_pHarness->JoinMap("maps/run.map") ||
		!gs_pHarness->Game().m_IsRace)
		abort();
	if(FuzzWantsSeeds())
	{
		WriteSeed("short", 3);
		WriteSeed("two_chunks", 520);
	}
	return 0;
}

// The chunks as the reader finds them: a size, then that much.
class CGhostFormat : public IRecordingFormat
{
public:
	bool Split(std::string_view File, CRecording *pRecording) const override
	{
		if(File.size() < sizeof(CGhostHeader))
			return false;
		pRecording->m_Header = File.substr(0, sizeof(CGhostHeader));
		size_t Position = sizeof(CGhostHeader);
		CBigEndian32 StoredSize;
		while(File.size() - Position >= sizeof(StoredSize))
		{
			memcpy(&StoredSize, File.data() + Position, sizeof(StoredSize));
			const size_t Size = StoredSize.Get();
			if(Size > IGhostRecorder::MAX_CHUNK_SIZE || File.size() - Position - sizeof(StoredSize) < Size)
				break;
			pRecording->m_Chunks.push_back(
				ChunkOfStored(File.substr(Position + sizeof(StoredSize), Size), IGhostRecorder::MAX_CHUNK_SIZE));
			Position += sizeof(StoredSize) + Size;
		}
		pRecording->m_Tail = File.substr(Position);
		return true;
	}

	std::string Join(const CRecording &Recording) const override
	{
		std::string File = Recording.m_Header;
		for(const CRecordingChunk &Chunk : Recording.m_Chunks)
		{
			const std::optional<std::string> Stored = StoredChunk(Chunk, IGhostRecorder::MAX_CHUNK_SIZE);
			if(!Stored)
				return {};
			CBigEndian32 StoredSize;
			StoredSize.Set(static_cast<uint32_t>(Stored->size()));
			File.append(reinterpret_cast<const char *>(&StoredSize), sizeof(StoredSize));
			File += *Stored;
		}
		return File + Recording.m_Tail;
	}

	size_t MaxChunkSize() const override { return IGhostRecorder::MAX_CHUNK_SIZE; }

	// The header's count of samples, which the reader stops at: that of the chunks, near it or anything.
	void MutateFraming(CRecording *pRecording, size_t, CRandom &Random) const override
	{
		CGhostHeader Header;
		memcpy(&Header, pRecording->m_Header.data(), sizeof(Header));
		int NumSamples = 0;
		for(const CRecordingChunk &Chunk : pRecording->m_Chunks)
			NumSamples += static_cast<int>(Chunk.m_Data.size() / sizeof(CGhostCharacter));
		switch(Random() % 3)
		{
		case 0: Header.m_NumSamples = NumSamples; break;
		case 1: Header.m_NumSamples = NumSamples + std::uniform_int_distribution<int>(-3, 3)(Random); break;
		default: Header.m_NumSamples = static_cast<int32_t>(Random() * 2);
		}
		memcpy(pRecording->m_Header.data(), &Header, sizeof(Header));
	}
};

const IRecordingFormat &RecordingFormat()
{
	static const CGhostFormat s_Format;
	return s_Format;
}

// As the reader gives the path to anyone. Nothing unless it is a ghost of this map.
static std::optional<size_t> ReadWhole(size_t FileSize)
{
	CClient *pClient = gs_pHarness->Client();
	CGhostReader Reader;
	if(!Reader.Open(gs_pHarness->Storage(), FILENAME, IStorage::TYPE_SAVE, pClient->GetCurrentMap(),
		   pClient->GetCurrentMapCrc()))
		return std::nullopt;
	if(!std::isfinite(Reader.Header().m_Time))
		abort();
	const size_t NumSamples = Reader.ReadSamples(gs_pHarness->Console()).size();
	if(NumSamples * sizeof(CGhostCharacter) > FileSize * 256 + 1024)
		abort();
	return NumSamples;
}

// As a player gets it: the list loads the own best run, and a click on any other.
static void Draw(size_t NumSamples)
{
	CGameClient &Game = gs_pHarness->Game();
	Game.m_pMenus->GhostlistPopulate();
	CGhostList &List = Game.m_pMenus->m_GhostList;
	for(int i = 0; i < List.Items().size(); i++)
	{
		if(!List.Items()[i].m_Active)
			List.Toggle(i, Game.m_pGhost);
	}

	gs_pHarness->Execute("gplay");
	gs_pHarness->RunFrames(STEADY_FRAMES);
	const int64_t Default = gs_pHarness->m_FrameMicroseconds;
	const int64_t PathMicroseconds = static_cast<int64_t>(NumSamples) * 1000000 / SERVER_TICK_SPEED;
	gs_pHarness->m_FrameMicroseconds = std::clamp(PathMicroseconds / STRIDE_FRAMES, Default, MAX_STRIDE_MICROSECONDS);
	gs_pHarness->RunFrames(STRIDE_FRAMES);
	gs_pHarness->m_FrameMicroseconds = Default;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	WriteFile(SavePath(FILENAME), std::string(reinterpret_cast<const char *>(pData), Size));
	if(const std::optional<size_t> NumSamples = ReadWhole(Size))
		Draw(*NumSamples);

	// A new map would find the folder empty.
	std::filesystem::remove(SavePath(FILENAME));
	gs_pHarness->Game().m_pGhost->OnMapLoad();
	if(gs_pHarness->Client()->m_State != IClient::STATE_ONLINE)
		abort();
	gs_pHarness->Log().Clear();
	FuzzCheckSavePathOnly();
	return 0;
}
