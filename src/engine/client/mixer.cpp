/*
 * Mixes up to NUM_VOICES voices into 16-bit stereo. Play ties a sample and a channel to a free
 * voice, and each Mix call advances the voices and frees those that reach their end. Voices point
 * straight into m_aSamples and m_aChannels, so a channel change is heard on voices already
 * playing. Channel 0 starts at full volume, the others at zero until SetChannel is called.
 */
#include "engine/client/mixer.h"

#include "base/math.h"
#include "engine/sound.h"

static constexpr int HEARING_RANGE = 1500; // world units
static constexpr int MAX_OUTPUT = 32767;
static constexpr int VOLUME_BITS = 8;

// The step is fixed at compile time because this loop is where the mixer spends its time.
template<int CHANNELS>
static void AddFrames(int32_t *pSums, const int16_t *pIn, int Frames, int LeftVolume, int RightVolume)
{
	for(int i = 0; i < Frames; i++, pSums += 2, pIn += CHANNELS)
	{
		pSums[0] += pIn[0] * LeftVolume;
		// For mono this is pIn[0] again, so both sides get the same value.
		pSums[1] += pIn[CHANNELS - 1] * RightVolume;
	}
}

static int Fade(int Volume, int Distance)
{
	// Linear: a volume of 255 at distance 500 gives 255 * 1000 / 1500 = 170. Callers keep Distance
	// below the range, or the result would turn negative.
	return Volume * (HEARING_RANGE - Distance) / HEARING_RANGE;
}

CMixer::CMixer() : m_Lock(lock_create()) {}

CMixer::~CMixer()
{
	lock_destroy(m_Lock);
}

int CMixer::AllocID() const
{
	for(int SampleID = 0; SampleID < NUM_SAMPLES; SampleID++)
	{
		// A slot counts as free while it has no data. The caller must hold the lock until the slot
		// is filled, or two threads could get the same one.
		if(!m_aSamples[SampleID].m_pData)
			return SampleID;
	}
	return -1;
}

int CMixer::AddSample(CSample Sample)
{
	const CLockScope Lock(m_Lock);
	const int SampleID = AllocID();
	if(SampleID >= 0)
		m_aSamples[SampleID] = std::move(Sample);
	return SampleID;
}

void CMixer::SetMasterVolume(int Volume)
{
	const CLockScope Lock(m_Lock);
	m_MasterVolume = Volume;
}

void CMixer::SetChannel(int ChannelID, float Vol, float Pan)
{
	if(ChannelID < 0 || ChannelID >= NUM_CHANNELS)
		return;
	const CLockScope Lock(m_Lock);
	m_aChannels[ChannelID].m_Volume = std::clamp(truncate_to_int(Vol * MAX_VOLUME), 0, MAX_VOLUME);
	m_aChannels[ChannelID].m_Panning = truncate_to_int(Pan * MAX_VOLUME);
}

void CMixer::SetListenerPos(float x, float y)
{
	const CLockScope Lock(m_Lock);
	m_ListenerX = truncate_to_int(x);
	m_ListenerY = truncate_to_int(y);
}

int CMixer::Play(int ChannelID, int SampleID, int Flags, float x, float y)
{
	if(ChannelID < 0 || ChannelID >= NUM_CHANNELS || SampleID < 0 || SampleID >= NUM_SAMPLES)
		return -1;

	const CLockScope Lock(m_Lock);
	for(int i = 0; i < NUM_VOICES; i++)
	{
		// m_NextVoice may equal NUM_VOICES after the last slot was used; the modulo wraps it to 0.
		const int VoiceID = (m_NextVoice + i) % NUM_VOICES;
		if(m_aVoices[VoiceID].m_pSample)
			continue;
		// An empty slot has no frames, so its voice ends as soon as it is mixed.
		m_aVoices[VoiceID] = {
			&m_aSamples[SampleID], &m_aChannels[ChannelID], 0, Flags, truncate_to_int(x), truncate_to_int(y)};
		m_NextVoice = VoiceID + 1;
		return VoiceID;
	}
	return -1;
}

void CMixer::Stop(int VoiceID)
{
	if(VoiceID < 0 || VoiceID >= NUM_VOICES)
		return;
	const CLockScope Lock(m_Lock);
	m_aVoices[VoiceID].m_pSample = nullptr;
}

