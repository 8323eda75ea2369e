// A ghost is the path of one race run: a sample of the player's character for every tick. Its file is
//
//   header | chunk | chunk | ...          chunk: size, 32 bits big-endian | up to 500 samples, compressed
//
// with the compression that engine/shared/chunk_codec.h describes. The header's numbers are little-endian, except for
// the map's CRC. engine/shared/ghost_recorder.h writes these files and engine/shared/ghost_reader.h reads them.
#pragma once

#include "base/byte_order.h"

#include <cstdint>

class IGhostRecorder
{
public:
	static constexpr int CHUNK_SAMPLES = 500;
	static constexpr int MAX_CHUNK_SIZE = 50000; // at every stage of its compression

	// The fields have the meaning and the scaling that they have in the character's network object.
	struct CGhostCharacter
	{
		int32_t m_X = 0;
		int32_t m_Y = 0;
		int32_t m_VelX = 0;
		int32_t m_VelY = 0;
		int32_t m_Angle = 0;
		int32_t m_Direction = 0;
		int32_t m_Weapon = 0;
		int32_t m_HookState = 0;
		int32_t m_HookX = 0;
		int32_t m_HookY = 0;
		int32_t m_AttackTick = 0;

		bool operator==(const CGhostCharacter &) const = default;
	};
	static_assert(sizeof(CGhostCharacter) == 44);

	struct CGhostHeader
	{
		static constexpr char MARKER[] = "VUREZIV";
		static constexpr int VERSION = 3;

		char m_aMarker[sizeof(MARKER)] = {};
		unsigned char m_Version = 0;
		char m_aOwner[16] = {};
		char m_aSkinName[64] = {};
		unsigned char m_aPadding[3] = {};
		int32_t m_UseCustomColor = 0;
		int32_t m_ColorBody = 0;
		int32_t m_ColorFeet = 0;
		char m_aMapName[64] = {};
		CBigEndian32 m_MapCrc;
		int32_t m_NumSamples = 0; // this and the time are 0 until the recording stops
		float m_Time = 0.0f; // in seconds
	};
	static_assert(sizeof(CGhostHeader) == 180);

	virtual ~IGhostRecorder() = default;

	virtual bool IsRecording() const = 0;
	virtual void AddInfos(const CGhostCharacter *pSample) = 0;

	// 0 when the file now holds the whole run; -1 when some of it was lost, or nothing was being recorded.
	virtual int Stop(float Time) = 0;
};
