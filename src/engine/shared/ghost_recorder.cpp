/*
 * Collects the samples of a run and stores them in compressed chunks behind a header. AddInfos
 * fills the buffer and has WriteData empty it when there is no room left; Stop writes the
 * remainder and hands over the header again, now with the time and the number of samples.
 */
#include "engine/shared/ghost_recorder.h"

#include "base/str.h"
#include "engine/console.h"
#include "engine/shared/chunk_codec.h"
#include "engine/shared/file_name.h"

#include <utility>

static constexpr const char *LOG_SYSTEM = "ghost_recorder";

CGhostRecorder::CGhostRecorder() : m_File(LOG_SYSTEM) {}

void CGhostRecorder::TemporaryName(
	std::span<char> Buffer, const char *pMapName, unsigned MapCrc, const char *pPlayerName)
{
	// Map "Forest", player "a/b" and CRC 0x1f give "ghosts/Forest_a%b_0000001f_tmp.gho". The map's
	// name goes in unchanged, so it has to be fit for a path already.
	str_format(Buffer.data(), static_cast<int>(Buffer.size()), "ghosts/%s_%s_%08x_tmp.gho", pMapName,
		CFileSafeName(pPlayerName).m_aText, MapCrc);
}

int CGhostRecorder::Start(IStorage *pStorage, IConsole *pConsole, const char *pFilename, const char *pMapName,
	unsigned MapCrc, const char *pPlayerName, const char *pSkinName, int UseCustomColor, int ColorBody, int ColorFeet)
{
	if(IsRecording())
		return -1;

	m_pConsole = pConsole;
	m_NumBuffered = 0;
	if(!m_File.Open(pStorage, pConsole, pFilename))
	{
		m_pConsole->Printf(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "Unable to open '%s' for ghost recording", pFilename);
		return -1;
	}

	m_Header = {};
	str_copy(m_Header.m_aMarker, CGhostHeader::MARKER);
	m_Header.m_Version = CGhostHeader::VERSION;
	str_copy(m_Header.m_aOwner, pPlayerName);
	str_copy(m_Header.m_aSkinName, pSkinName);
	m_Header.m_UseCustomColor = UseCustomColor;
	m_Header.m_ColorBody = ColorBody;
	m_Header.m_ColorFeet = ColorFeet;
	str_copy(m_Header.m_aMapName, pMapName);
	m_Header.m_MapCrc.Set(MapCrc);
	m_File.Append(&m_Header, sizeof(m_Header));

	m_pConsole->Printf(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "Ghost recording to '%s'", pFilename);
	return 0;
}

void CGhostRecorder::AddInfos(const CGhostCharacter *pSample)
{
	if(!IsRecording())
		return;
	// A full buffer is written only when another sample arrives, which keeps the index below
	// CHUNK_SAMPLES and leaves the last chunk to Stop.
	if(m_NumBuffered == CHUNK_SAMPLES)
		WriteData();
	m_aBuffer[m_NumBuffered++] = *pSample;
}

void CGhostRecorder::WriteData()
{
	// The buffer counts as empty from here on, even if compression fails: those samples are lost,
	// but later chunks can still follow.
	const int NumSamples = std::exchange(m_NumBuffered, 0);
	unsigned char aStored[MAX_CHUNK_SIZE];
	const int Size = CChunkCodec::Compress(m_aBuffer, NumSamples * static_cast<int>(sizeof(CGhostCharacter)), aStored);
	if(Size < 0)
	{
		m_File.MarkIncomplete();
		return;
	}

	CBigEndian32 StoredSize;
	StoredSize.Set(Size);
	m_File.Append(&StoredSize, sizeof(StoredSize));
	m_File.Append(aStored, Size);
	// Counted only once the chunk is appended, so samples that failed to compress don't inflate
	// the header's count.
	m_Header.m_NumSamples += NumSamples;
}

int CGhostRecorder::Stop(float Time)
{
	if(!IsRecording())
		return -1;

	m_pConsole->Print(IConsole::LEVEL_STANDARD, LOG_SYSTEM, "Stopped ghost recording");
	// Has to come before Close, because it appends the last samples and raises the count in the
	// header.
	WriteData();
	m_Header.m_Time = Time;
	return m_File.Close(&m_Header, sizeof(m_Header)) ? 0 : -1;
}
