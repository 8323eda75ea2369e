// Every test runs in a fresh temporary folder that is both its working directory and its HOME.
#pragma once

#include <string>
#include <vector>

// The absolute path of the running test's folder.
const std::string &SandboxDir();

// Writes a whole file, creating the folders above it.
void WriteFile(const std::string &Path, const std::string &Contents);

// A file's contents; empty when there is no such file.
std::string ReadFile(const std::string &Path);

bool FileExists(const std::string &Path);

// The names in a folder, sorted; empty when there is no such folder.
std::vector<std::string> ListFolder(const std::string &Path);

// Used by the test programs' main function, around each test.
void EnterSandbox();
void LeaveSandbox();
