/*
 * Records a demo as a header, a copy of the map file and then a stream of chunks. A snapshot is
 * compressed into one shared buffer, as a delta to the last stored snapshot or whole as a
 * keyframe; its tick marker is written first and the data after it. Messages use the same buffer
 * but carry no marker, so they follow the tick marked before them. Start has to succeed before
 * anything is recorded, and Stop hands over the header again with the length, which isn't known
 * until then.
 */
#include "engine/shared/demo_recorder.h"

#include "base/math.h"
#include "base/str.h"
#include "engine/console.h"
#include "engine/shared/data_file.h"
#include "engine/shared/map_search.h"
#include "engine/shared/protocol.h"
#include "engine/shared/snapshot_delta.h"

static constexpr const char *LOG_SYSTEM = "demo_recorder";

// The most ticks that follow a keyframe before the next, and so the most that a seek has to play.
static constexpr int KEYFRAME_INTERVAL = 5 * SERVER_TICK_SPEED;

// Checks the CRC of a path before opening it, so a map of the same name but other contents is
// passed over.
static io_ptr OpenMap(IStorage *pStorage, const char *pMapName, unsigned MapCrc)
{
	io_ptr pFile;
	SearchMap(pStorage, pMapName, MapCrc, [&](const char *pPath) {
		unsigned Crc, Size;
		if(CDataFileReader::GetCrcSize(pStorage, pPath, IStorage::TYPE_ALL, &Crc, &Size) && Crc == MapCrc)
			pFile.reset(pStorage->OpenFile(pPath, IO_READ, IStorage::TYPE_ALL));
		return pFile != nullptr;
	});
	return pFile;
}

CDemoRecorder::CDemoRecorder(CSnapshotDelta *pSnapshotDelta) : m_pSnapshotDelta(pSnapshotDelta), m_File(LOG_SYSTEM) {}

int CDemoRecorder::Start(IStorage *pStorage, IConsole *pConsole, const char *pFilename, const char *pNetVersion,
	const char *pMapName, unsigned MapCrc, const char *pType)
{
	if(IsRecording())
		return -1;

	m_pConsole = pConsole;
	// The map is looked up before the demo file is created, so a missing map leaves no empty demo
	// behind.
	const io_ptr pMapFile = OpenMap(pStorage, pMapName, MapCrc);
	if(!pMapFile)
	{
		m_pConsole->Printf(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "Unable to open mapfile '%s'", pMapName);
		return -1;
	}
	if(!m_File.Open(pStorage, pConsole, pFilename))
	{
		m_pConsole->Printf(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "Unable to open '%s' for recording", pFilename);
		return -1;
	}

	// Clears what an earlier recording left, including the length, which only Stop fills in.
	m_Header = {};
	str_copy(m_Header.m_aMarker, CDemoHeader::MARKER);
	m_Header.m_Version = CDemoHeader::VERSION;
	str_copy(m_Header.m_aNetVersion, pNetVersion);
	str_copy(m_Header.m_aMapName, pMapName);
	m_Header.m_MapSize.Set(static_cast<uint32_t>(io_length(pMapFile.get())));
	m_Header.m_MapCrc.Set(MapCrc);
	str_copy(m_Header.m_aType, pType);
	str_timestamp(m_Header.m_aTimestamp, sizeof(m_Header.m_aTimestamp));
	m_File.Append(&m_Header, sizeof(m_Header));
	CopyMap(pMapFile.get());

	// Without a keyframe tick the first snapshot has to be a keyframe, so no delta is taken
	// against a snapshot left from an earlier recording.
	m_FirstTick = m_LastMarkerTick = m_LastKeyFrameTick = DEMO_NO_TICK;
	m_pConsole->Printf(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "Recording to '%s'", pFilename);
	return 0;
}

void CDemoRecorder::CopyMap(IOINTERNAL *pMapFile)
{
	unsigned char aBlock[DEMO_MAP_BLOCK_SIZE];
	size_t Copied = 0;
	while(const size_t Size = io_read(pMapFile, aBlock, sizeof(aBlock)))
	{
		m_File.Append(aBlock, Size);
		Copied += Size;
	}
	// The header already appended states the file's length, so a read that ends early would make
	// the two disagree.
	if(Copied != m_Header.m_MapSize.Get())
		m_File.MarkIncomplete();
}

