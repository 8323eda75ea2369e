/*
 * Decodes the sounds of the content tables into waves and measures them: level, clicks and offset
 * of each one, likeness and energy between the takes of a set, and energy between events. Every
 * test gets its waves from Load, which reports a failure and returns an empty wave if a sound
 * can't be used.
 */
#include "engine/client/sample.h"
#include "game/tables/content.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numeric>

namespace
{
constexpr int RATE = 48000;
constexpr size_t MILLISECOND = RATE / 1000;

// Full scale is 1.
using CWave = std::vector<double>;

// Decodes a sound as the client does. Empty, and a failure, unless it is mono and needs no resampling.
CWave Load(const SOUND &Sound)
{
	const io_ptr File(io_open((std::filesystem::path(DATA_DIR) / Sound.m_pFilename).c_str(), IO_READ));
	const std::optional<CSample> Sample = File ? ReadWavPack(File.get(), Sound.m_pFilename) : std::nullopt;
	if(!Sample || Sample->m_Rate != RATE || Sample->m_Channels != 1)
	{
		ADD_FAILURE() << Sound.m_pFilename << " is missing or in the wrong format";
		return {};
	}
	CWave Wave(Sample->m_NumFrames);
	// Scales to the range from -1 to 1: a sample of 16384 becomes 0.5, and -32768 becomes -1.
	for(size_t i = 0; i < Wave.size(); i++)
		Wave[i] = Sample->m_pData[i] / 32768.0;
	return Wave;
}

// The wave must not be empty, as minmax needs an element. A wave between -0.4 and 0.3 has a peak
// of 0.4.
double Peak(std::span<const double> Wave)
{
	const auto [Lowest, Highest] = std::ranges::minmax(Wave);
	return std::max(-Lowest, Highest);
}

// The sum of the products of the frames that both have.
double Overlap(const CWave &A, const CWave &B)
{
	// The start value has to be 0.0, for an integer 0 would cut every partial sum to an int.
	return std::inner_product(A.begin(), A.begin() + std::min(A.size(), B.size()), B.begin(), 0.0);
}

// The energy is a sum over the whole sound, not a mean, so one twice as long at the same level has
// 3 dB more.
double EnergyDecibels(const SOUND &Sound)
{
	const CWave Wave = Load(Sound);
	return 10 * std::log10(Overlap(Wave, Wave));
}
} // namespace

TEST(Sounds, EveryOneIsAudibleUnclippedAndFreeOfClicks)
{
	for(const SOUNDSET &Set : g_pData->m_aSounds)
	{
		for(const SOUND &Sound : Set.m_Sounds)
		{
			SCOPED_TRACE(Sound.m_pFilename);
			const CWave Wave = Load(Sound);
			// Fatal, because the spans below take up to 2400 frames and must not reach past the
			// end.
			ASSERT_GT(Wave.size(), 50 * MILLISECOND);
			EXPECT_LT(Wave.size(), 2000 * MILLISECOND);
			EXPECT_GT(Peak(Wave), 0.03);
			EXPECT_LT(Peak(Wave), 0.9);
			EXPECT_GT(Peak(std::span(Wave).first(50 * MILLISECOND)), 0.002) << "starts late";
			EXPECT_LT(Peak(std::span(Wave).first(2)), 0.01) << "starts with a click";
			EXPECT_LT(Peak(std::span(Wave).last(MILLISECOND)), 0.001) << "ends with a click";
			EXPECT_NEAR(std::reduce(Wave.begin(), Wave.end()) / Wave.size(), 0, 0.0005) << "has an offset";
		}
	}
}

TEST(Sounds, TheTakesOfASetDifferButAreEquallyStrong)
{
	for(const SOUNDSET &Set : g_pData->m_aSounds)
	{
		std::vector<CWave> Earlier;
		for(const SOUND &Sound : Set.m_Sounds)
		{
			SCOPED_TRACE(Sound.m_pFilename);
			const CWave Wave = Load(Sound);
			const double Energy = Overlap(Wave, Wave);
			for(const CWave &Other : Earlier)
			{
				const double OtherEnergy = Overlap(Other, Other);
				// Dividing by the root of both energies takes the volume out: a copy gives 1 even
				// at half the level.
				EXPECT_LT(Overlap(Wave, Other) / std::sqrt(Energy * OtherEnergy), 0.9);
				// 5 dB either way is a ratio of energies of about 3.2.
				EXPECT_NEAR(10 * std::log10(Energy / OtherEnergy), 0, 5);
			}
			Earlier.push_back(Wave);
		}
	}
}

// The client plays every sample at the same volume, so the balance is in the files.
TEST(Sounds, BiggerEventsAreClearlyStronger)
{
	constexpr int ASCENDING[] = {SOUND_PLAYER_JUMP, SOUND_GUN_FIRE, SOUND_SHOTGUN_FIRE, SOUND_GRENADE_EXPLODE};
	for(size_t i = 1; i < std::size(ASCENDING); i++)
	{
		const SOUNDSET &Smaller = g_pData->m_aSounds[ASCENDING[i - 1]];
		const SOUNDSET &Bigger = g_pData->m_aSounds[ASCENDING[i]];
		// Over the three steps, the explosion comes out more than 9 dB above the jump. Only the
		// first take of each set is compared.
		EXPECT_GT(EnergyDecibels(Bigger.m_Sounds[0]), EnergyDecibels(Smaller.m_Sounds[0]) + 3) << Bigger.m_pName;
	}
}
