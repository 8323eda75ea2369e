// Adds the playing voices up to 16-bit stereo. It knows no audio device: Mix is called by whoever needs output.
// The main thread, the audio thread and the loading thread all come here, so every operation takes the one lock.
#pragma once

#include "base/thread.h"
#include "engine/client/sample.h"

class CMixer
{
public:
	static constexpr int NUM_SAMPLES = 512;
	static constexpr int NUM_VOICES = 64;
	static constexpr int NUM_CHANNELS = 16;

	CMixer();
	~CMixer();
	CMixer(const CMixer &) = delete;
	CMixer &operator=(const CMixer &) = delete;

	// Returns the sample's id, or -1 when the table is full. Samples are never removed.
	int AddSample(CSample Sample);

	// From 0 to 100.
	void SetMasterVolume(int Volume);

	// As in ISound. Ids out of range are ignored.
	void SetChannel(int ChannelID, float Vol, float Pan);
	void SetListenerPos(float x, float y);
	int Play(int ChannelID, int SampleID, int Flags, float x, float y);
	void Stop(int VoiceID);
	void StopAll();

	// Writes two values for each frame, the left one first.
	void Mix(int16_t *pFinalOut, unsigned Frames);

private:
	static constexpr int MAX_VOLUME = 255;
	static constexpr int MAX_MASTER_VOLUME = 100;
	static constexpr int BUFFER_FRAMES = 1024;

	struct CChannel
	{
		int m_Volume = 0;
		int m_Panning = 0;
	};

	struct CVoice
	{
		const CSample *m_pSample = nullptr; // null: free
		const CChannel *m_pChannel = nullptr;
		int m_Position = 0; // in frames
		int m_Flags = 0;
		int m_X = 0;
		int m_Y = 0;
	};

	struct CStereoVolume
	{
		int m_Left;
		int m_Right;
	};

	int AllocID() const;
	CStereoVolume VolumeOf(const CVoice &Voice) const;
	void MixVoice(CVoice *pVoice, int32_t *pSums, int Frames);
	void MixPiece(int16_t *pFinalOut, int Frames);

	LOCK m_Lock;
	CSample m_aSamples[NUM_SAMPLES];
	CVoice m_aVoices[NUM_VOICES];
	CChannel m_aChannels[NUM_CHANNELS] = {{MAX_VOLUME, 0}};
	int m_NextVoice = 0;
	int m_ListenerX = 0;
	int m_ListenerY = 0;
	int m_MasterVolume = MAX_MASTER_VOLUME;
};
