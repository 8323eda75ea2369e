// A sound in memory, and how one gets there from a WavPack file. Needs no audio device; any thread may do it.
#pragma once

#include "base/io.h"
#include "base/mem.h"

#include <cstdint>
#include <optional>

struct CSample
{
	// Over ten minutes at the usual rates. A file or a conversion that comes to more is refused.
	static constexpr int MAX_FRAMES = 1 << 25;

	mem_ptr<int16_t[]> m_pData; // frame by frame, left before right
	int m_NumFrames = 0;
	int m_Rate = 0; // of the file, also after a conversion
	int m_Channels = 0; // 1 or 2
};

// Takes 16-bit mono or stereo. Anything else is logged under the file's name and yields nothing.
std::optional<CSample> ReadWavPack(IOINTERNAL *pFile, const char *pFilename);

// Resamples by dropping or repeating frames, without filtering. False when the result would be too large.
bool RateConvert(CSample *pSample, int MixingRate);
