// Writes a demo: the map, and then every snapshot and message that it is given. Nothing is allocated while recording.
#pragma once

#include "engine/demo.h"
#include "engine/shared/chunk_codec.h"
#include "engine/shared/demo.h"
#include "engine/shared/recording_file.h"
#include "engine/shared/snapshot.h"

class CSnapshotDelta;

class CDemoRecorder : public IDemoRecorder
{
public:
	// The codec must know the static item sizes that the player will use.
	explicit CDemoRecorder(CSnapshotDelta *pSnapshotDelta);

	// -1 while recording, when no file of that map has that CRC, or when the demo file can't be created.
	int Start(IStorage *pStorage, IConsole *pConsole, const char *pFilename, const char *pNetVersion,
		const char *pMapName, unsigned MapCrc, const char *pType);

	// Both do nothing unless recording.
	void RecordSnapshot(int Tick, const void *pSnapshot, int Size);
	void RecordMessage(const void *pData, int Size);

	bool IsRecording() const override { return m_File.IsOpen(); }
	int Stop() override;
	int Length() const override;
	const char *Filename() const override { return m_File.Filename(); }

private:
	void CopyMap(IOINTERNAL *pMapFile);

	// These three return false, having written nothing, when the data can't be stored that way.
	bool WriteDelta(int Tick, const CSnapshot *pSnapshot);
	bool WriteKeyFrame(int Tick, const void *pSnapshot, int Size);
	bool Compress(const void *pData, int Size);

	void WriteTickMarker(int Tick, bool IsKeyFrame);

	// Writes what was compressed last as a data chunk.
	void Write(CDemoChunkHeader::EType Type);
	void WriteChunkHeader(const CDemoChunkHeader &Header);

	CSnapshotDelta *m_pSnapshotDelta;
	IConsole *m_pConsole = nullptr;
	CRecordingFile m_File;
	CDemoHeader m_Header;
	int m_FirstTick = DEMO_NO_TICK;
	int m_LastMarkerTick = DEMO_NO_TICK;
	int m_LastKeyFrameTick = DEMO_NO_TICK;
	CSnapshotBuffer m_LastSnapshot;
	unsigned char m_aCompressed[CChunkCodec::MAX_CAPACITY];
	int m_CompressedSize = 0;
};
