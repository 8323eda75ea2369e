// Mixes a second of sound with every voice playing within earshot, in the pieces that the audio device asks for.
#include "measuring.h"

#include "engine/client/mixer.h"
#include "engine/sound.h"

#include <random>

namespace
{
constexpr int RATE = 48000;
constexpr int PIECE_FRAMES = 500;

CSample SecondOfNoise(int Channels)
{
	CSample Sample = {mem_alloc_array(int16_t, RATE * Channels), RATE, RATE, Channels};
	std::generate_n(Sample.m_pData.get(), RATE * Channels, std::mt19937());
	return Sample;
}

void Mix(benchmark::State &State)
{
	CMixer Mixer;
	Mixer.SetChannel(0, 1.0f, 1.0f);
	for(int i = 0; i < CMixer::NUM_VOICES; i++)
		Mixer.AddSample(SecondOfNoise(1 + i % 2));

	int16_t aOutput[2 * PIECE_FRAMES];
	for([[maybe_unused]] auto Iteration : State)
	{
		for(int i = 0; i < CMixer::NUM_VOICES; i++)
			Require(Mixer.Play(0, i, ISound::FLAG_POSITIONAL, static_cast<float>(i), 100.0f) >= 0, "play");
		for(int Done = 0; Done < RATE; Done += PIECE_FRAMES)
			Mixer.Mix(aOutput, PIECE_FRAMES);
	}
	State.counters["duration"] = 1.0;
}
} // namespace

BENCHMARK(Mix);
