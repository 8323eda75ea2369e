// Sound without a device that remembers what was played. Every file loads, without being opened.
#pragma once

#include "base/vector.h"
#include "engine/sound.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

struct CPlayedSound
{
	std::string m_Filename; // empty for an id that was never loaded
	int m_SampleID;
	int m_Channel;
	int m_Flags;
	vec2 m_Position;
};

class CFakeSound : public IEngineSound
{
public:
	struct CChannel
	{
		float m_Volume = 0;
		float m_Panning = 0;
	};

	// For the test to set.
	bool m_Record = true;
	int m_InitResult = 0;

	// By sample id.
	std::vector<std::string> Loaded() const;
	// How many of the played sounds have this in their file name.
	int CountPlayed(const std::string &Part) const;

	std::vector<CPlayedSound> m_Played; // for the test to clear
	std::vector<int> m_Stopped;
	std::map<int, CChannel> m_Channels;
	vec2 m_Listener;
	int m_NumStopAlls = 0;
	int m_NumShutdowns = 0;

	int LoadWV(const char *pFilename) override;
	void SetChannel(int ChannelID, float Vol, float Pan) override { m_Channels[ChannelID] = {Vol, Pan}; }
	void SetListenerPos(float x, float y) override { m_Listener = {x, y}; }
	int PlayAt(int ChannelID, int SampleID, int Flags, float x, float y) override;
	int Play(int ChannelID, int SampleID, int Flags) override;
	void Stop(int VoiceID) override { m_Stopped.push_back(VoiceID); }
	void StopAll() override { m_NumStopAlls++; }

	int Init() override { return m_InitResult; }
	int Update() override { return 0; }
	int Shutdown() override;

private:
	int Record(int ChannelID, int SampleID, int Flags, vec2 Position);

	mutable std::mutex m_Mutex; // for m_Loaded, which a worker thread may fill
	std::vector<std::string> m_Loaded;
};
