// Connects the mixer to SDL's audio device, the storage and the settings.
#include "engine/sound.h"

#include "base/log.h"
#include "engine/client/mixer.h"
#include "engine/graphics.h"
#include "engine/shared/config.h"
#include "engine/storage.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

static constexpr int OUTPUT_CHANNELS = 2;

// The two settings have no limits of their own.
static constexpr int MIN_RATE = 1000;
static constexpr int MAX_RATE = 384000;
static constexpr int MAX_BUFFER_FRAMES = 32768;

// What a load answers without a device: not -1, which callers would take for a missing file.
static constexpr int SILENT_SAMPLE = 1;

namespace
{
class CSound : public IEngineSound
{
public:
	~CSound() override { CloseDevice(); }

	int LoadWV(const char *pFilename) override;

	void SetChannel(int ChannelID, float Vol, float Pan) override { m_Mixer.SetChannel(ChannelID, Vol, Pan); }
	void SetListenerPos(float x, float y) override { m_Mixer.SetListenerPos(x, y); }
	int PlayAt(int ChannelID, int SampleID, int Flags, float x, float y) override;
	int Play(int ChannelID, int SampleID, int Flags) override;
	void Stop(int VoiceID) override { m_Mixer.Stop(VoiceID); }
	void StopAll() override { m_Mixer.StopAll(); }

	int Init() override;
	int Update() override;
	int Shutdown() override;

private:
	static void SdlCallback(void *pUser, Uint8 *pStream, int Len);

	void CopyLoadSettings();
	void CloseDevice();

	IEngineGraphics *m_pGraphics = nullptr;
	IStorage *m_pStorage = nullptr;
	CMixer m_Mixer;
	int m_MixingRate = 48000;

	// Read by the loading thread, which must not look at g_Config while the console may be writing it.
	std::atomic<bool> m_Enabled = false;
	std::atomic<bool> m_Stress = false;
	std::atomic<bool> m_Debug = false;
};
} // namespace

void CSound::SdlCallback(void *pUser, Uint8 *pStream, int Len)
{
	const unsigned Frames = Len / (OUTPUT_CHANNELS * sizeof(int16_t));
	static_cast<CSound *>(pUser)->m_Mixer.Mix(reinterpret_cast<int16_t *>(pStream), Frames);
}

void CSound::CopyLoadSettings()
{
	m_Stress = g_Config.m_DbgStress != 0;
	m_Debug = g_Config.m_Debug != 0;
}

int CSound::Init()
{
	m_pGraphics = Kernel()->RequestInterface<IEngineGraphics>();
	m_pStorage = Kernel()->RequestInterface<IStorage>();
	CopyLoadSettings();
	if(!g_Config.m_SndEnable)
		return 0;

	m_MixingRate = std::clamp(g_Config.m_SndRate, MIN_RATE, MAX_RATE);
	SDL_AudioSpec Format = {};
	Format.freq = m_MixingRate;
	Format.format = AUDIO_S16SYS;
	Format.channels = OUTPUT_CHANNELS;
	Format.samples = static_cast<Uint16>(std::clamp(g_Config.m_SndBufferSize, 0, MAX_BUFFER_FRAMES));
	Format.callback = SdlCallback;
	Format.userdata = this;
	if(SDL_OpenAudio(&Format, nullptr) < 0)
	{
		dbg_msg("client/sound", "unable to open audio: %s", SDL_GetError());
		return -1;
	}

	dbg_msg("client/sound", "sound init successful");
	SDL_PauseAudio(0);
	m_Enabled = true;
	Update();
	return 0;
}

int CSound::Update()
{
	CopyLoadSettings();
	const bool Muted = g_Config.m_SndNonactiveMute && !m_pGraphics->WindowActive();
	m_Mixer.SetMasterVolume(Muted ? 0 : g_Config.m_SndVolume);
	return 0;
}

void CSound::CloseDevice()
{
	if(m_Enabled.exchange(false))
		SDL_CloseAudio();
}

// The mixer and its lock stay, because the loading thread may be in the middle of a file. Its further loads are
// skipped.
int CSound::Shutdown()
{
	CloseDevice();
	return 0;
}

int CSound::LoadWV(const char *pFilename)
{
	if(m_Stress)
		return -1;
	if(!m_Enabled)
		return SILENT_SAMPLE;

	const io_ptr File(m_pStorage->OpenFile(pFilename, IO_READ, IStorage::TYPE_ALL));
	if(!File)
	{
		dbg_msg("sound/wv", "failed to open file. filename='%s'", pFilename);
		return -1;
	}

	std::optional<CSample> Sample = ReadWavPack(File.get(), pFilename);
	if(!Sample)
		return -1;
	if(m_Debug)
		dbg_msg("sound/wv", "loaded %s", pFilename);
	return RateConvert(&*Sample, m_MixingRate) ? m_Mixer.AddSample(std::move(*Sample)) : -1;
}

int CSound::PlayAt(int ChannelID, int SampleID, int Flags, float x, float y)
{
	return m_Mixer.Play(ChannelID, SampleID, Flags | FLAG_POSITIONAL, x, y);
}

int CSound::Play(int ChannelID, int SampleID, int Flags)
{
	return m_Mixer.Play(ChannelID, SampleID, Flags, 0.0f, 0.0f);
}

std::unique_ptr<IEngineSound> CreateEngineSound()
{
	return std::make_unique<CSound>();
}
