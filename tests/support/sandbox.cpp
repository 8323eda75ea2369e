/*
 * Gives tests a temporary folder and simple file helpers. EnterSandbox must come first, since it
 * sets the path that SandboxDir returns and LeaveSandbox deletes.
 */
#include "support/sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

static std::string gs_SandboxDir;

const std::string &SandboxDir()
{
	return gs_SandboxDir;
}

void WriteFile(const std::string &Path, const std::string &Contents)
{
	fs::create_directories(fs::absolute(Path).parent_path());
	std::ofstream(Path, std::ios::binary) << Contents;
}

std::string ReadFile(const std::string &Path)
{
	std::ostringstream Contents;
	// A file that failed to open inserts nothing, which leaves the string empty.
	Contents << std::ifstream(Path, std::ios::binary).rdbuf();
	return Contents.str();
}

bool FileExists(const std::string &Path)
{
	std::error_code Error;
	return fs::exists(Path, Error);
}

std::vector<std::string> ListFolder(const std::string &Path)
{
	std::vector<std::string> Names;
	std::error_code Error;
	// With an error code, a folder that can't be opened yields an empty range instead of an
	// exception.
	for(const fs::directory_entry &Entry : fs::directory_iterator(Path, Error))
		Names.push_back(Entry.path().filename());
	std::sort(Names.begin(), Names.end());
	return Names;
}

void EnterSandbox()
{
	gs_SandboxDir = fs::temp_directory_path() / "vellorium-test-XXXXXX";
	// mkdtemp replaces the X's in place, so the string then holds the real path.
	if(!mkdtemp(gs_SandboxDir.data()))
		std::abort();
	fs::current_path(gs_SandboxDir);
	setenv("HOME", gs_SandboxDir.c_str(), 1);
}

void LeaveSandbox()
{
	std::error_code Error;
	// Steps out first, so that the working directory is not the folder being deleted.
	fs::current_path(fs::temp_directory_path());
	fs::remove_all(gs_SandboxDir, Error);
}