void CDemoRecorder::RecordSnapshot(int Tick, const void *pSnapshot, int Size)
{
	if(!IsRecording())
		return;

	// A keyframe also stands in for a change that no delta can express.
	const bool KeyFrameDue =
		m_LastKeyFrameTick == DEMO_NO_TICK || saturating_sub(Tick, m_LastKeyFrameTick) > KEYFRAME_INTERVAL;
	// No delta is tried when a keyframe is due. With the last keyframe at tick T, a snapshot at T
	// + KEYFRAME_INTERVAL may still be a delta; one tick later it may not.
	const bool WroteDelta = !KeyFrameDue && WriteDelta(Tick, static_cast<const CSnapshot *>(pSnapshot));
	// The base for the next delta moves only when this snapshot was stored. After a failure,
	// deltas still refer to the last one that the file holds.
	if(WroteDelta || WriteKeyFrame(Tick, pSnapshot, Size))
		m_LastSnapshot.Set(pSnapshot, Size);
	else
		m_File.MarkIncomplete();
}

void CDemoRecorder::RecordMessage(const void *pData, int Size)
{
	if(!IsRecording())
		return;

	if(Compress(pData, Size))
		Write(CDemoChunkHeader::TYPE_MESSAGE);
	else
		m_File.MarkIncomplete();
}

bool CDemoRecorder::WriteDelta(int Tick, const CSnapshot *pSnapshot)
{
	int32_t aDelta[CSnapshotDelta::MAX_SIZE / sizeof(int32_t)];
	const int DeltaSize = m_pSnapshotDelta->CreateDelta(m_LastSnapshot.Get(), pSnapshot, aDelta);
	// Compressing before the marker is written keeps the file untouched on failure, so
	// RecordSnapshot can still try a keyframe for the same tick.
	if(DeltaSize < 0 || !Compress(aDelta, DeltaSize))
		return false;

	WriteTickMarker(Tick, false);
	// An unchanged snapshot leaves just its marker, so the tick is still in the demo.
	if(DeltaSize > 0)
		Write(CDemoChunkHeader::TYPE_DELTA);
	return true;
}

bool CDemoRecorder::WriteKeyFrame(int Tick, const void *pSnapshot, int Size)
{
	if(!Compress(pSnapshot, Size))
		return false;

	WriteTickMarker(Tick, true);
	Write(CDemoChunkHeader::TYPE_SNAPSHOT);
	// Only a stored keyframe restarts the interval; one that was due and failed is due again at
	// the next snapshot.
	m_LastKeyFrameTick = Tick;
	return true;
}

bool CDemoRecorder::Compress(const void *pData, int Size)
{
	// This overwrites the shared buffer even when it fails, so a Write must come before the next
	// Compress.
	m_CompressedSize = CChunkCodec::Compress(pData, Size, m_aCompressed);
	return m_CompressedSize >= 0 && m_CompressedSize <= CDemoChunkHeader::MAX_DATA_SIZE;
}

void CDemoRecorder::WriteTickMarker(int Tick, bool IsKeyFrame)
{
	const auto Type = IsKeyFrame ? CDemoChunkHeader::TYPE_KEYFRAME_MARKER : CDemoChunkHeader::TYPE_MARKER;
	// The header is packed against the tick of the previous marker, so m_LastMarkerTick may move
	// only afterwards.
	WriteChunkHeader({.m_Type = Type, .m_Tick = Tick});
	m_LastMarkerTick = Tick;
	if(m_FirstTick == DEMO_NO_TICK)
		m_FirstTick = Tick;
}

void CDemoRecorder::Write(CDemoChunkHeader::EType Type)
{
	WriteChunkHeader({.m_Type = Type, .m_Size = m_CompressedSize});
	m_File.Append(m_aCompressed, m_CompressedSize);
}

void CDemoRecorder::WriteChunkHeader(const CDemoChunkHeader &Header)
{
	unsigned char aBytes[CDemoChunkHeader::MAX_PACKED_SIZE];
	m_File.Append(aBytes, Header.Pack(aBytes, m_LastMarkerTick));
}

int CDemoRecorder::Length() const
{
	// Whole seconds, rounded down: one tick short of three seconds gives 2. Before the first
	// snapshot both ticks are equal and the result is 0.
	return std::max(saturating_sub(m_LastMarkerTick, m_FirstTick), 0) / SERVER_TICK_SPEED;
}

int CDemoRecorder::Stop()
{
	if(!IsRecording())
		return -1;

	m_Header.m_Length.Set(Length());
	const bool Complete = m_File.Close(&m_Header, sizeof(m_Header));
	m_pConsole->Print(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "Stopped recording");
	return Complete ? 0 : -1;
}
