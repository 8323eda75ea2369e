// Writes PNG files again as the client's own writer does: every row unfiltered, in one zlib stream. pnglite, which
// the client reads pictures with, undoes the other row filters byte by byte, and that took most of the time spent
// loading pictures at start-up. The pixels stay the same, and the files come out about as small.
#include "base/io.h"
#include "base/mem.h"
#include "engine/client/png.h"

#include <cstdio>
#include <cstdlib>

static bool Repack(const char *pPath)
{
	CImageInfo Image = {};
	{
		const io_ptr File(io_open(pPath, IO_READ));
		if(!File || ReadPng(File.get(), &Image) != EPngResult::OK)
			return false;
	}
	const mem_ptr<void> Pixels(Image.m_pData);
	array<unsigned char> Packed;
	if(!EncodePng(Image, &Packed))
		return false;

	const size_t Size = Packed.size();
	const io_ptr File(io_open(pPath, IO_WRITE));
	return File && io_write(File.get(), Packed.begin(), Size) == Size && io_flush(File.get()) == 0;
}

int main(int NumArguments, char **ppArguments)
{
	if(NumArguments < 2)
	{
		std::fprintf(stderr, "usage: png_repack FILE...\n");
		return EXIT_FAILURE;
	}
	for(int i = 1; i < NumArguments; i++)
	{
		if(!Repack(ppArguments[i]))
		{
			std::fprintf(stderr, "%s: could not be repacked\n", ppArguments[i]);
			return EXIT_FAILURE;
		}
	}
	return EXIT_SUCCESS;
}
