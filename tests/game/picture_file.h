// A PNG file in the save path, of one colour but for the given first pixels. Three channels make it RGB, four RGBA.
#pragma once

#include "engine/client/png.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using CPixel = std::vector<unsigned char>;

inline void WritePicture(
	const std::string &Name, int Width, int Height, const CPixel &Color, const CPixel &FirstPixels = {})
{
	CPixel Pixels = FirstPixels;
	while(Pixels.size() < static_cast<size_t>(Width) * Height * Color.size())
		Pixels.insert(Pixels.end(), Color.begin(), Color.end());
	const int Format = Color.size() == 3 ? CImageInfo::FORMAT_RGB : CImageInfo::FORMAT_RGBA;
	array<unsigned char> File;
	ASSERT_TRUE(EncodePng({Width, Height, Format, Pixels.data()}, &File));
	WriteFile(SavePath(Name), std::string(File.begin(), File.end()));
}
