/*
 * Gives the fuzz targets a sandbox, a check on where files end up, seed output and a reader of
 * input bytes. The set of paths taken on entry is what the check later compares with, so
 * FuzzEnterSandbox has to run first. Records are packed here just as CFuzzInput reads them back.
 */
#include "fuzz/fuzz_support.h"

#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

static std::set<std::string> gs_FilesAtStart;

static std::set<std::string> FilesOutsideSavePath()
{
	std::set<std::string> Files;
	const fs::path SaveDir = fs::path(SavePath()).parent_path();
	std::error_code Error;
	for(auto It = fs::recursive_directory_iterator(SandboxDir(), Error); It != fs::recursive_directory_iterator();
		It.increment(Error))
	{
		if(It->path() == SaveDir)
		{
			// Without this the walk would still go down into the save directory, and files written
			// there as intended would count as strays.
			It.disable_recursion_pending();
			continue;
		}
		Files.insert(It->path().string());
	}
	return Files;
}

void FuzzEnterSandbox()
{
	EnterSandbox();
	atexit(LeaveSandbox);
	gs_FilesAtStart = FilesOutsideSavePath();
}

void FuzzCheckSavePathOnly()
{
	for(const std::string &File : FilesOutsideSavePath())
	{
		// Only new paths are noticed: a file that was there at the start may change or vanish.
		if(!gs_FilesAtStart.contains(File))
		{
			fprintf(stderr, "written outside the save path: %s\n", File.c_str());
			abort();
		}
	}
}

bool FuzzWantsSeeds()
{
	return getenv("VELLORIUM_FUZZ_SEEDS") != nullptr;
}

void FuzzWriteSeed(const std::string &Name, const std::string &Bytes)
{
	const char *pFolder = getenv("VELLORIUM_FUZZ_SEEDS");
	if(!pFolder)
		return;
	fs::create_directories(pFolder);
	std::ofstream(fs::path(pFolder) / Name, std::ios::binary) << Bytes;
}

uint8_t CFuzzInput::Byte()
{
	if(m_Data.empty())
		return 0;
	const uint8_t Value = m_Data.front();
	m_Data = m_Data.subspan(1);
	return Value;
}

int CFuzzInput::Int16()
{
	// Read in a statement of its own, since C++ does not fix which operand of | is evaluated
	// first.
	const int High = Byte();
	return High << 8 | Byte();
}

std::string CFuzzInput::Bytes(size_t Size)
{
	Size = std::min(Size, m_Data.size());
	std::string Taken(reinterpret_cast<const char *>(m_Data.data()), Size);
	m_Data = m_Data.subspan(Size);
	return Taken;
}

std::string FuzzRecord(const std::string &Bytes)
{
	// The length goes high byte first and must fit 16 bits: 300 bytes are stored as 1 and 44.
	return std::string{static_cast<char>(Bytes.size() >> 8), static_cast<char>(Bytes.size() & 0xff)} + Bytes;
}
