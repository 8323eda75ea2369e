/*
 * Tests sound from the file to the device: reading WavPack, converting the rate, mixing voices and
 * playing through SDL. The Mixer tests call Mix() themselves and compare exact values. The Sound
 * tests run the whole engine part with SDL's disk driver and read back the file it writes, where
 * the output arrives from SDL's own thread and has to be waited for. Most of them use samples of
 * PROBE, whose mixed values are easy to work out.
 */
#include "engine/sound.h"

#include "engine/client/mixer.h"
#include "engine/shared/config.h"
#include "support/devices/fake_graphics.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <wavpack/wavpack.h>

#include <chrono>
#include <functional>
#include <numeric>
#include <ranges>
#include <span>
#include <thread>

using testing::Each;
using testing::ElementsAre;

namespace
{
using CValues = std::vector<int16_t>;

CSample MakeSample(const CValues &Values, int Channels = 1, int Rate = 48000)
{
	// Values are interleaved, so a stereo frame takes two of them.
	CSample Sample = {
		mem_alloc_array(int16_t, Values.size()), static_cast<int>(Values.size()) / Channels, Rate, Channels};
	std::ranges::copy(Values, Sample.m_pData.get());
	return Sample;
}

CValues ValuesOf(const CSample &Sample)
{
	return {Sample.m_pData.get(), Sample.m_pData.get() + Sample.m_NumFrames * Sample.m_Channels};
}

std::string EncodeWavPack(const CValues &Values, int Channels = 1, int Rate = 48000, int Bits = 16)
{
	std::string File;
	const auto Append = [](void *pFile, void *pData, int32_t Size) {
		static_cast<std::string *>(pFile)->append(static_cast<char *>(pData), Size);
		// Anything but 0 tells WavPack that the block was written.
		return 1;
	};
	WavpackContext *pEncoder = WavpackOpenFileOutput(Append, &File, nullptr);
	WavpackConfig Config = {};
	Config.bits_per_sample = Bits;
	Config.bytes_per_sample = Bits / 8;
	Config.num_channels = Channels;
	// WavPack wants to know the speakers: bit 2 is the centre for mono, otherwise the lowest bits
	// are used, such as 3 for left and right.
	Config.channel_mask = Channels == 1 ? 4 : (1 << Channels) - 1;
	Config.sample_rate = Rate;
	// The encoder takes 32 bit integers whatever the depth, and counts its samples per channel.
	std::vector<int32_t> Wide(Values.begin(), Values.end());
	WavpackSetConfiguration64(pEncoder, &Config, Wide.size() / Channels, nullptr);
	WavpackPackInit(pEncoder);
	WavpackPackSamples(pEncoder, Wide.data(), Wide.size() / Channels);
	// Writes out the last block, which may not be full yet.
	WavpackFlushSamples(pEncoder);
	WavpackCloseFile(pEncoder);
	return File;
}

std::optional<CSample> ReadSample(const std::string &File)
{
	WriteFile("a.wv", File);
	return ReadWavPack(io_ptr(io_open("a.wv", IO_READ)).get(), "a.wv");
}

CValues Ramp(int Count)
{
	// Starting at -30000, a count of up to 62768 fits into 16 bits. The 60000 values used below
	// are all different, so a shifted or lost one shows.
	CValues Values(Count);
	std::iota(Values.begin(), Values.end(), int16_t(-30000));
	return Values;
}

// At master volume 100 this value comes out as 100 times the voice's volume.
constexpr int16_t PROBE = 101 * 256;

class Mixer : public testing::Test
{
protected:
	int Add(const CValues &Values, int Channels = 1) { return m_Mixer.AddSample(MakeSample(Values, Channels)); }
	int Play(int SampleID, int ChannelID = 0) { return m_Mixer.Play(ChannelID, SampleID, 0, 0, 0); }

	CValues Mix(int Frames)
	{
		// Filled with ones, so that a sample which Mix() leaves untouched isn't taken for silence.
		CValues Out(Frames * 2, 1);
		m_Mixer.Mix(Out.data(), Frames);
		return Out;
	}

