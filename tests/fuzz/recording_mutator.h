// A mutator for demo and ghost files. Their chunks are compressed, so that a change to the bytes on file nearly always
// breaks the compression, and the reader gives up long before the snapshots or samples inside. This takes a file apart
// as its reader does, changes what a chunk holds once it is decompressed, the framing or the header, and puts the file
// together again with the program's own packing and compression.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct CRecordingChunk
{
	int m_Type = 0; // as the format has it on file
	int m_Tick = 0; // of a demo's tick marker
	bool m_HoldsData = true; // unlike a tick marker
	bool m_Decompressed = false; // or else m_Data is as stored, since it would not decompress
	std::string m_Data;
};

struct CRecording
{
	std::string m_Header; // changed in place, never in size
	std::string m_Kept; // left alone: the map inside a demo
	std::vector<CRecordingChunk> m_Chunks;
	std::string m_Tail; // what follows the last whole chunk
};

class IRecordingFormat
{
public:
	using CRandom = std::minstd_rand;

	virtual ~IRecordingFormat() = default;

	// False when there isn't even a whole header.
	virtual bool Split(std::string_view File, CRecording *pRecording) const = 0;
	// Empty when a chunk can't be compressed.
	virtual std::string Join(const CRecording &Recording) const = 0;
	// The most that a chunk may hold, decompressed.
	virtual size_t MaxChunkSize() const = 0;
	// Changes what the reader takes from the framing around this chunk: its type, its tick or a count in the header.
	virtual void MutateFraming(CRecording *pRecording, size_t Chunk, CRandom &Random) const = 0;
};

// A data chunk as the readers decompress it, or as stored when they would not.
CRecordingChunk ChunkOfStored(std::string_view Stored, int Capacity);
// Compressed for the file, or nothing when it no longer fits the capacity.
std::optional<std::string> StoredChunk(const CRecordingChunk &Chunk, int Capacity);

// Each target that links this defines its format, and gets libFuzzer's custom mutation and crossover for it.
const IRecordingFormat &RecordingFormat();
