// Synthesises the variants of one recipe and writes each as a WavPack file: mono, 16 bits, 48 kHz, in the fast mode,
// which the client decodes in about two thirds of the time of the normal one for a few per cent more bytes.

#include "mixdown.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <wavpack/wavpack.h>

namespace
{
int WriteBlock(void *pFile, void *pData, int32_t Size)
{
	return static_cast<std::ofstream *>(pFile)->write(static_cast<const char *>(pData), Size).good();
}

bool WriteWavPack(const std::filesystem::path &Path, const CSignal &Signal)
{
	constexpr int FRONT_CENTRE = 4;
	WavpackConfig Config = {};
	Config.bits_per_sample = 16;
	Config.bytes_per_sample = 2;
	Config.num_channels = 1;
	Config.channel_mask = FRONT_CENTRE;
	Config.sample_rate = SAMPLE_RATE;
	Config.flags = CONFIG_FAST_FLAG; // lossless in every mode

	std::vector<int32_t> Samples;
	for(float Value : Signal)
		Samples.push_back(std::lround(Value * INT16_MAX));

	std::ofstream File(Path, std::ios::binary);
	const std::unique_ptr<WavpackContext, decltype(&WavpackCloseFile)> pPacker(
		WavpackOpenFileOutput(WriteBlock, &File, nullptr), WavpackCloseFile);
	return pPacker && WavpackSetConfiguration(pPacker.get(), &Config, Samples.size()) &&
		WavpackPackInit(pPacker.get()) && WavpackPackSamples(pPacker.get(), Samples.data(), Samples.size()) &&
		WavpackFlushSamples(pPacker.get()) && File.flush();
}
} // namespace

int main(int NumArguments, char **ppArguments)
{
	if(NumArguments != 3)
	{
		std::fprintf(stderr, "usage: synth RECIPE FOLDER\n");
		return EXIT_FAILURE;
	}

	for(int Variant = 0, NumVariants = 1; Variant < NumVariants; Variant++)
	{
		const std::optional<CRecipe> Recipe = ReadRecipe(ppArguments[1], Variant);
		if(!Recipe)
			return EXIT_FAILURE;
		NumVariants = Recipe->m_NumVariants;

		const std::filesystem::path Path = std::filesystem::path(ppArguments[2]) / (Recipe->m_Name + ".wv");
		if(!WriteWavPack(Path, MixDown(*Recipe)))
		{
			std::fprintf(stderr, "%s: could not be written\n", Path.c_str());
			return EXIT_FAILURE;
		}
	}
	return EXIT_SUCCESS;
}
