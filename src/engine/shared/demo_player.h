// Plays a demo: it reads tick after tick as real time passes, and hands the snapshots and messages to a listener that
// treats them like a server's. A demo may come from anyone, so every snapshot is checked before it is handed on.
//
// The player reads one marker ahead. What is shown lies between the previous and the current tick, and the next tick is
// the one whose marker ended the current one.
#pragma once

#include "engine/demo.h"
#include "engine/shared/chunk_codec.h"
#include "engine/shared/demo.h"
#include "engine/shared/snapshot.h"

#include <cstdint>

class CSnapshotDelta;
class IConsole;

class CDemoPlayer : public IDemoPlayer
{
public:
	// The data is valid during the call. A listener may stop the player.
	class IListner
	{
	public:
		virtual ~IListner() = default;

		// Once for every tick, before its messages.
		virtual void OnDemoPlayerSnapshot(void *pData, int Size) = 0;

		// The message is padded with zeros to a multiple of four bytes.
		virtual void OnDemoPlayerMessage(void *pData, int Size) = 0;
	};

	struct CPlaybackInfo : CInfo
	{
		int64_t m_LastUpdate = 0;
		int64_t m_CurrentTime = 0; // in clock units since tick 0
		int m_NumKeyFrames = 0;
		int m_NextTick = DEMO_NO_TICK;
		int m_PreviousTick = DEMO_NO_TICK;
		float m_IntraTick = 0.0f; // how far from the previous to the current tick
		float m_TickTime = 0.0f; // seconds since the previous tick
	};

	explicit CDemoPlayer(CSnapshotDelta *pSnapshotDelta) : m_pSnapshotDelta(pSnapshotDelta) {}

	void SetListner(IListner *pListner) { m_pListner = pListner; }

	// Also stores the demo's map among the downloaded ones. 0, or -1 with no demo left open.
	int Load(IStorage *pStorage, IConsole *pConsole, const char *pFilename, int StorageType);

	// Plays until there are two ticks to show, and starts the clock there.
	void Play();

	// Called every frame. The end of the file pauses playback; a damaged chunk stops it.
	void Update();

	// Plays one tick, and tells whether the demo is still open.
	bool NextFrame();

	// -1 when no demo is open.
	int Stop();

	bool IsPlaying() const { return m_pFile != nullptr; }
	const CPlaybackInfo *Info() const { return &m_Info; }

	// Of the demo loaded last. Its texts are terminated, but the map name may be anything.
	const CDemoHeader &Header() const { return m_Header; }

	void SetSpeed(float Speed) override { m_Info.m_Speed = Speed; }
	int SetPos(float Fraction) override;
	void Pause() override { m_Info.m_Paused = true; }
	void Unpause() override { m_Info.m_Paused = false; }
	const CInfo *BaseInfo() const override { return &m_Info; }
	const char *GetDemoName() const override;
	bool GetDemoInfo(IStorage *pStorage, const char *pFilename, int StorageType, CDemoHeader *pHeader) const override;
	int GetDemoType() const override;

private:
	static constexpr int NO_SNAPSHOT = -1;

	bool CheckHeader(const char *pFilename);
	void ExtractMap(IStorage *pStorage, IOINTERNAL *pFile) const;
	void Rewind();

	// False when there is no more to play: at the end of the file, and when playback has stopped.
	bool DoTick();
	void PlayDataChunk(const CDemoChunkHeader &Header, bool *pHandedSnapshot);
	void OnEndOfFile();

	// Reads and decodes the data of a chunk into m_aChunk and returns its size. Stops playback on failure.
	int ReadChunkData(int StoredSize);

	// Both tell whether the chunk gave a new snapshot.
	bool TakeKeyFrame(int Size);
	bool TakeDelta(int Size);

	void HandOverSnapshot();
	void UpdateTickFractions();
	void Abort(const char *pReason);

	CSnapshotDelta *m_pSnapshotDelta;
	IListner *m_pListner = nullptr;
	IConsole *m_pConsole = nullptr;
	io_ptr m_pFile;
	char m_aFilename[256] = "";
	CDemoHeader m_Header;
	CDemoIndex m_Index;
	CPlaybackInfo m_Info;
	CSnapshotBuffer m_LastSnapshot;
	int m_LastSnapshotSize = NO_SNAPSHOT;
	int32_t m_aChunk[CChunkCodec::MAX_CAPACITY / sizeof(int32_t)];
};