	CMixer m_Mixer;
};

// SDL's disk driver writes what the device would play to a file.
class Sound : public testing::Test, public CTestEngine
{
protected:
	Sound()
	{
		// SDL reads these when the audio is opened, so they have to be set before a test calls
		// Init(). The short delay lets the driver write faster than the sound would play.
		setenv("SDL_AUDIODRIVER", "disk", 1);
		setenv("SDL_DISKAUDIOFILE", "played.raw", 1);
		setenv("SDL_DISKAUDIODELAY", "2", 1);
		Kernel()->RegisterInterface<IEngineGraphics>(&m_Graphics);
		Kernel()->RegisterInterface<IEngineSound>(m_pSound.get());
		WriteFile("probe.wv", EncodeWavPack(CValues(1500, PROBE), 1, 22050));
	}

	~Sound() override
	{
		m_pSound->Shutdown();
		SDL_Quit();
		// The environment outlives the fixture, and later tests in the process shouldn't inherit
		// the driver.
		unsetenv("SDL_AUDIODRIVER");
	}

	static CValues Played()
	{
		const std::string Bytes = ReadFile("played.raw");
		CValues Values(Bytes.size() / 2);
		mem_copy(Values.data(), Bytes.data(), Values.size() * 2);
		return Values;
	}

	// Returns once everything that is playing now has reached the file.
	static void PlayOut()
	{
		using namespace std::chrono;
		// 30000 values are 15000 frames, far more than the longest sound here, which has 3000.
		const size_t Enough = Played().size() + 30000;
		for(const auto End = steady_clock::now() + 30s; Played().size() < Enough && steady_clock::now() < End;)
			std::this_thread::sleep_for(2ms);
	}

	CFakeGraphics m_Graphics;
	std::unique_ptr<IEngineSound> m_pSound = CreateEngineSound();
};
} // namespace

TEST(WavPack, DecodesMonoAndStereo)
{
	for(const int Channels : {1, 2})
	{
		const std::optional<CSample> Sample = ReadSample(EncodeWavPack(Ramp(60000), Channels, 22050));
		ASSERT_TRUE(Sample);
		EXPECT_EQ(Sample->m_Channels, Channels);
		EXPECT_EQ(Sample->m_Rate, 22050);
		EXPECT_EQ(ValuesOf(*Sample), Ramp(60000));
	}
}

TEST(WavPack, SaysWhyItRefusesAFile)
{
	const std::string Good = EncodeWavPack(Ramp(60000));
	std::string Damaged = Good;
	// Changes one byte near the end and keeps the length, so the fault lies in the data and not in
	// a missing piece.
	Damaged[Good.size() - 20] ^= 0x55;
	const std::pair<std::string, const char *> aCases[] = {
		{"", "[sound/wv]: failed to open a.wv: "},
		{"RIFF and so on, but not WavPack at all, whatever its name", "[sound/wv]: failed to open a.wv: "},
		{Good.substr(0, Good.size() - 20), "[sound/wv]: failed to open a.wv: "},
		{Damaged, "[sound/wv]: failed to open a.wv: "},
		{EncodeWavPack(CValues(300), 3), "file is not mono or stereo. filename='a.wv'"},
		{EncodeWavPack(CValues(300), 1, 48000, 24), "bps is 24, not 16, filname='a.wv'"},
	};
	for(const auto &[File, pMessage] : aCases)
	{
		// A capture for each case, so that a message from the case before can't satisfy this one.
		const CLogCapture Log;
		EXPECT_FALSE(ReadSample(File)) << File.size();
		EXPECT_TRUE(Log.Has(pMessage)) << File.size();
	}
}

TEST(RateConvert, RepeatsOrDropsWholeFrames)
{
	CSample Stereo = MakeSample({1, -1, 2, -2, 3, -3, 4, -4}, 2, 48000);
	ASSERT_TRUE(RateConvert(&Stereo, 24000));
	// Half the rate keeps every second frame, with its left and right values together.
	EXPECT_THAT(ValuesOf(Stereo), ElementsAre(1, -1, 3, -3));

	CSample Second = MakeSample(Ramp(22050), 1, 22050);
	ASSERT_TRUE(RateConvert(&Second, 48000));
	ASSERT_EQ(Second.m_NumFrames, 48000);
	// Output frame 47999 comes from 47999 * 22050 / 48000 = 22049, the last one of the input.
	EXPECT_EQ(ValuesOf(Second).back(), Ramp(22050).back());

	// 60000 frames at 1 Hz would become 2880000000, more than an int can count.
	CSample Endless = MakeSample(Ramp(60000), 1, 1);
	EXPECT_FALSE(RateConvert(&Endless, 48000));
}

