// The demo file format, shared by the recorder and the player:
//
//   header (CDemoHeader) | the whole map file | chunks, to the end of the file
//
//   1 K 000000 | tick, 32 bits big-endian     tick marker; K marks a keyframe
//   1 0 dddddd                                tick marker, d = 1..63 ticks after the one before
//   0 TT sssss | data                         data of type T and size s = 0..29, compressed by CChunkCodec
//   0 TT 11110 | size | data
//   0 TT 11111 | size low | size high | data
//
// A keyframe's marker is followed by a whole snapshot, so that playback can start there. Any other marker is followed
// by a delta against the snapshot before, or by nothing when that did not change. Messages belong to the marker before
// them.
#pragma once

#include "base/io.h"
#include "base/mem.h"
#include "engine/demo.h"

#include <cstdint>
#include <optional>
#include <span>

constexpr int DEMO_NO_TICK = -1;
constexpr int DEMO_MAP_BLOCK_SIZE = 65536; // the map is copied in and out in pieces of this size

struct CDemoChunkHeader
{
	static constexpr int MAX_PACKED_SIZE = 5;
	static constexpr int MAX_DATA_SIZE = 65535;

	// Data chunks have these values on file.
	enum EType
	{
		TYPE_UNUSED,
		TYPE_SNAPSHOT,
		TYPE_MESSAGE,
		TYPE_DELTA,
		TYPE_MARKER,
		TYPE_KEYFRAME_MARKER,
	};

	EType m_Type = TYPE_UNUSED;
	int m_Tick = DEMO_NO_TICK; // of a marker
	int m_Size = 0; // of a data chunk, as stored

	bool IsMarker() const { return m_Type >= TYPE_MARKER; }

	// Both need the tick of the marker before. Pack returns the number of bytes written.
	int Pack(unsigned char *pBytes, int PreviousTick) const;

	// Nothing at the end of the file, or of what can be played of it: a header cut short or an impossible tick.
	static std::optional<CDemoChunkHeader> Read(IOINTERNAL *pFile, int PreviousTick);
};

// Reads the header and terminates its texts. What a short file lacks stays zero.
CDemoHeader ReadDemoHeader(IOINTERNAL *pFile);
bool HasDemoMarker(const CDemoHeader &Header);

// Where a demo's keyframes are, and the ticks that it spans.
class CDemoIndex
{
public:
	struct CKeyFrame
	{
		int64_t m_Position; // of its marker
		int m_Tick;
	};

	// Reads from the first chunk to the end, and returns to where it started.
	void ScanFile(IOINTERNAL *pFile);

	std::span<const CKeyFrame> KeyFrames() const { return {m_pKeyFrames.get(), m_NumKeyFrames}; }
	int FirstTick() const { return m_FirstTick; }
	int LastTick() const { return m_LastTick; }

	// The last keyframe at or before the tick, or else the first one. The search starts at the index Guess.
	const CKeyFrame &Find(int Tick, size_t Guess) const;

private:
	mem_ptr<CKeyFrame[]> m_pKeyFrames;
	size_t m_NumKeyFrames = 0;
	int m_FirstTick = DEMO_NO_TICK;
	int m_LastTick = DEMO_NO_TICK;
};
