// PNG files, as skins, maps' images and the editor's imports bring them.
#include "engine/client/png.h"
#include "base/mem.h"
#include "fuzz/fuzz_support.h"

#include <vector>

static void WriteSeed(const char *pName, int Width, int Height, int Format, int PixelSize)
{
	std::vector<unsigned char> Pixels(Width * Height * PixelSize);
	// Repeats 0, 100, 200, 50, 150, so that neighbouring bytes differ and the encoder gets more
	// than a flat area.
	for(size_t i = 0; i < Pixels.size(); i++)
		Pixels[i] = static_cast<unsigned char>(i * 7 % 5 * 50);
	CImageInfo Image;
	Image.m_Width = Width;
	Image.m_Height = Height;
	Image.m_Format = Format;
	// The image only borrows the buffer, so Pixels has to outlive the encoding.
	Image.m_pData = Pixels.data();
	array<unsigned char> File;
	if(EncodePng(Image, &File))
		FuzzWriteSeed(pName, std::string(File.begin(), File.end()));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	FuzzEnterSandbox();
	if(FuzzWantsSeeds())
	{
		WriteSeed("rgb", 8, 4, CImageInfo::FORMAT_RGB, 3);
		WriteSeed("rgba", 3, 5, CImageInfo::FORMAT_RGBA, 4);
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t Size)
{
	CImageInfo Image;
	if(DecodePng({pData, Size}, &Image) != EPngResult::OK)
		return 0;
	const int PixelSize = Image.m_Format == CImageInfo::FORMAT_RGBA ? 4 : 3;
	unsigned Sum = 0;
	const unsigned char *pPixels = Image.m_pData;
	// Reads each byte that the size and format promise, so that a sanitizer reports a pixel buffer
	// that is too short.
	for(int i = 0; i < Image.m_Width * Image.m_Height * PixelSize; i++)
		Sum += pPixels[i];
	mem_free(Image.m_pData);
	// Using the sum in the result keeps the compiler from dropping the loop above.
	return Sum == 0xffffffff ? -1 : 0;
}
