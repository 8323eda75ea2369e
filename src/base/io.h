// Buffered binary files. Failures are reported by the results alone; nothing here logs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct IOINTERNAL;

enum
{
	IO_READ = 1,
	IO_WRITE = 2, // creates or truncates
};

enum
{
	IO_SEEK_START = 0,
	IO_SEEK_CURRENT = 1,
	IO_SEEK_END = 2,
};

// Null on failure, for a directory and for any other mode.
IOINTERNAL *io_open(const char *pPath, int Mode);

// Like IO_WRITE, but only the owner may read the file.
IOINTERNAL *io_create_private(const char *pPath);

// Both return the number of bytes transferred.
size_t io_read(IOINTERNAL *pFile, void *pBuffer, size_t Size);
size_t io_write(IOINTERNAL *pFile, const void *pData, size_t Size);

// Moves forward and returns Size, whether or not the file is that long.
int64_t io_skip(IOINTERNAL *pFile, int64_t Size);

// 0 on success, -1 on failure.
int io_seek(IOINTERNAL *pFile, int64_t Offset, int Origin);
int64_t io_tell(IOINTERNAL *pFile);

// Leaves the position at the start of the file.
int64_t io_length(IOINTERNAL *pFile);

// 0 when everything written so far has reached the system; -1 when this or any earlier write failed.
int io_flush(IOINTERNAL *pFile);

// Always 1: to learn whether a file was written whole, flush it first.
int io_close(IOINTERNAL *pFile);

IOINTERNAL *io_stdin();
IOINTERNAL *io_stdout();
IOINTERNAL *io_stderr();

struct CFileCloser
{
	void operator()(IOINTERNAL *pFile) const { io_close(pFile); }
};

// Owns an open file.
using io_ptr = std::unique_ptr<IOINTERNAL, CFileCloser>;
