// The game's side of the mixer: loads the sound sets, plays a take of a set without repeating the last, keeps the
// listener at the camera, and plays announcements one after another.
#pragma once

#include "engine/shared/jobs.h"
#include "game/client/component.h"

class CSounds : public CComponent
{
public:
	enum
	{
		CHN_GUI,
		CHN_MUSIC,
		CHN_WORLD, // the only one that fades with distance
		CHN_GLOBAL,
	};

	void OnInit() override;
	void OnReset() override;
	void OnRender() override;
	// Waits for a load in the background, which must not outlive the mixer and the storage.
	void OnShutdown() { m_SoundJob.Withdraw(); }

	// An unknown set plays nothing. The volume is not used: every sound plays at its channel's.
	void Play(int Chn, int SetId, float Vol, vec2 Pos);
	// Also puts the sound into a demo that is being recorded.
	void PlayAndRecord(int Chn, int SetId, float Vol, vec2 Pos);

	void Enqueue(int SetId);
	void ClearQueue();

private:
	static constexpr int QUEUE_SIZE = 32;

	void PlayNextInQueue();

	int m_aQueue[QUEUE_SIZE] = {};
	int m_QueuePos = 0;
	int64_t m_QueueWaitTime = 0;

	CJob m_SoundJob;
	bool m_WaitForSoundJob = false; // the sample ids belong to the worker thread while this is set
};
