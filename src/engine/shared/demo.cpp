/*
 * Packs and reads the chunk headers of a demo, and scans a whole demo for its keyframes and tick
 * range. A short marker holds only the distance from the marker before, so headers must be read in
 * file order, with the last marker's tick passed to the next read. ScanFile does this once and
 * fills the index that Find searches.
 */
#include "engine/shared/demo.h"

#include "base/math.h"
#include "base/str.h"
#include "base/tl/array.h"

#include <algorithm>

static constexpr int MARKER_BIT = 0x80;
static constexpr int KEYFRAME_BIT = 0x40;
static constexpr int TICK_STEP_MASK = 0x3f;
static constexpr int TYPE_SHIFT = 5;
static constexpr int SIZE_MASK = 0x1f;
static constexpr int SIZE_IN_ONE_BYTE = 30;
static constexpr int SIZE_IN_TWO_BYTES = 31;

static int PackMarker(unsigned char *pBytes, int Tick, bool IsKeyFrame, int PreviousTick)
{
	// From tick 100 to 150 the step is 50 and the marker is the single byte 0xb2. Tick 164 would
	// need a step of 64, so it is written in full after 0x80. A step of 0 must be too, since zero
	// step bits announce a full tick. Saturation keeps distant ticks from overflowing into a valid
	// step.
	const int Step = saturating_sub(Tick, PreviousTick);
	if(!IsKeyFrame && PreviousTick != DEMO_NO_TICK && Step >= 1 && Step <= TICK_STEP_MASK)
	{
		pBytes[0] = MARKER_BIT | Step;
		return 1;
	}

	CBigEndian32 FullTick;
	FullTick.Set(Tick);
	pBytes[0] = MARKER_BIT | (IsKeyFrame ? KEYFRAME_BIT : 0);
	mem_copy(pBytes + 1, &FullTick, sizeof(FullTick));
	return 1 + sizeof(FullTick);
}

static int PackDataHeader(unsigned char *pBytes, int Type, int Size)
{
	if(Size < SIZE_IN_ONE_BYTE)
	{
		pBytes[0] = (Type << TYPE_SHIFT) | Size;
		return 1;
	}

	// A snapshot of 300 bytes gives 0x3f, 0x2c, 0x01. The third byte is written even when only two
	// count, so the buffer needs room for it.
	const bool IsLong = Size > 0xff;
	pBytes[0] = (Type << TYPE_SHIFT) | (IsLong ? SIZE_IN_TWO_BYTES : SIZE_IN_ONE_BYTE);
	pBytes[1] = Size & 0xff;
	pBytes[2] = Size >> 8;
	return IsLong ? 3 : 2;
}

int CDemoChunkHeader::Pack(unsigned char *pBytes, int PreviousTick) const
{
	if(IsMarker())
		return PackMarker(pBytes, m_Tick, m_Type == TYPE_KEYFRAME_MARKER, PreviousTick);
	return PackDataHeader(pBytes, m_Type, m_Size);
}

static std::optional<CDemoChunkHeader> ReadMarker(IOINTERNAL *pFile, int FirstByte, int PreviousTick)
{
	CDemoChunkHeader Header;
	Header.m_Type = FirstByte & KEYFRAME_BIT ? CDemoChunkHeader::TYPE_KEYFRAME_MARKER : CDemoChunkHeader::TYPE_MARKER;

	CBigEndian32 FullTick;
	if(const int Step = FirstByte & TICK_STEP_MASK)
		Header.m_Tick = wrapping_add(PreviousTick, Step);
	else if(io_read(pFile, &FullTick, sizeof(FullTick)) == sizeof(FullTick))
		Header.m_Tick = static_cast<int>(FullTick.Get());

	// Catches three cases: a full tick cut short, which leaves DEMO_NO_TICK, a stored tick with
	// its top bit set, and a step that wrapped past the largest int.
	if(Header.m_Tick < 0)
		return std::nullopt;
	return Header;
}

