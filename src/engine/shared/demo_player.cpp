/*
 * Opens a demo, saves its map, and plays its chunks to the listener in step with the clock. Load
 * leaves the file at the first chunk, Play reads ahead until there is a span to show, and Update
 * then calls DoTick whenever the clock reaches the current tick. SetPos jumps to a keyframe and
 * plays forward from there. An open m_pFile is what counts as playing; bad data or the listener
 * can close it in the middle of a tick, so the loops keep asking IsPlaying.
 */
#include "engine/shared/demo_player.h"

#include "base/clock.h"
#include "base/math.h"
#include "base/str.h"
#include "engine/console.h"
#include "engine/shared/file_name.h"
#include "engine/shared/map_search.h"
#include "engine/shared/protocol.h"
#include "engine/shared/snapshot_delta.h"
#include "engine/shared/staged_file.h"
#include "engine/storage.h"

#include <algorithm>
#include <zlib.h>

static constexpr const char *LOG_SYSTEM = "demo_player";

// A seek ends this many ticks before the place that was asked for.
static constexpr int SEEK_LEAD_TICKS = 5;

int CDemoPlayer::Load(IStorage *pStorage, IConsole *pConsole, const char *pFilename, int StorageType)
{
	Stop();
	m_pConsole = pConsole;
	io_ptr pFile(pStorage->OpenFile(pFilename, IO_READ, StorageType));
	if(!pFile)
	{
		m_pConsole->Printf(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "could not open '%s'", pFilename);
		return -1;
	}

	m_Info = {};
	Rewind();
	m_Header = ReadDemoHeader(pFile.get());
	if(!CheckHeader(pFilename))
		return -1;

	ExtractMap(pStorage, pFile.get());
	// ExtractMap may return without reading the map, so the first chunk's place is worked out from
	// the header instead of the current position. ScanFile starts there and comes back to it.
	io_seek(pFile.get(), int64_t{sizeof(m_Header)} + m_Header.m_MapSize.Get(), IO_SEEK_START);
	m_Index.ScanFile(pFile.get());
	m_Info.m_FirstTick = m_Index.FirstTick();
	m_Info.m_LastTick = m_Index.LastTick();
	m_Info.m_NumKeyFrames = static_cast<int>(m_Index.KeyFrames().size());

	// Set last, so that every failure above leaves the player with no demo open.
	m_pFile = std::move(pFile);
	str_copy(m_aFilename, pFilename);
	return 0;
}

bool CDemoPlayer::CheckHeader(const char *pFilename)
{
	if(!HasDemoMarker(m_Header))
		m_pConsole->Printf(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "'%s' is not a demo file", pFilename);
	else if(m_Header.m_Version < CDemoHeader::VERSION)
		m_pConsole->Printf(
			IConsole::LEVEL_STANDARD, LOG_SYSTEM, "demo version %d is not supported", m_Header.m_Version);
	else
		return true;
	return false;
}

// The file's name promises its CRC to every later game on that map, so only the whole, right map may get it.
void CDemoPlayer::ExtractMap(IStorage *pStorage, IOINTERNAL *pFile) const
{
	size_t Left = m_Header.m_MapSize.Get();
	const unsigned WantedCrc = m_Header.m_MapCrc.Get();
	// The name comes from the demo and becomes part of a path, so only a plain file name is
	// accepted.
	if(Left == 0 || !IsPlainFileName(m_Header.m_aMapName))
		return;

	char aPath[IStorage::MAX_PATH_LENGTH];
	FormatDownloadedMapPath(aPath, m_Header.m_aMapName, WantedCrc);
	const io_ptr pKnownMap(pStorage->OpenFile(aPath, IO_READ, IStorage::TYPE_ALL));
	CStagedFile Map;
	if(pKnownMap || !Map.Open(pStorage, aPath))
		return;

	unsigned char aBlock[DEMO_MAP_BLOCK_SIZE];
	uLong Crc = 0;
	// A map of 150000 bytes is read as 65536, 65536 and 18928; then Left is 0 and the empty read
	// ends the loop. A file that is too short ends it with Left above 0.
	while(const size_t Size = io_read(pFile, aBlock, std::min(Left, sizeof(aBlock))))
	{
		Crc = crc32(Crc, aBlock, static_cast<uInt>(Size));
		Map.Write(aBlock, Size);
		Left -= Size;
	}
	if(Left == 0 && Crc == WantedCrc)
		Map.Commit();
}

// Forgets what was played, which says nothing about the place where reading goes on.
void CDemoPlayer::Rewind()
{
	m_Info.m_PreviousTick = m_Info.m_CurrentTick = m_Info.m_NextTick = DEMO_NO_TICK;
	m_LastSnapshot.Clear();
	m_LastSnapshotSize = NO_SNAPSHOT;
}

void CDemoPlayer::Play()
{
	// Each DoTick moves the ticks along by one place. With markers at 10, 12 and 14, the first
	// call sets next to 10, the second makes 10 current, and the third leaves 10, 12 and 14 as
	// previous, current and next.
	while(m_Info.m_PreviousTick == DEMO_NO_TICK && IsPlaying())
		DoTick();
	m_Info.m_CurrentTime = TickToTime(m_Info.m_PreviousTick);
	m_Info.m_LastUpdate = time_get();
}

