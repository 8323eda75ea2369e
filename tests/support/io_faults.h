// Makes the program's file or socket operations fail for as long as one of these objects lives. The standard streams
// and the tests' own WriteFile are not affected.
#pragma once

#include <cstddef>

class CIoFault
{
public:
	CIoFault() = default;
	~CIoFault();
	CIoFault(const CIoFault &) = delete;
	CIoFault &operator=(const CIoFault &) = delete;
};

// The disk takes this many more bytes. As with a real buffered file, a small write that is lost still seems to
// succeed, and only flushing or closing the file tells.
class CFullDisk : public CIoFault
{
public:
	explicit CFullDisk(size_t FreeBytes = 0);
};

// The process is killed after writing this many more bytes. For death tests.
class CKillWhileWriting : public CIoFault
{
public:
	explicit CKillWhileWriting(size_t Bytes);
};

class CFailingRename : public CIoFault
{
public:
	CFailingRename();
};

// No socket can be created.
class CNoNetwork : CIoFault
{
public:
	CNoNetwork();
};