void CMixer::StopAll()
{
	const CLockScope Lock(m_Lock);
	for(CVoice &Voice : m_aVoices)
		Voice.m_pSample = nullptr;
}

CMixer::CStereoVolume CMixer::VolumeOf(const CVoice &Voice) const
{
	const int Volume = Voice.m_pChannel->m_Volume;
	if(!(Voice.m_Flags & ISound::FLAG_POSITIONAL) || Voice.m_pChannel->m_Panning == 0)
		return {Volume, Volume};

	// Taken in double, because the difference of two far apart ints could overflow.
	const double DeltaX = static_cast<double>(Voice.m_X) - m_ListenerX;
	const double DeltaY = static_cast<double>(Voice.m_Y) - m_ListenerY;
	const int Distance = truncate_to_int(std::sqrt(DeltaX * DeltaX + DeltaY * DeltaY));
	if(Distance >= HEARING_RANGE)
		return {0, 0};

	const int NearSide = Fade(Volume, Distance);
	// The far ear is faded a second time, by the sideways distance. At volume 255 with DeltaX 300
	// and DeltaY 400, Distance is 500: the near side gets 170, the far side 204 faded to 136.
	// DeltaX > 0 puts the near side on the right.
	const int FarSide = Fade(Fade(Volume, static_cast<int>(std::abs(DeltaX))), Distance);
	return DeltaX > 0 ? CStereoVolume{FarSide, NearSide} : CStereoVolume{NearSide, FarSide};
}

void CMixer::MixVoice(CVoice *pVoice, int32_t *pSums, int Frames)
{
	const CSample &Sample = *pVoice->m_pSample;
	const int Count = std::min(Frames, Sample.m_NumFrames - pVoice->m_Position);
	const CStereoVolume Volume = VolumeOf(*pVoice);
	if(Count > 0 && (Volume.m_Left || Volume.m_Right))
	{
		const auto pfnAdd = Sample.m_Channels == 1 ? AddFrames<1> : AddFrames<2>;
		pfnAdd(pSums, &Sample.m_pData[pVoice->m_Position * Sample.m_Channels], Count, Volume.m_Left, Volume.m_Right);
	}

	// Advances for silent voices too, so a sound out of range keeps its timing and still ends.
	pVoice->m_Position += Count;
	if(pVoice->m_Position == Sample.m_NumFrames)
		pVoice->m_pSample = nullptr;
}

void CMixer::MixPiece(int16_t *pFinalOut, int Frames)
{
	static_assert(static_cast<int64_t>(NUM_VOICES) * MAX_VOLUME * -INT16_MIN <= INT32_MAX, "the sums cannot overflow");
	int32_t aSums[BUFFER_FRAMES * 2] = {};

	int64_t MasterVolume;
	{
		// Held only while voices are read and moved on; the scaling below works on local data.
		const CLockScope Lock(m_Lock);
		MasterVolume = m_MasterVolume;
		for(CVoice &Voice : m_aVoices)
		{
			if(Voice.m_pSample)
				MixVoice(&Voice, aSums, Frames);
		}
	}

	for(int i = 0; i < Frames * 2; i++)
	{
		// Needs 64 bits, as a sum times 100 can exceed 32. One voice at 10000 and volume 255 sums
		// to 2550000, becomes 2524752 at master volume 100, and 9862 after the shift.
		const int64_t Value = (MasterVolume * aSums[i] / (MAX_MASTER_VOLUME + 1)) >> VOLUME_BITS;
		pFinalOut[i] = static_cast<int16_t>(std::clamp<int64_t>(Value, -MAX_OUTPUT, MAX_OUTPUT));
	}
}

void CMixer::Mix(int16_t *pFinalOut, unsigned Frames)
{
	while(Frames > 0)
	{
		// aSums holds BUFFER_FRAMES frames, so 2500 frames are mixed as 1024, 1024 and 452.
		const int Piece = static_cast<int>(std::min<unsigned>(Frames, BUFFER_FRAMES));
		MixPiece(pFinalOut, Piece);
		pFinalOut += Piece * 2;
		Frames -= Piece;
	}
}