TEST_F(Mixer, AddsVoicesByChannelAndMasterVolume)
{
	m_Mixer.SetChannel(1, 0.2f, 0);
	const int Mono = Add({PROBE, -PROBE, PROBE});
	Play(Mono, 1);
	Play(Mono, 2);
	Play(Add({PROBE, 0}, 2));
	// Channel 1 plays at 0.2 * 255 = 51, which gives 5100 on both sides. Channel 0 is at full
	// volume and adds 25500 on the left only. The voice on channel 2 adds nothing, as its volume
	// has not been set.
	EXPECT_THAT(Mix(2), ElementsAre(25500 + 5100, 5100, -5100, -5100));
	m_Mixer.SetMasterVolume(50);
	// The third and last frame of the mono sample at half the master volume, then silence.
	EXPECT_THAT(Mix(2), ElementsAre(2550, 2550, 0, 0));
}

TEST_F(Mixer, LoudVoicesClipInsteadOfWrapping)
{
	const int Loud = Add({32767, -32768}, 2);
	m_Mixer.SetChannel(0, 1e9f, 0);
	// Three voices at volume 255 and master volume 100 already make 32767 * 255 * 100 * 3 =
	// 2506675500, beyond a 32 bit int. 64 is the number of voices there are.
	for(const int NumVoices : {3, 4, 64})
	{
		for(int i = 0; i < NumVoices; i++)
			Play(Loud);
		// The lower limit is -32767, so clipping is the same on both sides.
		EXPECT_THAT(Mix(1), ElementsAre(32767, -32767)) << NumVoices;
	}
}

TEST_F(Mixer, PositionalVoicesPanAndFade)
{
	// The volume falls evenly to 0 at a distance of 1500, and the far side loses more by the
	// horizontal offset. For {300, 400} the distance is 500: 255 * 1000 / 1500 = 170 on the right,
	// and 170 - 170 * 300 / 1500 = 136 on the left. The square of 65536 is 0 in 32 bits and must
	// not pass for no distance at all.
	const struct
	{
		vec2 m_Offset;
		int m_Left, m_Right;
	} aCases[] = {{{0, 0}, 255, 255}, {{750, 0}, 63, 127}, {{-750, 0}, 127, 63}, {{0, -750}, 127, 127},
		{{300, 400}, 136, 170}, {{1600, 0}, 0, 0}, {{65536, 0}, 0, 0}, {{-1e30f, 1e30f}, 0, 0}, {{NAN, 9000}, 0, 0}};
	// Away from the origin, so that a position not taken relative to the listener would show.
	const vec2 Listener(5000, 3000);
	const int Probe = Add({PROBE});
	m_Mixer.SetListenerPos(Listener.x, Listener.y);
	m_Mixer.SetChannel(1, 1, 1);
	for(const auto &[Offset, Left, Right] : aCases)
	{
		m_Mixer.Play(1, Probe, ISound::FLAG_POSITIONAL, Listener.x + Offset.x, Listener.y + Offset.y);
		EXPECT_THAT(Mix(1), ElementsAre(Left * 100, Right * 100)) << Offset.x << ", " << Offset.y;
	}

	// It takes both the flag and a channel that pans.
	m_Mixer.Play(1, Probe, 0, 0, 0);
	// The position 0, 0 is far out of earshot of this listener, so full volume means that it was
	// ignored.
	EXPECT_THAT(Mix(1), Each(25500));
	m_Mixer.Play(0, Probe, ISound::FLAG_POSITIONAL, 0, 0);
	EXPECT_THAT(Mix(1), Each(25500));
}

