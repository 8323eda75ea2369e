#include "mixdown.h"

#include "sources.h"

#include <numeric>

namespace
{
void Scale(CSignal &Signal, float Factor)
{
	for(float &Value : Signal)
		Value *= Factor;
}

float Peak(const CSignal &Signal)
{
	const auto [Lowest, Highest] = std::ranges::minmax(Signal);
	return std::max(-Lowest, Highest);
}

float Energy(const CSignal &Signal)
{
	return std::inner_product(Signal.begin(), Signal.end(), Signal.begin(), 0.0f);
}

void MixInto(CSignal &Mix, const CSignal &Signal, size_t Start, float Factor)
{
	Mix.resize(std::max(Mix.size(), Start + Signal.size()));
	for(size_t i = 0; i < Signal.size(); i++)
		Mix[Start + i] += Factor * Signal[i];
}

// Goes from 0 to 1, with no corner at either end.
float Ease(float Position)
{
	return Position >= 1 ? 1 : Position * Position * (3 - 2 * Position);
}

void Sweep(CSignal &Signal, const CGlide &Hertz, float Q, float CFilter::COutput::*pOutput)
{
	if(!Hertz.IsSet())
		return;
	CFilter Filter;
	for(size_t i = 0; i < Signal.size(); i++)
	{
		if(i % RETUNE_INTERVAL == 0)
			Filter.Tune(Hertz.At(Progress(Signal, i)), Q);
		Signal[i] = Filter.Step(Signal[i]).*pOutput;
	}
}

// Rises, holds, and falls along an exponential that is lowered so as to end at exactly nothing.
void ApplyEnvelope(CSignal &Signal, const CLayer &Layer)
{
	constexpr float LEAST_DAMPING = 0.01f;
	const float Damping = std::max(Layer.m_Damping, LEAST_DAMPING);
	const float Floor = std::exp(-Damping);
	const float Attack = NumFrames(Layer.m_Attack) + 1;
	const float FallStart = NumFrames(Layer.m_Attack + Layer.m_Hold);
	for(size_t i = 0; i < Signal.size(); i++)
	{
		const float Fall = std::max(i - FallStart, 0.0f) / (Signal.size() - FallStart);
		Signal[i] *= Ease(i / Attack) * (std::exp(-Damping * Fall) - Floor) / (1 - Floor);
	}
}

void ApplyFlutter(CSignal &Signal, const CGlide &Hertz)
{
	constexpr float DEPTH = 0.4f;
	if(!Hertz.IsSet())
		return;
	float Phase = 0;
	for(size_t i = 0; i < Signal.size(); i++)
	{
		Signal[i] *= 1 - DEPTH + DEPTH * std::cos(TAU * Phase);
		Phase += Hertz.At(Progress(Signal, i)) / SAMPLE_RATE;
	}
}

void ApplyDrive(CSignal &Signal, float Decibels)
{
	if(Decibels <= 0)
		return;
	const float Factor = FromDecibels(Decibels) / Peak(Signal);
	for(float &Value : Signal)
		Value = std::tanh(Factor * Value);
}

CSignal PlayLayer(const CLayer &Layer, CRandom &Random)
{
	CSignal Signal = PlaySource(Layer, Random);
	Sweep(Signal, Layer.m_Low, CFilter::FLAT_Q, &CFilter::COutput::m_Low);
	Sweep(Signal, Layer.m_High, CFilter::FLAT_Q, &CFilter::COutput::m_High);
	Sweep(Signal, Layer.m_Band, Layer.m_Q, &CFilter::COutput::m_Band);
	ApplyEnvelope(Signal, Layer);
	ApplyFlutter(Signal, Layer.m_Flutter);
	ApplyDrive(Signal, Layer.m_Drive);
	return Signal;
}

// The sound as it returns from between two walls, duller each time, and 60 decibels down after `Tail` seconds.
CSignal Echoes(const CSignal &Dry, size_t Delay, float Tail)
{
	constexpr float BRIGHTNESS = 0.55f;
	constexpr float TAIL_DECIBELS = 60;
	const float Feedback = FromDecibels(-TAIL_DECIBELS * (Delay / (Tail * SAMPLE_RATE)));
	CSignal Wet(Dry.size());
	float Dulled = 0;
	for(size_t i = Delay; i < Wet.size(); i++)
	{
		Dulled += BRIGHTNESS * (Dry[i - Delay] + Feedback * Wet[i - Delay] - Dulled);
		Wet[i] = Dulled;
	}
	return Wet;
}

// An all-pass filter, which smears each echo into many.
void Scatter(CSignal &Signal, size_t Delay)
{
	constexpr float FEEDBACK = 0.6f;
	CSignal Loop(Delay);
	for(size_t i = 0; i < Signal.size(); i++)
	{
		const float Delayed = Loop[i % Delay];
		Loop[i % Delay] = Signal[i] + FEEDBACK * Delayed;
		Signal[i] = Delayed - FEEDBACK * Loop[i % Delay];
	}
}

// Schroeder's reverberator. The delays are primes, so that the echoes don't pile up into a tone.
void AddRoom(CSignal &Signal, const CRecipe &Recipe)
{
	constexpr size_t WALL_DELAYS[] = {653, 839, 1031, 1249, 1489, 1777};
	constexpr size_t SCATTER_DELAYS[] = {331, 149, 61};
	Signal.resize(Signal.size() + NumFrames(Recipe.m_Tail));
	CSignal Wet;
	for(size_t Delay : WALL_DELAYS)
		MixInto(Wet, Echoes(Signal, Delay, Recipe.m_Tail), 0, 1);
	for(size_t Delay : SCATTER_DELAYS)
		Scatter(Wet, Delay);
	MixInto(Signal, Wet, 0, FromDecibels(Recipe.m_Room) * std::sqrt(Energy(Signal) / Energy(Wet)));
}

void RemoveRumble(CSignal &Signal)
{
	constexpr float LOWEST_HERTZ = 35;
	CFilter Filter(LOWEST_HERTZ);
	for(float &Value : Signal)
		Value = Filter.Step(Value).m_High;
}

// The RMS level of the loudest tenth of a second, with the bass counting less and the treble more, as to the ear.
float Loudness(const CSignal &Signal)
{
	constexpr size_t WINDOW = SAMPLE_RATE / 10;
	constexpr float BASS_HERTZ = 120;
	constexpr float TREBLE_HERTZ = 1500;
	constexpr float TREBLE_EXTRA = 0.6f;
	CFilter Bass(BASS_HERTZ);
	CFilter Treble(TREBLE_HERTZ);
	CSignal Squares(Signal.size());
	double Sum = 0;
	double Most = 0;
	for(size_t i = 0; i < Signal.size(); i++)
	{
		const float Value = Bass.Step(Signal[i]).m_High;
		const float Extra = Treble.Step(Value).m_High;
		Squares[i] = Value * Value + TREBLE_EXTRA * (2 + TREBLE_EXTRA) * Extra * Extra;
		Sum += Squares[i] - (i >= WINDOW ? Squares[i - WINDOW] : 0);
		Most = std::max(Most, Sum);
	}
	return std::sqrt(Most / WINDOW);
}

// Bends the peaks above the knee so that they never reach the ceiling.
void RoundOffPeaks(CSignal &Signal)
{
	constexpr float KNEE = 0.55f;
	constexpr float CEILING = 0.85f;
	constexpr float SPAN = CEILING - KNEE;
	for(float &Value : Signal)
	{
		if(std::abs(Value) > KNEE)
			Value = std::copysign(KNEE + SPAN * std::tanh((std::abs(Value) - KNEE) / SPAN), Value);
	}
}

// A sound holds one of the mixer's voices until its last frame, so the inaudible end is cut off.
void TrimEnd(CSignal &Signal)
{
	constexpr float INAUDIBLE = 0.001f;
	constexpr size_t FADE = SAMPLE_RATE / 50;
	while(!Signal.empty() && std::abs(Signal.back()) < INAUDIBLE)
		Signal.pop_back();
	for(size_t i = 0; i < std::min(FADE, Signal.size()); i++)
		Signal[Signal.size() - 1 - i] *= Ease(static_cast<float>(i) / FADE);
}
} // namespace

CSignal MixDown(const CRecipe &Recipe)
{
	CSignal Mix;
	for(size_t i = 0; i < Recipe.m_Layers.size(); i++)
	{
		const CLayer &Layer = Recipe.m_Layers[i];
		CRandom Random(Recipe.m_Name, i);
		const CSignal Signal = PlayLayer(Layer, Random);
		MixInto(Mix, Signal, NumFrames(Layer.m_At), FromDecibels(Layer.m_Gain) / Peak(Signal));
	}
	AddRoom(Mix, Recipe);
	RemoveRumble(Mix);
	Scale(Mix, FromDecibels(Recipe.m_Loudness) / Loudness(Mix));
	RoundOffPeaks(Mix);
	TrimEnd(Mix);
	return Mix;
}
