// A recipe describes a sound, in all its variants, as layers that are mixed. docs/assets.md explains the notation.
#pragma once

#include "dsp.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

constexpr int NUM_FORMANTS = 3;

// Times are in seconds and levels in decibels.
struct CLayer
{
	std::string m_Source;
	CGlide m_Pitch;
	std::array<CGlide, NUM_FORMANTS> m_aFormants;
	float m_Vibrato = 0;
	float m_Rough = 0;
	float m_Breath = 0;

	CGlide m_Low;
	CGlide m_Band;
	CGlide m_High;
	float m_Q = 1;

	float m_At = 0;
	float m_Length = 0.1f;
	float m_Attack = 0.0005f;
	float m_Hold = 0;
	float m_Damping = 4;
	CGlide m_Flutter;
	float m_Drive = 0;
	float m_Gain = 0;
};

// One variant, with every choice that the recipe leaves to it made.
struct CRecipe
{
	std::string m_Name; // of the variant's file, without the extension
	int m_NumVariants = 1;
	float m_Loudness = -20;
	float m_Transpose = 0;
	float m_Room = -16;
	float m_Tail = 0.25f;
	std::vector<CLayer> m_Layers;
};

// Variants count from 0. A mistake is reported on the standard error stream, with its line.
std::optional<CRecipe> ReadRecipe(const std::filesystem::path &Path, int Variant);