TEST_F(Mixer, AVoiceOutOfEarshotStillAdvancesOverLongRequests)
{
	m_Mixer.SetChannel(0, 1, 1);
	m_Mixer.Play(0, Add(CValues(5000, PROBE)), ISound::FLAG_POSITIONAL, 9000, 0);
	EXPECT_THAT(Mix(2000), Each(0));
	m_Mixer.SetListenerPos(9000, 0);
	// 2000 of the 5000 frames passed unheard. The listener now stands at the source and hears just
	// the other 3000.
	EXPECT_THAT(Mix(3000), Each(25500));
	EXPECT_THAT(Mix(1), Each(0));
}

TEST_F(Mixer, HandsOutVoicesInTurnUntilAllAreBusy)
{
	const int Probe = Add({PROBE, PROBE});
	m_Mixer.Stop(Play(Probe));
	// The search goes on behind the voice handed out last, so voice 0 comes last although it has
	// been free since the start.
	for(int i = 1; i <= 64; i++)
		ASSERT_EQ(Play(Probe), i % 64);
	// Ids outside the range stop nothing, so all voices are still busy below.
	for(const int VoiceID : {-1, 64})
		m_Mixer.Stop(VoiceID);
	EXPECT_EQ(Play(Probe), -1);
	m_Mixer.Stop(40);
	EXPECT_EQ(Play(Probe), 40);
	m_Mixer.StopAll();
	EXPECT_THAT(Mix(1), Each(0));
}

TEST_F(Mixer, IdsWithoutDataPlayNothing)
{
	const int Probe = Add({PROBE});
	for(const int SampleID : {-1, 512})
		EXPECT_EQ(Play(SampleID), -1);
	for(const int ChannelID : {-1, 16})
	{
		m_Mixer.SetChannel(ChannelID, 1, 1);
		EXPECT_EQ(Play(Probe, ChannelID), -1);
	}
	// The id is valid, but no sample has been added under it. 64 such calls must not leave the
	// voices taken, or the probe below would find none free.
	for(int i = 0; i < 64; i++)
		Play(Probe + 1);
	EXPECT_THAT(Mix(4), Each(0));
	EXPECT_NE(Play(Probe), -1);

	// The probe holds slot 0, so 511 more samples fill all 512.
	for(int SampleID = 1; SampleID < 512; SampleID++)
		ASSERT_EQ(Add({0}), SampleID);
	EXPECT_EQ(Add({0}), -1);
}

TEST_F(Sound, PlaysFilesAtTheMixingRateAndIsMutedWithoutTheFocus)
{
	g_Config.m_SndRate = 44100;
	g_Config.m_SndBufferSize = 2048;
	g_Config.m_SndVolume = 40;
	g_Config.m_SndNonactiveMute = 1;
	ASSERT_EQ(m_pSound->Init(), 0);
	EXPECT_EQ(m_pSound->LoadWV("none.wv"), -1);
	EXPECT_TRUE(Log().Has("[sound/wv]: failed to open file. filename='none.wv'"));
	const int Probe = m_pSound->LoadWV("probe.wv");

	// The silent round must come first, because Played() returns the file from its beginning.
	for(const bool Active : {false, true})
	{
		m_Graphics.m_Active = Active;
		m_pSound->Update();
		m_pSound->PlayAt(0, Probe, 0, 0, 0);
		PlayOut();
		CValues Heard = Played();
		std::erase(Heard, 0);
		// 1500 frames at 22050 Hz become 3000 at 44100, each with two sides. With the zeros around
		// them gone, every value must be 40 * 255 = 10200.
		EXPECT_EQ(Heard, CValues(Active ? 3000 * 2 : 0, 40 * 255));
	}
}

TEST_F(Sound, AnswersSilentlyWithoutADevice)
{
	g_Config.m_SndEnable = 0;
	EXPECT_EQ(m_pSound->Init(), 0);
	EXPECT_FALSE(FileExists("played.raw"));

	g_Config.m_SndEnable = 1;
	setenv("SDL_AUDIODRIVER", "none", 1);
	EXPECT_EQ(m_pSound->Init(), -1);
	EXPECT_TRUE(Log().Has("[client/sound]: unable to open audio: "));
	// Without a device the file isn't even looked for, and the answers are no errors, so the
	// callers can go on as usual.
	EXPECT_EQ(m_pSound->LoadWV("none.wv"), 1);
	EXPECT_EQ(m_pSound->Play(0, 1, 0), 0);

	// The stress setting refuses a load even for a file that exists.
	g_Config.m_DbgStress = 1;
	m_pSound->Update();
	EXPECT_EQ(m_pSound->LoadWV("probe.wv"), -1);
}

