/*
 * The opaque handle is a C library FILE pointer under another type, and Stream and Handle cast
 * between the two. Buffer, position and error flag therefore live in the stream, and the functions
 * here keep no state of their own. An opened handle belongs to the caller until io_close.
 */
#include "base/io.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static FILE *Stream(IOINTERNAL *pFile)
{
	return reinterpret_cast<FILE *>(pFile);
}

static IOINTERNAL *Handle(FILE *pStream)
{
	return reinterpret_cast<IOINTERNAL *>(pStream);
}

// The system opens a directory for reading, and then reports an absurd length for it.
static IOINTERNAL *OpenForReading(const char *pPath)
{
	// The owner closes the stream when one of the later checks fails; release hands it to the
	// caller on success.
	io_ptr pFile(Handle(fopen(pPath, "rb")));
	struct stat Status;
	if(!pFile || fstat(fileno(Stream(pFile.get())), &Status) != 0 || S_ISDIR(Status.st_mode))
		return nullptr;
	return pFile.release();
}

IOINTERNAL *io_open(const char *pPath, int Mode)
{
	switch(Mode)
	{
	case IO_READ: return OpenForReading(pPath);
	case IO_WRITE: return Handle(fopen(pPath, "wb"));
	default: return nullptr;
	}
}

IOINTERNAL *io_create_private(const char *pPath)
{
	constexpr mode_t OWNER_ONLY = S_IRUSR | S_IWUSR;
	// The mode is given at creation, so a new file is private from its first moment. It does not
	// affect a file that is already there.
	const int Descriptor = open(pPath, O_WRONLY | O_CREAT | O_TRUNC, OWNER_ONLY);
	if(Descriptor < 0)
		return nullptr;
	// For a file that existed already. File systems without permissions refuse this, which is no reason to fail.
	fchmod(Descriptor, OWNER_ONLY);
	// A successful fdopen takes over the descriptor, so it is closed here only on failure.
	FILE *pStream = fdopen(Descriptor, "wb");
	if(!pStream)
		close(Descriptor);
	return Handle(pStream);
}

size_t io_read(IOINTERNAL *pFile, void *pBuffer, size_t Size)
{
	return Size ? fread(pBuffer, 1, Size, Stream(pFile)) : 0;
}

size_t io_write(IOINTERNAL *pFile, const void *pData, size_t Size)
{
	return Size ? fwrite(pData, 1, Size, Stream(pFile)) : 0;
}

int64_t io_skip(IOINTERNAL *pFile, int64_t Size)
{
	io_seek(pFile, Size, IO_SEEK_CURRENT);
	return Size;
}

int io_seek(IOINTERNAL *pFile, int64_t Offset, int Origin)
{
	switch(Origin)
	{
	case IO_SEEK_START: return fseeko(Stream(pFile), Offset, SEEK_SET);
	case IO_SEEK_CURRENT: return fseeko(Stream(pFile), Offset, SEEK_CUR);
	case IO_SEEK_END: return fseeko(Stream(pFile), Offset, SEEK_END);
	default: return -1;
	}
}

int64_t io_tell(IOINTERNAL *pFile)
{
	return ftello(Stream(pFile));
}

int64_t io_length(IOINTERNAL *pFile)
{
	// Seeking writes out buffered data first, so bytes not yet flushed are counted too.
	io_seek(pFile, 0, IO_SEEK_END);
	const int64_t Length = io_tell(pFile);
	io_seek(pFile, 0, IO_SEEK_START);
	return Length;
}

int io_flush(IOINTERNAL *pFile)
{
	// The stream's error flag stays set, so an earlier failed write is noticed even when nothing
	// is left to flush.
	return fflush(Stream(pFile)) == 0 && !ferror(Stream(pFile)) ? 0 : -1;
}

int io_close(IOINTERNAL *pFile)
{
	fclose(Stream(pFile));
	return 1;
}

IOINTERNAL *io_stdin()
{
	return Handle(stdin);
}

IOINTERNAL *io_stdout()
{
	return Handle(stdout);
}

IOINTERNAL *io_stderr()
{
	return Handle(stderr);
}
