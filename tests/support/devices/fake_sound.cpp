/*
 * Keeps lists in place of a device: a sample id is the index of a name in m_Loaded, and a voice id
 * the index of an entry in m_Played. Play and PlayAt both end in Record, which looks up the name
 * under the lock.
 */
#include "support/devices/fake_sound.h"

#include <algorithm>

std::vector<std::string> CFakeSound::Loaded() const
{
	const std::lock_guard Lock(m_Mutex);
	return m_Loaded;
}

int CFakeSound::CountPlayed(const std::string &Part) const
{
	return static_cast<int>(std::ranges::count_if(
		m_Played, [&](const CPlayedSound &Played) { return Played.m_Filename.find(Part) != std::string::npos; }));
}

int CFakeSound::LoadWV(const char *pFilename)
{
	const std::lock_guard Lock(m_Mutex);
	m_Loaded.push_back(pFilename);
	// Loading the same file twice gives two ids.
	return static_cast<int>(m_Loaded.size()) - 1;
}

int CFakeSound::Record(int ChannelID, int SampleID, int Flags, vec2 Position)
{
	if(!m_Record)
		return 0;
	const std::lock_guard Lock(m_Mutex);
	const bool Known = SampleID >= 0 && SampleID < static_cast<int>(m_Loaded.size());
	m_Played.push_back({Known ? m_Loaded[SampleID] : "", SampleID, ChannelID, Flags, Position});
	// Voice ids start again at 0 once the test has cleared m_Played.
	return static_cast<int>(m_Played.size()) - 1;
}

int CFakeSound::PlayAt(int ChannelID, int SampleID, int Flags, float x, float y)
{
	return Record(ChannelID, SampleID, Flags | FLAG_POSITIONAL, {x, y});
}

int CFakeSound::Play(int ChannelID, int SampleID, int Flags)
{
	return Record(ChannelID, SampleID, Flags, {});
}

int CFakeSound::Shutdown()
{
	m_NumShutdowns++;
	return 0;
}
