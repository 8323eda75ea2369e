// What the fuzz targets share: a sandbox for the whole run, a check that nothing is written outside the save path,
// seeds written by the program's own writers, and a reader that splits an input into records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Enters a sandbox that lasts as long as the process, and notes the files that are there.
void FuzzEnterSandbox();

// Aborts when a file has appeared, since FuzzEnterSandbox, in the sandbox outside the save path.
void FuzzCheckSavePathOnly();

// Whether the run was asked for seeds: they are written to the folder in VELLORIUM_FUZZ_SEEDS.
bool FuzzWantsSeeds();
void FuzzWriteSeed(const std::string &Name, const std::string &Bytes);

// The unpacking is total: past the end everything reads as zero or empty.
class CFuzzInput
{
public:
	CFuzzInput(const uint8_t *pData, size_t Size) : m_Data(pData, Size) {}

	bool AtEnd() const { return m_Data.empty(); }
	uint8_t Byte();
	int Int16();
	std::string Bytes(size_t Size);
	// A record: two bytes of length, then that much.
	std::string Record() { return Bytes(Int16()); }
	std::string Rest() { return Bytes(m_Data.size()); }

private:
	std::span<const uint8_t> m_Data;
};

// The record as CFuzzInput::Record reads it.
std::string FuzzRecord(const std::string &Bytes);
