/*
 * Tests the writing and reading of ghost files, by fixed bytes and by round trips. The fixture
 * records laps of made-up samples with one recorder, then opens the file with one reader and gets
 * the samples back. Samples lie in chunks of up to 500, each with its size in front, after a
 * header that holds their count. Patched copies of a good file show how the reader treats wrong
 * fields.
 */
#include "engine/shared/ghost_reader.h"
#include "engine/shared/ghost_recorder.h"
#include "support/engine/test_engine.h"
#include "support/hex.h"
#include "support/io_faults.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
using CSamples = std::vector<IGhostRecorder::CGhostCharacter>;

constexpr const char *FILENAME = "ghosts/run.gho";
constexpr unsigned MAP_CRC = 0x11223344;
constexpr size_t COUNT_OFFSET = 172;
constexpr size_t HEADER_SIZE = 180;

CSamples Lap(int Length)
{
	CSamples Samples;
	// The values include negative ones and both ends of the int range, which have to survive the
	// packing.
	for(int i = 0; i < Length; i++)
		Samples.push_back({i * 3, -i, 256, -70000, i % 1608, 1, 2, i % 6, INT_MAX - i, INT_MIN + i, 1000});
	return Samples;
}

class Ghost : public testing::Test, protected CTestEngine
{
protected:
	int Start(const char *pFilename = FILENAME)
	{
		return m_Recorder.Start(
			Storage(), Console(), pFilename, "hill", MAP_CRC, "abcdefghijklmnopqrst", "fox", 1, 0x010203, 0x040506);
	}

	int Record(const CSamples &Samples)
	{
		EXPECT_EQ(Start(), 0);
		for(const auto &Sample : Samples)
			m_Recorder.AddInfos(&Sample);
		return m_Recorder.Stop(1.5f);
	}

	bool Open() { return m_Reader.Open(Storage(), FILENAME, IStorage::TYPE_SAVE, "hill", MAP_CRC); }

	CSamples Read()
	{
		EXPECT_TRUE(Open());
		const auto Path = m_Reader.ReadSamples(Console());
		return {Path.begin(), Path.end()};
	}

	static std::string File() { return ReadFile(SavePath(FILENAME)); }

	static void Patch(std::string Bytes, size_t Offset, const std::string &New)
	{
		WriteFile(SavePath(FILENAME), Bytes.replace(Offset, New.size(), New));
	}

	CGhostRecorder m_Recorder;
	CGhostReader m_Reader;
};
} // namespace

TEST_F(Ghost, FileLayout)
{
	const auto Field = [](std::string Text, size_t Size) { return Text.append(Size - Text.size(), '\0'); };
	ASSERT_EQ(Record(CSamples(8)), 0);
	// Eight zero samples of 11 ints are 88 one-bit codes, the 11 bytes of ff; with 2 bytes for the
	// end the chunk size is 13, or 0d. The owner is cut to 15 characters and a terminator. Chunk
	// size and CRC are big-endian, the other numbers little-endian.
	EXPECT_EQ(ToHex(File()),
		ToHex(Field("VUREZIV", 8) + '\3' + Field("abcdefghijklmno", 16) + Field("fox", 64) +
			FromHex("00 00 00  01 00 00 00  03 02 01 00  06 05 04 00") + Field("hill", 64) +
			FromHex("11 22 33 44  08 00 00 00  00 00 c0 3f  00 00 00 0d") + std::string(11, '\xff') + "\x8a\x1b"));

	ASSERT_EQ(Record({}), 0);
	EXPECT_EQ(ToHex(File().substr(COUNT_OFFSET)), "00 00 00 00 00 00 c0 3f 00 00 00 02 8a 1b");

	// Samples of zeros take 11 bits each, and the end of the data 15.
	ASSERT_EQ(Record(CSamples(500)), 0);
	// 500 * 11 + 15 = 5515 bits take 690 bytes. The 501st sample opens a second chunk: 4 bytes of
	// size, then 26 bits in 4 bytes.
	EXPECT_EQ(File().size(), HEADER_SIZE + 4 + 690);
	ASSERT_EQ(Record(CSamples(501)), 0);
	EXPECT_EQ(File().size(), HEADER_SIZE + 4 + 690 + 4 + 4);
}

TEST_F(Ghost, ReadsBackExactly)
{
	for(const int Length : {0, 1, 500, 501, 1777})
	{
		ASSERT_EQ(Record(Lap(Length)), 0);
		EXPECT_TRUE(Read() == Lap(Length)) << Length;
		EXPECT_EQ(m_Reader.Header().m_Time, 1.5f);
	}
}