bool CDemoPlayer::NextFrame()
{
	if(IsPlaying())
		DoTick();
	// Still true at the end of the file, where playback pauses but the demo stays open.
	return IsPlaying();
}

void CDemoPlayer::Update()
{
	const int64_t Now = time_get();
	const int64_t Elapsed = Now - m_Info.m_LastUpdate;
	// Moves on during a pause too, so that the paused time is not played in one leap afterwards.
	m_Info.m_LastUpdate = Now;
	if(!IsPlaying() || m_Info.m_Paused)
		return;

	// Playback never runs backwards, not even when the system clock does.
	m_Info.m_CurrentTime += std::max(truncate_to_int(static_cast<double>(Elapsed) * m_Info.m_Speed), 0);
	// With ticks 10, 12 and 14 and the clock at 13, one DoTick makes 12 previous and 14 current,
	// and the loop ends. A long frame may play several ticks here.
	while(m_Info.m_CurrentTime >= TickToTime(m_Info.m_CurrentTick))
	{
		if(!DoTick() || m_Info.m_Paused)
			return;
	}

	UpdateTickFractions();
	if(m_Info.m_CurrentTick == m_Info.m_PreviousTick || m_Info.m_CurrentTick == m_Info.m_NextTick)
	{
		m_pConsole->Printf(IConsole::LEVEL_INFO, LOG_SYSTEM, "tick error prev=%d cur=%d next=%d", m_Info.m_PreviousTick,
			m_Info.m_CurrentTick, m_Info.m_NextTick);
	}
}

void CDemoPlayer::UpdateTickFractions()
{
	// With previous tick 10, current tick 14 and the clock at 11, m_IntraTick is 0.25. The start
	// is subtracted as an integer, since a float would lose precision on a large clock value. Span
	// is 0 when a tick repeats, hence the test before dividing.
	const int64_t PreviousStart = TickToTime(m_Info.m_PreviousTick);
	const int64_t Span = TickToTime(m_Info.m_CurrentTick) - PreviousStart;
	const auto SincePrevious = static_cast<float>(m_Info.m_CurrentTime - PreviousStart);
	m_Info.m_IntraTick = Span > 0 ? SincePrevious / static_cast<float>(Span) : 0.0f;
	m_Info.m_TickTime = SincePrevious / time_freq();
}

int CDemoPlayer::SetPos(float Fraction)
{
	// Half of a demo with 20 keyframes and ticks 0 to 1000 gives guess 10 and wanted tick 495. The
	// guess also serves as the range check: a fraction of 1 gives 20 and is refused, and so is any
	// seek without keyframes, which Find could not handle.
	const int Guess = truncate_to_int(static_cast<float>(m_Info.m_NumKeyFrames) * Fraction);
	if(!IsPlaying() || std::isnan(Fraction) || Guess < 0 || Guess >= m_Info.m_NumKeyFrames)
		return -1;

	const int Offset = truncate_to_int(static_cast<float>(m_Info.m_LastTick - m_Info.m_FirstTick) * Fraction);
	const int WantedTick = saturate_to_int(int64_t{m_Info.m_FirstTick} + Offset - SEEK_LEAD_TICKS);
	io_seek(m_pFile.get(), m_Index.Find(WantedTick, Guess).m_Position, IO_SEEK_START);
	Rewind();

	// Deltas build on one another, so every tick from the keyframe on is played, and the listener
	// gets them all. Play then fills in the ticks if this loop had nothing to do, and sets the
	// clock to the new place.
	while(m_Info.m_PreviousTick < WantedTick && DoTick())
	{
	}
	Play();
	return 0;
}

bool CDemoPlayer::DoTick()
{
	m_Info.m_PreviousTick = m_Info.m_CurrentTick;
	m_Info.m_CurrentTick = m_Info.m_NextTick;

	bool HandedSnapshot = false;
	while(IsPlaying())
	{
		// After the shift above, m_CurrentTick is the tick of the last marker read, which a short
		// marker counts from.
		const std::optional<CDemoChunkHeader> Header = CDemoChunkHeader::Read(m_pFile.get(), m_Info.m_CurrentTick);
		if(!Header)
		{
			OnEndOfFile();
			return false;
		}
		if(Header->IsMarker())
		{
			// The marker ends the tick. If none of its chunks caused a snapshot to be handed over,
			// the last one is repeated now.
			if(!HandedSnapshot)
				HandOverSnapshot();
			m_Info.m_NextTick = Header->m_Tick;
			break;
		}
		PlayDataChunk(*Header, &HandedSnapshot);
	}
	return IsPlaying();
}

