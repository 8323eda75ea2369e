// Sound effects: samples loaded by id and played on voices. Each voice belongs to a channel, which gives
// it its volume and says whether its distance from the listener matters.
#pragma once

#include "engine/kernel.h"

class ISound : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "sound";

	static constexpr int FLAG_POSITIONAL = 2;

	// Returns the sample's id, or -1. The one operation that the job pool's worker may call.
	virtual int LoadWV(const char *pFilename) = 0;

	// Both values run from 0 to 1. On a channel whose panning is not 0, positional voices fade with distance.
	virtual void SetChannel(int ChannelID, float Vol, float Pan) = 0;
	virtual void SetListenerPos(float x, float y) = 0;

	// Both return the voice's id, or -1 when nothing was started.
	virtual int PlayAt(int ChannelID, int SampleID, int Flags, float x, float y) = 0;
	virtual int Play(int ChannelID, int SampleID, int Flags) = 0;

	virtual void Stop(int VoiceID) = 0;
	virtual void StopAll() = 0;
};

class IEngineSound : public ISound
{
public:
	static constexpr const char *INTERFACE_NAME = "enginesound";

	// Returns -1 when the audio device cannot be opened; everything then still answers, silently.
	virtual int Init() = 0;
	// Once per frame: follows the volume setting and the window's focus.
	virtual int Update() = 0;
	virtual int Shutdown() = 0;
};

std::unique_ptr<IEngineSound> CreateEngineSound();