TEST_F(Ghost, OneRecordingAtATime)
{
	// More than one chunk's worth is added without a Start; none of it may turn up in the later
	// recording.
	for(const auto &Sample : Lap(600))
		m_Recorder.AddInfos(&Sample);
	EXPECT_EQ(m_Recorder.Stop(1), -1);
	EXPECT_EQ(Start("nowhere/run.gho"), -1);
	EXPECT_TRUE(Log().Has("[ghost_recorder]: Unable to open 'nowhere/run.gho' for ghost recording"));
	EXPECT_FALSE(m_Recorder.IsRecording());

	EXPECT_EQ(Start(), 0);
	EXPECT_EQ(Start("ghosts/other.gho"), -1);
	EXPECT_EQ(m_Recorder.Stop(1), 0);
	EXPECT_EQ(ListFolder(SavePath("ghosts")), std::vector<std::string>{"run.gho"});
	EXPECT_TRUE(Read().empty());
}

TEST_F(Ghost, StopTellsWhenTheDiskWasFull)
{
	ASSERT_EQ(Record(Lap(1200)), 0);
	const size_t Size = File().size();
	// Even Size bytes are too few, since the time given to Stop and the final count go into the
	// header, over bytes already written.
	for(const size_t Free : {size_t{0}, size_t{1000}, Size - 1, Size})
	{
		Log().Clear();
		const CFullDisk Disk(Free);
		EXPECT_EQ(Record(Lap(1200)), -1) << Free;
		EXPECT_EQ(Log().Count("Unable to write"), 1);
	}
	EXPECT_EQ(Record(Lap(1200)), 0);
}

TEST_F(Ghost, ForeignHeadersAreRefusedAndTextsTerminated)
{
	Record(Lap(3));
	const std::string Good = File();
	const std::pair<size_t, const char *> aForeign[] = {
		{7, "21"}, {8, "04"}, {108, "73"}, {171, "45"}, {176, "00 00 80 7f"}, {176, "00 00 c0 7f"}};
	// In turn these change the marker, the version, the map name to hills, the CRC, and the time
	// to infinity and NaN.
	for(const auto &[Offset, pHex] : aForeign)
	{
		Patch(Good, Offset, FromHex(pHex));
		EXPECT_FALSE(Open()) << Offset;
		EXPECT_TRUE(m_Reader.ReadSamples(Console()).empty());
	}
	WriteFile(SavePath(FILENAME), Good.substr(0, HEADER_SIZE - 1));
	EXPECT_FALSE(Open());

	Patch(Good, 9, std::string(83, 'x'));
	ASSERT_TRUE(Open());
	EXPECT_EQ(m_Reader.Header().m_aOwner, std::string(15, 'x'));
	EXPECT_EQ(m_Reader.Header().m_aSkinName, std::string(63, 'x'));
}

TEST_F(Ghost, CountsAndSizesAreNotTrusted)
{
	Record(Lap(500));
	const size_t SecondChunk = File().size();
	Record(Lap(600));
	const std::string Good = File();

	const struct
	{
		size_t m_Offset;
		std::string m_Bytes;
		int m_NumSamples;
		int m_NumErrors;
	} aCases[] = {
		{COUNT_OFFSET, FromHex("ff ff ff 7f"), 600, 0}, {COUNT_OFFSET, FromHex("ff ff ff ff"), 0, 0},
		{COUNT_OFFSET, FromHex("07 00 00 00"), 7, 0}, {SecondChunk, FromHex("ff ff ff ff"), 500, 1},
		{SecondChunk, FromHex("00 00 c3 50"), 500, 1}, {SecondChunk, FromHex("00 00 00 03"), 500, 1},
		{SecondChunk, FromHex("00 00 08 02") + std::string(2048, '\xff') + "\x8a\x1b", 500, 1}, // 65536 bytes of zeros
	};
	// As a chunk size, ffffffff is -1 in an int, c350 is 50000 and more than the file has left,
	// and 3 cuts the data short. The 500 samples before the bad chunk are still returned, while
	// too high a count just ends at the 600 present.
	for(const auto &Case : aCases)
	{
		Log().Clear();
		Patch(Good, Case.m_Offset, Case.m_Bytes);
		EXPECT_TRUE(Read() == Lap(Case.m_NumSamples)) << ToHex(Case.m_Bytes.substr(0, 4));
		EXPECT_EQ(Log().Count("[ghost]: error reading chunk"), Case.m_NumErrors);
	}
}
