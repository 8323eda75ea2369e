#include "sources.h"

namespace
{
struct CMode
{
	float m_Ratio; // to the pitch
	float m_Level;
	float m_Damping; // on top of the layer's own
};

struct CSource
{
	std::string_view m_Name;
	void (*m_pfnPlay)(CSignal &Signal, const CLayer &Layer, CRandom &Random);
};

// In cycles per frame.
float PitchAt(const CLayer &Layer, const CSignal &Signal, size_t Frame)
{
	constexpr float VIBRATO_HERTZ = 8.5f;
	const float Vibrato = Layer.m_Vibrato * std::sin(TAU * VIBRATO_HERTZ * Frame / SAMPLE_RATE);
	return Layer.m_Pitch.At(Progress(Signal, Frame)) * FromSemitones(Vibrato) / SAMPLE_RATE;
}

void PlayNoise(CSignal &Signal, const CLayer &, CRandom &Random)
{
	for(float &Value : Signal)
		Value = Random.Signed();
}

// Tiny bursts at random moments, `pitch` of them a second, most of them faint: paper, grit, sparks.
void PlayCrackle(CSignal &Signal, const CLayer &Layer, CRandom &Random)
{
	constexpr float BURST_DECAY = 0.985f;
	float Burst = 0.5f;
	for(size_t i = 0; i < Signal.size(); i++)
	{
		if(Random.Fraction() < PitchAt(Layer, Signal, i))
			Burst = std::max(Burst, std::pow(Random.Fraction(), 2.0f));
		Signal[i] = Burst * Random.Signed();
		Burst *= BURST_DECAY;
	}
}

// A body rings in its modes. No two blows land on the same spot, so the modes' shares vary.
template<const auto &MODES>
void PlayBody(CSignal &Signal, const CLayer &Layer, CRandom &Random)
{
	constexpr float SHARE_SPREAD = 0.3f;
	constexpr float HIGHEST_PITCH = 0.4f;
	CSignal Pitches(Signal.size());
	for(size_t i = 0; i < Signal.size(); i++)
		Pitches[i] = PitchAt(Layer, Signal, i);

	for(const CMode &Mode : MODES)
	{
		if(std::ranges::max(Pitches) * Mode.m_Ratio > HIGHEST_PITCH)
			continue;
		const float Decay = std::exp(-Mode.m_Damping / Signal.size());
		float Level = Mode.m_Level * (1 + SHARE_SPREAD * Random.Signed());
		float Phase = 0;
		for(size_t i = 0; i < Signal.size(); i++)
		{
			Signal[i] += Level * std::sin(TAU * Phase);
			Level *= Decay;
			Phase += Pitches[i] * Mode.m_Ratio;
			Phase -= Phase >= 1;
		}
	}
}

// A burst of noise that runs up and down a string and loses its edge on every trip (Karplus and Strong).
void PlayString(CSignal &Signal, const CLayer &Layer, CRandom &Random)
{
	constexpr float FINGER_HERTZ = 3500;
	constexpr float LOWEST_HERTZ = 60;
	const auto Past = [&](float Frame) {
		if(Frame < 0)
			return 0.0f;
		const size_t Whole = static_cast<size_t>(Frame);
		return std::lerp(Signal[Whole], Signal[Whole + 1], Frame - Whole);
	};

	// The push of the finger, one period of a sawtooth, keeps the low partials strong whatever the noise does.
	CFilter Finger(FINGER_HERTZ);
	const float FirstPeriod = 1 / PitchAt(Layer, Signal, 0);
	for(size_t i = 0; i < Signal.size(); i++)
	{
		const float Period = std::max(1 / PitchAt(Layer, Signal, i), 3.0f);
		const float Push = i < FirstPeriod ? 1 - 2 * i / FirstPeriod + Random.Signed() : 0;
		const float Trip = i - Period;
		Signal[i] = Finger.Step(Push).m_Low + (Past(Trip - 1) + 2 * Past(Trip) + Past(Trip + 1)) / 4;
	}

	CFilter Bridge(LOWEST_HERTZ);
	for(float &Value : Signal)
		Value = Bridge.Step(Value).m_High;
}

// A sawtooth whose periods differ in length and strength by `rough`. Slow and rough, it is a creak or a ratchet.
void PlayReed(CSignal &Signal, const CLayer &Layer, CRandom &Random)
{
	constexpr float JITTER = 0.15f;
	float Phase = 0;
	float Haste = 1;
	float Strength = 1;
	for(size_t i = 0; i < Signal.size(); i++)
	{
		const float Step = PitchAt(Layer, Signal, i) * Haste;

		// Rounding off the jump over a frame on either side keeps it from aliasing.
		const float After = std::max(1 - Phase / Step, 0.0f);
		const float Before = std::max(1 - (1 - Phase) / Step, 0.0f);
		const float Sawtooth = 2 * Phase - 1 + After * After - Before * Before;
		Signal[i] = Strength * Sawtooth + Layer.m_Breath * Phase * Random.Signed();

		Phase += Step;
		if(Phase >= 1)
		{
			Phase -= 1;
			Haste = 1 + JITTER * Layer.m_Rough * Random.Signed();
			Strength = 1 - Layer.m_Rough * Random.Fraction();
		}
	}
}

// A reed behind the resonances of a throat.
void PlayVoice(CSignal &Signal, const CLayer &Layer, CRandom &Random)
{
	// Wider than a person's, so that the sparse harmonics of a high voice don't fall between them.
	constexpr float BANDWIDTHS[NUM_FORMANTS] = {260, 280, 380};
	PlayReed(Signal, Layer, Random);
	for(int Formant = 0; Formant < NUM_FORMANTS; Formant++)
	{
		CFilter Filter;
		for(size_t i = 0; i < Signal.size(); i++)
		{
			if(i % RETUNE_INTERVAL == 0)
			{
				const float Hertz = Layer.m_aFormants[Formant].At(Progress(Signal, i));
				Filter.Tune(Hertz, Hertz / BANDWIDTHS[Formant]);
			}
			Signal[i] = Filter.Step(Signal[i]).m_Low;
		}
	}

	// A cry is brighter than speech, and the upper formants are what tells its vowels apart.
	constexpr float EFFORT_HERTZ = 2200;
	constexpr float EFFORT = 6;
	CFilter Effort(EFFORT_HERTZ);
	for(float &Value : Signal)
	{
		const CFilter::COutput Output = Effort.Step(Value);
		Value += EFFORT * Output.m_High + std::sqrt(EFFORT) * Output.m_Band;
	}
}

constexpr CMode TONE[] = {{1, 1, 0}};
constexpr CMode PIPE[] = {{1, 1, 0}, {2, 0.12f, 0}, {3, 0.2f, 1}, {5, 0.04f, 2}};
constexpr CMode BAR[] = {{1, 1, 0}, {3.98f, 0.45f, 9}, {9.2f, 0.2f, 30}, {6.3f, 0.15f, 60}};
constexpr CMode BELL[] = {{1, 1, 0}, {1.004f, 0.4f, 0}, {2.76f, 0.45f, 3}, {5.4f, 0.25f, 8}, {8.93f, 0.12f, 16}};
constexpr CMode WOOD[] = {
	{1, 1, 0}, {1.58f, 0.6f, 2}, {2.31f, 0.7f, 4}, {3.22f, 0.45f, 7}, {4.43f, 0.35f, 10}, {5.91f, 0.25f, 15}};
constexpr CMode BOX[] = {{1, 1, 0}, {1.34f, 0.8f, 2}, {1.73f, 0.7f, 3}, {2.19f, 0.6f, 4}, {2.87f, 0.5f, 6},
	{3.71f, 0.4f, 8}, {4.62f, 0.3f, 11}};
constexpr CMode TIN[] = {
	{1, 0.8f, 1}, {1.47f, 1, 0}, {2.09f, 0.7f, 1}, {2.56f, 0.7f, 2}, {3.39f, 0.5f, 3}, {4.83f, 0.35f, 5}};
constexpr CMode DRUM[] = {
	{1, 1, 0}, {1.59f, 0.6f, 3}, {2.14f, 0.45f, 5}, {2.3f, 0.3f, 6}, {2.65f, 0.25f, 8}, {2.92f, 0.2f, 10}};

constexpr CSource SOURCES[] = {
	{"noise", PlayNoise},
	{"crackle", PlayCrackle},
	{"string", PlayString},
	{"reed", PlayReed},
	{"voice", PlayVoice},
	{"tone", PlayBody<TONE>},
	{"pipe", PlayBody<PIPE>},
	{"bar", PlayBody<BAR>},
	{"bell", PlayBody<BELL>},
	{"wood", PlayBody<WOOD>},
	{"box", PlayBody<BOX>},
	{"tin", PlayBody<TIN>},
	{"drum", PlayBody<DRUM>},
};

const CSource *FindSource(const CLayer &Layer)
{
	const CSource *pSource = std::ranges::find(SOURCES, Layer.m_Source, &CSource::m_Name);
	return pSource == std::end(SOURCES) ? nullptr : pSource;
}
} // namespace

bool CanPlay(const CLayer &Layer)
{
	const CSource *pSource = FindSource(Layer);
	return pSource && NumFrames(Layer.m_Length - Layer.m_Attack - Layer.m_Hold) > 0 &&
		(pSource->m_pfnPlay == PlayNoise || Layer.m_Pitch.IsSet()) &&
		(pSource->m_pfnPlay != PlayVoice || Layer.m_aFormants[0].IsSet());
}

CSignal PlaySource(const CLayer &Layer, CRandom &Random)
{
	CSignal Signal(NumFrames(Layer.m_Length));
	FindSource(Layer)->m_pfnPlay(Signal, Layer, Random);
	return Signal;
}