// Plays what the other thread has loaded while it goes on loading, then shuts down with it still at work. Each voice
// must play whole the sound that was loaded under its id: the output adds up to exactly those sounds.
TEST_F(Sound, CanPlayAndShutDownWhileAnotherThreadLoads)
{
	// At master volume 64 they come out as 255 and 510 a voice, so that 64 voices don't clip. The conversion to the
	// mixing rate makes them twice as long.
	constexpr int FRAMES = 400, PLAYED_FRAMES = 2 * FRAMES;
	constexpr int IN_TURN = 100;
	// 404 * 255 * 64 / 101 / 256 = 255, and twice that for 808.
	WriteFile("soft.wv", EncodeWavPack(CValues(FRAMES, 404), 1, 24000));
	WriteFile("loud.wv", EncodeWavPack(CValues(FRAMES, 808), 1, 24000));
	g_Config.m_SndVolume = 64;
	ASSERT_EQ(m_pSound->Init(), 0);

	// The two take the slots in turn, so an odd id holds the loud one. Each of the first IN_TURN loads waits until the
	// sound before it has been played, however the two threads are scheduled, and that sound goes on being played while
	// the next one loads. Then the loader runs free, and is still at work when the sound shuts down. An id that could
	// not be played is not waited for, so that a wrong one fails the test instead of hanging it.
	std::vector<int> LoadedIDs;
	// -1 stands for no sound yet. The first rounds below may try to play it and are skipped.
	std::atomic<int> LastLoaded = -1;
	std::atomic<int> LastPlayed = -1;
	std::atomic<int> NumLoaded = 0;
	std::jthread Loader([&](const std::stop_token &Stop) {
		for(; !Stop.stop_requested(); NumLoaded++)
		{
			const int Last = LastLoaded;
			// The player stops as soon as NumLoaded reaches IN_TURN, and from then on the loader
			// no longer waits. Otherwise it could wait forever for a sound that nobody plays.
			const bool InTurn = NumLoaded < IN_TURN && 0 <= Last && Last < IN_TURN;
			for(int Played = LastPlayed; InTurn && Played != Last; Played = LastPlayed)
				LastPlayed.wait(Played);
			// Only the loader touches this list while it runs. The test reads it after join().
			LoadedIDs.push_back(m_pSound->LoadWV(NumLoaded % 2 ? "loud.wv" : "soft.wv"));
			LastLoaded = LoadedIDs.back();
		}
	});
	int64_t Expected = 0;
	for(int i = 0; NumLoaded < IN_TURN; i++)
	{
		g_Config.m_Debug = i % 2;
		m_pSound->Update();
		m_pSound->SetListenerPos(i, 0);
		const int SampleID = LastLoaded;
		// Also -1 when all voices are busy. A sound that didn't start isn't counted.
		if(m_pSound->PlayAt(0, SampleID, 0, 0, 0) == -1)
			continue;
		// A loud sound adds 510 * 800 * 2 = 816000 and a soft one 408000. Without the positional
		// flag, the moving listener changes nothing.
		Expected += (SampleID % 2 ? 510 : 255) * PLAYED_FRAMES * 2; // both sides
		LastPlayed = SampleID;
		LastPlayed.notify_one();
	}
	// All counted voices must be out before the shutdown cuts off the output. The loader is
	// stopped only after it, so it is still loading at that moment.
	PlayOut();
	EXPECT_EQ(m_pSound->Shutdown(), 0);
	Loader.request_stop();
	Loader.join();

	ASSERT_GE(LoadedIDs.size(), size_t(IN_TURN));
	// Loads after the shutdown may give other answers, so only the ids from the part in turn are
	// compared.
	EXPECT_TRUE(std::ranges::equal(std::span(LoadedIDs).first(IN_TURN), std::views::iota(0, IN_TURN)));
	EXPECT_GT(Expected, 0);
	const CValues Heard = Played();
	// A sound that is cut short, played twice or mixed up with its neighbour changes the sum.
	EXPECT_EQ(std::accumulate(Heard.begin(), Heard.end(), int64_t(0)), Expected);
}
