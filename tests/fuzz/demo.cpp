// Demo files into the client's player, with the game drawing each frame: played from the start, sought to a place
// that the input chooses, and played on from there.
#include "engine/demo.h"
#include "engine/client/client.h"
#include "engine/keys.h"
#include "engine/shared/chunk_codec.h"
#include "engine/shared/demo.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/recording_mutator.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>

static constexpr const char *FILENAME = "demos/fuzz.demo";
static constexpr const char *MUTATOR_FILENAME = "demos/mutating.demo";
static constexpr size_t HEADER_SIZE = 1 + sizeof(CDemoHeader); // with the seek byte before it

static CGameHarness *gs_pHarness;

// A short game on the stand-in server, recorded by the client itself.
static void WriteSeeds()
{
	gs_pHarness->Execute("cl_auto_race_record 0");
	if(!gs_pHarness->JoinLayout({"#      #", "#  p   #", "########"}))
		abort();
	gs_pHarness->Client()->DemoRecorder_Start("seed", false);
	gs_pHarness->Input().Press(KEY_SPACE);
	gs_pHarness->RunFor(300);
	gs_pHarness->Input().Release(KEY_SPACE);
	gs_pHarness->Server().Say("hello");
	gs_pHarness->RunFor(300);
	gs_pHarness->Client()->DemoRecorder_Stop();
	gs_pHarness->Client()->Disconnect();
	gs_pHarness->StopServer();
	gs_pHarness->Frame();
	FuzzWriteSeed("game", std::string(1, '\x80') + ReadFile(SavePath("demos/seed.demo")));
	std::filesystem::remove(SavePath("demos/seed.demo"));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	gs_pHarness = new CGameHarness;
	if(!gs_pHarness->Start())
		abort();
	if(FuzzWantsSeeds())
		WriteSeeds();
	return 0;
}

// The chunks are read by the player's own code, from a file as it reads them.
class CDemoFormat : public IRecordingFormat
{
public:
	bool Split(std::string_view File, CRecording *pRecording) const override
	{
		if(File.size() < HEADER_SIZE)
			return false;
		CDemoHeader DemoHeader;
		memcpy(&DemoHeader, File.data() + 1, sizeof(DemoHeader));
		const size_t MapSize = std::min<size_t>(DemoHeader.m_MapSize.Get(), File.size() - HEADER_SIZE);
		pRecording->m_Header = File.substr(0, HEADER_SIZE);
		pRecording->m_Kept = File.substr(HEADER_SIZE, MapSize);

		const std::string_view Chunks = File.substr(HEADER_SIZE + MapSize);
		WriteFile(SavePath(MUTATOR_FILENAME), std::string(Chunks));
		const io_ptr pFile(io_open(SavePath(MUTATOR_FILENAME).c_str(), IO_READ));
		if(!pFile)
			return false;
		int64_t End = 0;
		int PreviousTick = DEMO_NO_TICK;
		while(const std::optional<CDemoChunkHeader> Header = CDemoChunkHeader::Read(pFile.get(), PreviousTick))
		{
			std::string Stored(Header->m_Size, '\0');
			if(io_read(pFile.get(), Stored.data(), Stored.size()) != Stored.size())
				break;
			CRecordingChunk Chunk =
				Header->IsMarker() ? CRecordingChunk{} : ChunkOfStored(Stored, CChunkCodec::MAX_CAPACITY);
			Chunk.m_Type = Header->m_Type;
			Chunk.m_Tick = Header->m_Tick;
			Chunk.m_HoldsData = !Header->IsMarker();
			if(Header->IsMarker())
				PreviousTick = Header->m_Tick;
			pRecording->m_Chunks.push_back(std::move(Chunk));
			End = io_tell(pFile.get());
		}
		pRecording->m_Tail = Chunks.substr(End);
		return true;
	}

	std::string Join(const CRecording &Recording) const override
	{
		std::string File = Recording.m_Header + Recording.m_Kept;
		int PreviousTick = DEMO_NO_TICK;
		for(const CRecordingChunk &Chunk : Recording.m_Chunks)
		{
			CDemoChunkHeader Header = {
				.m_Type = static_cast<CDemoChunkHeader::EType>(Chunk.m_Type), .m_Tick = Chunk.m_Tick};
			std::string Stored;
			if(!Header.IsMarker())
			{
				std::optional<std::string> Data = StoredChunk(Chunk, CChunkCodec::MAX_CAPACITY);
				if(!Data || Data->size() > CDemoChunkHeader::MAX_DATA_SIZE)
					return {};
				Stored = std::move(*Data);
				Header.m_Size = static_cast<int>(Stored.size());
			}
			unsigned char aBytes[CDemoChunkHeader::MAX_PACKED_SIZE];
			File.append(reinterpret_cast<const char *>(aBytes), Header.Pack(aBytes, PreviousTick));
			File += Stored;
			if(Header.IsMarker())
				PreviousTick = Header.m_Tick;
		}
		return File + Recording.m_Tail;
	}

	size_t MaxChunkSize() const override { return CChunkCodec::MAX_CAPACITY; }

	// Another type, or a marker's tick moved a little or anywhere.
	void MutateFraming(CRecording *pRecording, size_t Index, CRandom &Random) const override
	{
		CRecordingChunk &Chunk = pRecording->m_Chunks[Index];
		if(Chunk.m_HoldsData || Random() % 2)
		{
			Chunk.m_Type = std::uniform_int_distribution<int>(
				CDemoChunkHeader::TYPE_UNUSED, CDemoChunkHeader::TYPE_KEYFRAME_MARKER)(Random);
			Chunk.m_HoldsData = Chunk.m_Type < CDemoChunkHeader::TYPE_MARKER;
		}
		else if(Random() % 2)
			Chunk.m_Tick += std::uniform_int_distribution<int>(-70, 70)(Random);
		else
			Chunk.m_Tick = std::uniform_int_distribution<int>(0, INT_MAX)(Random);
	}
};

const IRecordingFormat &RecordingFormat()
{
	static const CDemoFormat s_Format;
	return s_Format;
}

// The first byte is where to seek to, in 256ths of the demo; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	if(Size < 1)
		return 0;
	WriteFile(SavePath(FILENAME), std::string(reinterpret_cast<const char *>(pData + 1), Size - 1));
	CClient *pClient = gs_pHarness->Client();
	if(!pClient->DemoPlayer_Play(FILENAME, IStorage::TYPE_SAVE))
	{
		gs_pHarness->RunFrames(10);
		IDemoPlayer *pPlayer = gs_pHarness->Kernel()->RequestInterface<IDemoPlayer>();
		if(pClient->m_State == IClient::STATE_DEMOPLAYBACK)
			pPlayer->SetPos(pData[0] / 256.0f);
		gs_pHarness->RunFrames(10);
		if(pClient->m_State == IClient::STATE_DEMOPLAYBACK)
			pPlayer->SetPos(0.0f);
		gs_pHarness->RunFrames(3);
	}
	pClient->Disconnect();
	gs_pHarness->Frame();
	// The folder stays: without it the next demo's map could not be stored, and no demo would play.
	std::error_code Error;
	for(const auto &Map : std::filesystem::directory_iterator(SavePath("downloadedmaps"), Error))
		std::filesystem::remove_all(Map, Error);
	gs_pHarness->Log().Clear();
	FuzzCheckSavePathOnly();
	return 0;
}
