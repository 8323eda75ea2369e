/*
 * Decodes WavPack through callbacks on an open file and resamples the result for the mixer.
 * ReadWavPack checks channels, bit depth and rate before UnpackFrames allocates and fills the
 * sample. RateConvert is a separate step that replaces the sample's data. The file is not closed
 * here and stays with the caller.
 */
#include "engine/client/sample.h"

#include "base/log.h"
#include "base/math.h"

#include <wavpack/wavpack.h>

#include <cstdio>

static constexpr int BITS_PER_SAMPLE = 16;
static constexpr int MAX_CHANNELS = 2;

static IOINTERNAL *File(void *pID)
{
	return static_cast<IOINTERNAL *>(pID);
}

static int32_t ReadData(void *pID, void *pBuffer, int32_t Size)
{
	return static_cast<int32_t>(io_read(File(pID), pBuffer, Size));
}

// The decoder is told that it cannot seek, so it reads the file once from start to end.
static WavpackStreamReader64 gs_Reader = {
	.read_bytes = ReadData,
	.write_bytes = nullptr,
	.get_pos = [](void *pID) { return io_tell(File(pID)); },
	.set_pos_abs = [](void *, int64_t) { return -1; },
	.set_pos_rel = [](void *, int64_t, int) { return -1; },
	.push_back_byte = [](void *pID, int Byte) { return io_seek(File(pID), -1, IO_SEEK_CURRENT) == 0 ? Byte : EOF; },
	.get_length = [](void *) -> int64_t { return 0; },
	.can_seek = [](void *) { return 0; },
	.truncate_here = nullptr,
	.close = nullptr,
};

namespace
{
// Lets unique_ptr close the decoder on every way out of ReadWavPack.
struct CDecoderCloser
{
	void operator()(WavpackContext *pDecoder) const { WavpackCloseFile(pDecoder); }
};
} // namespace

static bool UnpackFrames(WavpackContext *pDecoder, CSample *pSample)
{
	const int64_t NumFrames = WavpackGetNumSamples64(pDecoder);
	// The limit also keeps the products of frames and channels within an int: 2^25 frames in
	// stereo are 2^26 values. A negative count means that the length is unknown.
	if(NumFrames < 0 || NumFrames > CSample::MAX_FRAMES)
		return false;
	pSample->m_NumFrames = static_cast<int>(NumFrames);
	pSample->m_pData = mem_alloc_array(int16_t, pSample->m_NumFrames * pSample->m_Channels);
	if(!pSample->m_pData)
		return false;

	constexpr int FRAMES_AT_ONCE = 4096;
	int32_t aValues[FRAMES_AT_ONCE * MAX_CHANNELS];
	int16_t *pOut = pSample->m_pData.get();
	for(int Done = 0; Done < pSample->m_NumFrames; Done += FRAMES_AT_ONCE)
	{
		// The last round takes what is left: 10000 frames come as 4096, 4096 and 1808.
		const uint32_t Count = std::min(FRAMES_AT_ONCE, pSample->m_NumFrames - Done);
		if(WavpackUnpackSamples(pDecoder, aValues, Count) != Count)
			return false;
		// The decoder delivers each value in 32 bits; the caller has made sure that the file has
		// 16-bit samples, so the cast loses nothing.
		for(uint32_t i = 0; i < Count * pSample->m_Channels; i++)
			*pOut++ = static_cast<int16_t>(aValues[i]);
	}
	return WavpackGetNumErrors(pDecoder) == 0;
}

std::optional<CSample> ReadWavPack(IOINTERNAL *pFile, const char *pFilename)
{
	char aError[128] = "";
	const std::unique_ptr<WavpackContext, CDecoderCloser> pDecoder(
		WavpackOpenFileInputEx64(&gs_Reader, pFile, nullptr, aError, 0, 0));
	if(!pDecoder)
	{
		dbg_msg("sound/wv", "failed to open %s: %s", pFilename, aError);
		return std::nullopt;
	}

	CSample Sample;
	Sample.m_Rate = saturate_to_int(WavpackGetSampleRate(pDecoder.get()));
	Sample.m_Channels = WavpackGetNumChannels(pDecoder.get());
	const int BitsPerSample = WavpackGetBitsPerSample(pDecoder.get());
	// Has to be checked before unpacking, since aValues has room for only MAX_CHANNELS values per
	// frame.
	if(Sample.m_Channels < 1 || Sample.m_Channels > MAX_CHANNELS)
		dbg_msg("sound/wv", "file is not mono or stereo. filename='%s'", pFilename);
	else if(BitsPerSample != BITS_PER_SAMPLE)
		dbg_msg("sound/wv", "bps is %d, not 16, filname='%s'", BitsPerSample, pFilename);
	else if(Sample.m_Rate <= 0 || !UnpackFrames(pDecoder.get(), &Sample))
		dbg_msg("sound/wv", "failed to open %s: %s", pFilename, "damaged or too long");
	else
		return Sample;
	return std::nullopt;
}

bool RateConvert(CSample *pSample, int MixingRate)
{
	if(!pSample->m_pData || pSample->m_Rate == MixingRate)
		return true;

	// Multiplied in 64 bits before dividing: 44100 frames at 44100 Hz become 48000 at 48000 Hz.
	// m_Rate must not be 0 here, which ReadWavPack guarantees for what it returns.
	const int64_t NumFrames = static_cast<int64_t>(MixingRate) * pSample->m_NumFrames / pSample->m_Rate;
	if(NumFrames > CSample::MAX_FRAMES)
		return false;
	const int Channels = pSample->m_Channels;
	auto pData = mem_alloc_array(int16_t, NumFrames * Channels);
	if(!pData)
		return false;

	for(int64_t Frame = 0; Frame < NumFrames; Frame++)
	{
		// Rounds down, so it stays below m_NumFrames. When the rate doubles, frames 0, 1, 2, 3
		// read source frames 0, 0, 1, 1.
		const int64_t Source = Frame * pSample->m_NumFrames / NumFrames;
		for(int Channel = 0; Channel < Channels; Channel++)
			pData[Frame * Channels + Channel] = pSample->m_pData[Source * Channels + Channel];
	}
	// Replaced only now, so a failed conversion leaves the sample as it was. As m_Rate keeps its
	// value, a second call would resample the frames again.
	pSample->m_pData = std::move(pData);
	pSample->m_NumFrames = static_cast<int>(NumFrames);
	return true;
}