static std::optional<CDemoChunkHeader> ReadDataHeader(IOINTERNAL *pFile, int FirstByte)
{
	CDemoChunkHeader Header;
	Header.m_Type = static_cast<CDemoChunkHeader::EType>(FirstByte >> TYPE_SHIFT);
	Header.m_Size = FirstByte & SIZE_MASK;
	if(Header.m_Size >= SIZE_IN_ONE_BYTE)
	{
		unsigned char aSize[2] = {};
		const size_t NumBytes = Header.m_Size == SIZE_IN_ONE_BYTE ? 1 : 2;
		if(io_read(pFile, aSize, NumBytes) != NumBytes)
			return std::nullopt;
		Header.m_Size = aSize[0] | (aSize[1] << 8);
	}
	return Header;
}

std::optional<CDemoChunkHeader> CDemoChunkHeader::Read(IOINTERNAL *pFile, int PreviousTick)
{
	unsigned char FirstByte;
	if(io_read(pFile, &FirstByte, 1) != 1)
		return std::nullopt;
	return FirstByte & MARKER_BIT ? ReadMarker(pFile, FirstByte, PreviousTick) : ReadDataHeader(pFile, FirstByte);
}

CDemoHeader ReadDemoHeader(IOINTERNAL *pFile)
{
	CDemoHeader Header;
	io_read(pFile, &Header, sizeof(Header));
	str_terminate(Header.m_aNetVersion);
	str_terminate(Header.m_aMapName);
	str_terminate(Header.m_aType);
	str_terminate(Header.m_aTimestamp);
	return Header;
}

bool HasDemoMarker(const CDemoHeader &Header)
{
	return mem_comp(Header.m_aMarker, CDemoHeader::MARKER, sizeof(Header.m_aMarker)) == 0;
}

void CDemoIndex::ScanFile(IOINTERNAL *pFile)
{
	*this = {};
	const int64_t Start = io_tell(pFile);
	array<CKeyFrame> Found;
	unsigned char aSkipped[CDemoChunkHeader::MAX_DATA_SIZE]; // reading past small chunks is much faster than seeking

	// A keyframe is found again by the start of its marker, so the position is taken before each
	// header is read.
	int64_t Position = Start;
	while(const std::optional<CDemoChunkHeader> Header = CDemoChunkHeader::Read(pFile, m_LastTick))
	{
		if(Header->m_Type == CDemoChunkHeader::TYPE_KEYFRAME_MARKER)
			Found.add({Position, Header->m_Tick});
		if(Header->IsMarker())
			m_LastTick = Header->m_Tick;
		if(m_FirstTick == DEMO_NO_TICK)
			m_FirstTick = m_LastTick;
		io_read(pFile, aSkipped, Header->m_Size);
		Position = io_tell(pFile);
	}
	io_seek(pFile, Start, IO_SEEK_START);

	// If this allocation fails, the index has no keyframes but keeps its tick range.
	m_pKeyFrames = mem_alloc_array(CKeyFrame, Found.size());
	if(m_pKeyFrames)
		m_NumKeyFrames = std::copy(Found.begin(), Found.end(), m_pKeyFrames.get()) - m_pKeyFrames.get();
}

// Keyframes are evenly spaced, so a proportional guess is a step or two from the answer however long the demo is.
const CDemoIndex::CKeyFrame &CDemoIndex::Find(int Tick, size_t Guess) const
{
	// Needs at least one keyframe and a Guess below their number. With keyframes at 0, 250, 500
	// and 750, tick 600 and guess 1, the first loop goes on to 750 and the second steps back to
	// 500.
	size_t Index = Guess;
	while(Index + 1 < m_NumKeyFrames && m_pKeyFrames[Index].m_Tick < Tick)
		Index++;
	while(Index > 0 && m_pKeyFrames[Index].m_Tick > Tick)
		Index--;
	return m_pKeyFrames[Index];
}