void CDemoPlayer::PlayDataChunk(const CDemoChunkHeader &Header, bool *pHandedSnapshot)
{
	const int Size = ReadChunkData(Header.m_Size);
	if(Size < 0)
		return;

	const bool IsMessage = Header.m_Type == CDemoChunkHeader::TYPE_MESSAGE;
	const bool IsNewSnapshot = (Header.m_Type == CDemoChunkHeader::TYPE_SNAPSHOT && TakeKeyFrame(Size)) ||
		(Header.m_Type == CDemoChunkHeader::TYPE_DELTA && TakeDelta(Size));

	// A tick that brought no snapshot of its own repeats the last one.
	if(IsNewSnapshot || (IsMessage && !*pHandedSnapshot))
	{
		HandOverSnapshot();
		*pHandedSnapshot = true;
	}
	// Taking or handing over the snapshot may have stopped playback, so this is asked again before
	// the message goes out.
	if(IsMessage && m_pListner && IsPlaying())
		m_pListner->OnDemoPlayerMessage(m_aChunk, Size);
}

void CDemoPlayer::OnEndOfFile()
{
	m_pConsole->Print(IConsole::LEVEL_INFO, LOG_SYSTEM, "end of file");
	// No previous tick means that the file held fewer than two markers, too few to show anything.
	// Otherwise the demo stays open, so that SetPos can still go back.
	if(m_Info.m_PreviousTick != DEMO_NO_TICK)
	{
		Pause();
		return;
	}
	m_pConsole->Print(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "empty demo");
	Stop();
}

int CDemoPlayer::ReadChunkData(int StoredSize)
{
	if(StoredSize == 0)
		return 0;

	unsigned char aStored[CDemoChunkHeader::MAX_DATA_SIZE];
	const std::span Stored(aStored, StoredSize);
	// Data cut short is an error that stops playback, while a header cut short counts as the end
	// of the file.
	if(io_read(m_pFile.get(), Stored.data(), Stored.size()) != Stored.size())
	{
		Abort("error reading chunk");
		return -1;
	}

	const int Size = CChunkCodec::Decompress(Stored, m_aChunk, sizeof(m_aChunk));
	if(Size == CChunkCodec::ERROR_HUFFMAN)
		Abort("error during network decompression");
	else if(Size == CChunkCodec::ERROR_INTEGERS)
		Abort("error during intpack decompression");
	return Size;
}

bool CDemoPlayer::TakeKeyFrame(int Size)
{
	if(!CSnapshot::IsValid(m_aChunk, Size))
	{
		Abort("error in keyframe snapshot");
		return false;
	}
	m_LastSnapshot.Set(m_aChunk, Size);
	m_LastSnapshotSize = Size;
	return true;
}

bool CDemoPlayer::TakeDelta(int Size)
{
	// The last snapshot is both the base and the destination, so deltas must be applied in file
	// order. A failure here is only logged: the recorded size stays as it was and playback goes
	// on, unlike after a bad keyframe.
	const int Result = m_pSnapshotDelta->UnpackDelta(m_LastSnapshot.Get(), m_LastSnapshot.Get(), m_aChunk, Size);
	if(Result < 0)
	{
		m_pConsole->Printf(IConsole::LEVEL_INFO, LOG_SYSTEM, "error during unpacking of delta, err=%d", Result);
		return false;
	}
	m_LastSnapshotSize = Result;
	return true;
}

void CDemoPlayer::HandOverSnapshot()
{
	if(m_pListner && m_LastSnapshotSize != NO_SNAPSHOT)
		m_pListner->OnDemoPlayerSnapshot(m_LastSnapshot.Get(), m_LastSnapshotSize);
}

void CDemoPlayer::Abort(const char *pReason)
{
	m_pConsole->Print(IConsole::LEVEL_INFO, LOG_SYSTEM, pReason);
	Stop();
}

int CDemoPlayer::Stop()
{
	if(!IsPlaying())
		return -1;

	m_pConsole->Print(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "Stopped playback");
	m_pFile.reset();
	m_Index = {};
	m_aFilename[0] = '\0';
	return 0;
}

const char *CDemoPlayer::GetDemoName() const
{
	const char *pName = m_aFilename;
	// "demos/auto/a.demo" gives "a.demo". A separator at the very end is passed over, so the name
	// is not cut down to nothing.
	for(const char *pChar = m_aFilename; *pChar; pChar++)
	{
		if((*pChar == '/' || *pChar == '\\') && pChar[1])
			pName = pChar + 1;
	}
	return pName;
}

bool CDemoPlayer::GetDemoInfo(IStorage *pStorage, const char *pFilename, int StorageType, CDemoHeader *pHeader) const
{
	if(!pHeader)
		return false;

	const io_ptr pFile(pStorage->OpenFile(pFilename, IO_READ, StorageType));
	*pHeader = pFile ? ReadDemoHeader(pFile.get()) : CDemoHeader();
	return HasDemoMarker(*pHeader) && pHeader->m_Version >= CDemoHeader::VERSION;
}

int CDemoPlayer::GetDemoType() const
{
	// m_Header outlives Stop, so without IsPlaying a closed demo would still report its type.
	if(IsPlaying() && str_comp(m_Header.m_aType, "client") == 0)
		return DEMOTYPE_CLIENT;
	if(IsPlaying() && str_comp(m_Header.m_aType, "server") == 0)
		return DEMOTYPE_SERVER;
	return DEMOTYPE_INVALID;
}
