/*
 * Wraps file and socket calls so that a test can make them fail. The fault classes set fields of
 * gs_Faults, which the wrappers consult on each call, and ~CIoFault clears all of them together.
 * Bytes lost to a full disk are remembered for each open file until it is closed.
 */
#include "support/io_faults.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <map>
#include <optional>

namespace
{
struct CFaults
{
	// Without a value, space is unlimited; zero means that the disk is already full.
	std::optional<size_t> m_FreeBytes;
	bool m_KillWhenFull = false;
	bool m_FailRenames = false;
	bool m_FailSockets = false;
};
} // namespace

static CFaults gs_Faults;
static std::map<FILE *, size_t> gs_LostBytes; // by open file

static int Fail(int Error)
{
	errno = Error;
	return -1;
}

// NOLINTBEGIN(bugprone-reserved-identifier): the linker dictates these names.
extern "C" {
size_t __real_fwrite(const void *pData, size_t Size, size_t Count, FILE *pFile);
int __real_fflush(FILE *pFile);
int __real_fclose(FILE *pFile);
int __real_rename(const char *pOld, const char *pNew);
int __real_socket(int Domain, int Type, int Protocol);

size_t __wrap_fwrite(const void *pData, size_t Size, size_t Count, FILE *pFile)
{
	if(pFile == stdout || pFile == stderr || !gs_Faults.m_FreeBytes)
		return __real_fwrite(pData, Size, Count, pFile);

	const size_t Wanted = Size * Count;
	// Written in single bytes, so that a record can be cut in the middle, as on a real disk.
	const size_t Written = __real_fwrite(pData, 1, std::min(Wanted, *gs_Faults.m_FreeBytes), pFile);
	*gs_Faults.m_FreeBytes -= Written;
	if(Written == Wanted)
		return Count;
	if(gs_Faults.m_KillWhenFull)
	{
		// SIGKILL discards what stdio still buffers, so the bytes that did fit are flushed first.
		__real_fflush(pFile);
		raise(SIGKILL);
	}
	// A small loss goes unnoticed here, as with a buffered stream, and shows up at fflush or
	// fclose. With 10 bytes free, five records of 4 lose 10 bytes and still return 5; once the
	// losses reach BUFSIZ, the count is the whole records written.
	gs_LostBytes[pFile] += Wanted - Written;
	return gs_LostBytes[pFile] < BUFSIZ ? Count : Written / Size;
}

int __wrap_fflush(FILE *pFile)
{
	const int Result = __real_fflush(pFile);
	return pFile != stdout && pFile != stderr && gs_LostBytes.contains(pFile) ? Fail(ENOSPC) : Result;
}

int __wrap_fclose(FILE *pFile)
{
	// The entry goes before the file is closed, as a later file may get the same address.
	const bool Lost = !gs_LostBytes.empty() && gs_LostBytes.erase(pFile);
	const int Result = __real_fclose(pFile);
	return Lost ? Fail(ENOSPC) : Result;
}

int __wrap_rename(const char *pOld, const char *pNew)
{
	return gs_Faults.m_FailRenames ? Fail(EACCES) : __real_rename(pOld, pNew);
}

int __wrap_socket(int Domain, int Type, int Protocol)
{
	return gs_Faults.m_FailSockets ? Fail(EAFNOSUPPORT) : __real_socket(Domain, Type, Protocol);
}
}
// NOLINTEND(bugprone-reserved-identifier)

CIoFault::~CIoFault()
{
	gs_Faults = {};
}

CFullDisk::CFullDisk(size_t FreeBytes)
{
	gs_Faults.m_FreeBytes = FreeBytes;
}

CKillWhileWriting::CKillWhileWriting(size_t Bytes)
{
	gs_Faults.m_FreeBytes = Bytes;
	gs_Faults.m_KillWhenFull = true;
}

CFailingRename::CFailingRename()
{
	gs_Faults.m_FailRenames = true;
}

CNoNetwork::CNoNetwork()
{
	gs_Faults.m_FailSockets = true;
}
