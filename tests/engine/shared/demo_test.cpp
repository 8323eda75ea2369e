/*
 * Checks a demo recorder and player against each other and against fixed bytes. The fixture
 * records test worlds to a file, loads that file, or a hand-built or damaged one, and plays it
 * under a fake clock. The player calls back into the fixture, which collects snapshots and
 * messages for comparison. Playback needs Load, then Play, then Wait, which moves the clock and
 * updates the player.
 */
#include "engine/shared/demo_player.h"
#include "engine/shared/demo_recorder.h"
#include "engine/shared/snapshot_delta.h"
#include "support/engine/snapshot_items.h"
#include "support/engine/test_engine.h"
#include "support/fake_clock.h"
#include "support/hex.h"
#include "support/io_faults.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <random>

namespace
{
using CTexts = std::vector<std::string>;
using CHeader = CDemoChunkHeader;

constexpr const char *FILENAME = "demos/test.demo";
constexpr const char *MAP = "123456789";
constexpr unsigned MAP_CRC = 0xcbf43926;
constexpr const char *STORED_MAP = "downloadedmaps/hill_cbf43926.map";
constexpr size_t HEADER_SIZE = 176;
constexpr size_t FIRST_CHUNK = HEADER_SIZE + 9;

// A world in which things move, appear and vanish, and sometimes nothing happens.
CTestItems World(int Tick)
{
	// Halving makes ticks 1000 and 1001 alike. The type 2 IDs run from Time / 5 to Time / 5 + 3:
	// 100 to 103 at tick 1000, while at tick 1010 ID 100 has vanished and 104 appeared.
	const int Time = Tick / 2;
	CTestItems Items = {{9, 0, {Time * 31, -Time}}, {1, 1, {7}}};
	for(int ID = Time / 5; ID < Time / 5 + 4; ID++)
		Items.push_back({2, ID, {ID, Time % 3, INT_MAX - Time}});
	return Items;
}

std::string DataChunk(CHeader::EType Type, const std::vector<int> &Ints)
{
	unsigned char aHeader[CHeader::MAX_PACKED_SIZE], aStored[256];
	const int Size = CChunkCodec::Compress(Ints.data(), Ints.size() * sizeof(int), aStored);
	return AsBytes(aHeader, CHeader{.m_Type = Type, .m_Size = Size}.Pack(aHeader, 0)) + AsBytes(aStored, Size);
}

class Demo : public testing::Test, protected CTestEngine, CDemoPlayer::IListner
{
protected:
	Demo()
	{
		WriteFile(SavePath("maps/hill.map"), MAP);
		m_Codec.SetStaticsize(9, 8);
		m_Player.SetListner(this);
	}

	int Start(const char *pFilename = FILENAME)
	{
		return m_Recorder.Start(Storage(), Console(), pFilename, "net 1", "hill", MAP_CRC, "client");
	}

	void Record(int Tick, const CTestItems &Items)
	{
		const CTestSnapshot Snapshot(Items);
		m_Recorder.RecordSnapshot(Tick, Snapshot.Get(), Snapshot.Size());
	}

	int RecordWorld(int FirstTick, int LastTick)
	{
		EXPECT_EQ(Start(), 0);
		for(int Tick = FirstTick; Tick <= LastTick; Tick++)
			Record(Tick, World(Tick));
		return m_Recorder.Stop();
	}

	int Load() { return m_Player.Load(Storage(), Console(), FILENAME, IStorage::TYPE_ALL); }

	int Load(const std::string &Bytes)
	{
		WriteFile(SavePath(FILENAME), Bytes);
		m_Snapshots.clear();
		Log().Clear();
		return Load();
	}

	// A demo of a good header and map, and these chunks.
	void LoadChunks(const std::string &Chunks)
	{
		// The empty range of ticks leaves a file of header and map alone, to which the chunks are
		// appended.
		RecordWorld(0, -1);
		ASSERT_EQ(Load(File() + Chunks), 0);
	}

	void Wait(int Milliseconds)
	{
		m_Clock.AdvanceMilliseconds(Milliseconds);
		m_Player.Update();
	}

	void PlayToTheEnd()
	{
		m_Player.Play();
		Wait(1000000);
	}

	void ExpectWorld(int FirstTick, int LastTick)
	{
		ASSERT_EQ(m_Snapshots.size(), LastTick - FirstTick + 1u);
		for(int Tick = FirstTick; Tick <= LastTick; Tick++)
			ASSERT_EQ(m_Snapshots[Tick - FirstTick], std::pair(Tick, World(Tick)));
		m_Snapshots.clear();
	}

	void OnDemoPlayerSnapshot(void *pData, int Size) override
	{
		ASSERT_TRUE(CSnapshot::IsValid(pData, Size));
		m_Snapshots.emplace_back(Info().m_CurrentTick, ItemsOf(static_cast<CSnapshot *>(pData)));
		if(m_StopOnSnapshot)
			m_Player.Stop();
	}

	void OnDemoPlayerMessage(void *pData, int Size) override
	{
		m_Messages.push_back(std::to_string(m_Snapshots.size()) + ": " + ToHex(pData, Size));
	}

	static std::string File() { return ReadFile(SavePath(FILENAME)); }
	const CDemoPlayer::CPlaybackInfo &Info() const { return *m_Player.Info(); }

	CFakeClock m_Clock;
	CSnapshotDelta m_Codec;
	CDemoRecorder m_Recorder{&m_Codec};
	CDemoPlayer m_Player{&m_Codec};
	std::vector<std::pair<int, CTestItems>> m_Snapshots; // with their ticks
	CTexts m_Messages; // each with the number of snapshots before it
	bool m_StopOnSnapshot = false;
};
} // namespace

TEST_F(Demo, HeaderLayout)
{
	const auto Field = [](std::string Text, size_t Size) { return Text.append(Size - Text.size(), '\0'); };
	ASSERT_EQ(RecordWorld(1000, 1149), 0);
	// The last field is the length in whole seconds: 149 ticks at 50 a second are 2.98, stored as
	// 2.
	EXPECT_EQ(ToHex(File().substr(0, 156)),
		ToHex(Field("ZUDADO", 7) + '\3' + Field("net 1", 64) + Field("hill", 64) + FromHex("00 00 00 09 cb f4 39 26") +
			Field("client", 8) + FromHex("00 00 00 02")));
	EXPECT_THAT(File().c_str() + 156, testing::MatchesRegex("[0-9]{4}(-[0-9]{2}){2}_([0-9]{2}-){2}[0-9]{2}"));
	EXPECT_EQ(File().substr(HEADER_SIZE, 9), MAP);
}

TEST_F(Demo, ChunkLayout)
{
	Start();
	// The 29 bytes are padded to 32, or 8 zero ints, which pack to 8 zero bytes and then to ff 8a
	// 1b. In the header 43 the low five bits are the size, 3.
	m_Recorder.RecordMessage(std::string(29, '\0').data(), 29);
	// A marker holds a step of 1 to 63 ticks in its low bits: 81 for 1001, bf for 1064. Steps of
	// 64 and 0 do not fit, so 1128 is written in full twice. Tick 1250, 250 after the keyframe, is
	// not yet a new one; 1251 is, marked c0. Unchanged snapshots add no data chunk.
	for(const int Tick : {1000, 1001, 1064, 1128, 1128, 1250, 1251})
		Record(Tick, {});
	// The delta reads: 0 items deleted, 1 updated, a 0, then type 1, ID 2, size 1 and the value 3.
	Record(1252, {{1, 2, {3}}});
	m_Recorder.Stop();

	const std::string EmptySnapshot = "23 2b 6e 00"; // two one-bit zeros and the end of the data
	EXPECT_EQ(ToHex(File().substr(FIRST_CHUNK)),
		"43 ff 8a 1b c0 00 00 03 e8 " + EmptySnapshot + " 81 bf 80 00 00 04 68 80 00 00 04 68 80 00 00 04 e2 " +
			"c0 00 00 04 e3 " + EmptySnapshot + " 81 " + ToHex(DataChunk(CHeader::TYPE_DELTA, {0, 1, 0, 1, 2, 1, 3})));
}

TEST_F(Demo, DataChunkHeadersGrowWithTheSize)
{
	// Sizes up to 29 sit in the low five bits. There 30 announces one size byte and 31 two, low
	// byte first, so 256 becomes 7f 00 01.
	const std::pair<int, const char *> aCases[] = {
		{29, "7d"}, {30, "7e 1e"}, {255, "7e ff"}, {256, "7f 00 01"}, {65535, "7f ff ff"}};
	for(const auto &[Size, pHex] : aCases)
	{
		unsigned char aBytes[CHeader::MAX_PACKED_SIZE];
		EXPECT_EQ(ToHex(aBytes, CHeader{.m_Type = CHeader::TYPE_DELTA, .m_Size = Size}.Pack(aBytes, 0)), pHex);
		WriteFile("chunk", FromHex(pHex));
		EXPECT_EQ(CHeader::Read(io_ptr(io_open("chunk", IO_READ)).get(), 0).value().m_Size, Size);
	}
}

TEST_F(Demo, EmbedsOnlyTheMapWithTheWantedCrc)
{
	WriteFile(SavePath("maps/hill.map"), "another map of the same name");
	EXPECT_EQ(Start(), -1);
	EXPECT_TRUE(Log().Has("[demo_recorder]: Unable to open mapfile 'hill'"));
	EXPECT_FALSE(FileExists(SavePath(FILENAME)));

	WriteFile(SavePath(STORED_MAP), MAP);
	RecordWorld(0, -1);
	EXPECT_EQ(File().substr(HEADER_SIZE), MAP);

	Storage()->RemoveFile("maps/hill.map", IStorage::TYPE_SAVE);
	Storage()->RemoveFile(STORED_MAP, IStorage::TYPE_SAVE);
	WriteFile(SavePath("maps/race/hill.map"), MAP);
	RecordWorld(0, -1);
	EXPECT_EQ(File().substr(HEADER_SIZE), MAP);
}

TEST_F(Demo, OneRecordingAtATime)
{
	Record(1, {});
	m_Recorder.RecordMessage("a", 1);
	EXPECT_EQ(m_Recorder.Stop(), -1);
	EXPECT_EQ(Start("nowhere/a.demo"), -1);
	EXPECT_TRUE(Log().Has("[demo_recorder]: Unable to open 'nowhere/a.demo' for recording"));

	EXPECT_EQ(Start(), 0);
	EXPECT_EQ(Start("demos/other.demo"), -1);
	EXPECT_STREQ(m_Recorder.Filename(), FILENAME);
	EXPECT_EQ(m_Recorder.Stop(), 0);
	EXPECT_EQ(File().size(), FIRST_CHUNK);
}

TEST_F(Demo, AFailedWriteIsReportedOnceAndByStop)
{
	ASSERT_EQ(RecordWorld(1, 3000), 0);
	for(const size_t Free : {size_t{500}, File().size() - 1})
	{
		Log().Clear();
		const CFullDisk Disk(Free);
		EXPECT_EQ(RecordWorld(1, 3000), -1);
		EXPECT_EQ(Log().Count("[demo_recorder]: Unable to write all of 'demos/test.demo'"), 1);
	}
}

TEST_F(Demo, WhatNoDeltaCanSayIsAKeyFrameAndWhatNoChunkCanHoldIsLeftOut)
{
	std::vector<int> Noise(16000);
	std::ranges::generate(Noise, std::mt19937(1));
	Start();
	Record(1, {{1, 1, {5}}});
	// The item grows from one int to two, which a delta cannot express.
	Record(2, {{1, 1, {5, 6}}});
	// Noise does not compress, so tick 3 exceeds the 65535 bytes a chunk header can state. Tick 4
	// must not build on it: a delta of {7, 8} against the lost {0, 0} would turn the {5, 6} of
	// tick 2 into {12, 14}.
	Record(3, {{1, 1, {0, 0}}, {2, 2, Noise}});
	m_Recorder.RecordMessage(Noise.data(), 48000); // small enough until the Huffman code has had it
	Record(4, {{1, 1, {7, 8}}});
	EXPECT_EQ(m_Recorder.Stop(), -1);

	Load();
	PlayToTheEnd();
	EXPECT_EQ(m_Snapshots, (decltype(m_Snapshots){{1, {{1, 1, {5}}}}, {2, {{1, 1, {5, 6}}}}, {4, {{1, 1, {7, 8}}}}}));
	EXPECT_EQ(m_Messages, CTexts{});
}

TEST_F(Demo, PlaysBackAndSeeksToExactlyWhatWasRecorded)
{
	RecordWorld(1000, 2000);
	ASSERT_EQ(Load(), 0);
	EXPECT_EQ(std::tie(Info().m_FirstTick, Info().m_LastTick, Info().m_NumKeyFrames), std::tuple(1000, 2000, 4));
	EXPECT_STREQ(m_Player.GetDemoName(), "test.demo");
	EXPECT_EQ(m_Player.GetDemoType(), IDemoPlayer::DEMOTYPE_CLIENT);
	PlayToTheEnd();
	ExpectWorld(1000, 2000);
	EXPECT_TRUE(Info().m_Paused);

	// The keyframes are at 1000, 1251, 1502 and 1753.
	const std::tuple<float, int, int> aSeeks[] = {
		{0.5f, 1251, 1495}, {0.0f, 1000, 1000}, {0.9995f, 1753, 1994}, {0.2565f, 1251, 1251}, {0.2555f, 1000, 1250}};
	// The seek aims 5 ticks before the wanted one and plays up to there from the last keyframe:
	// 0.5 means tick 1500, so previous is 1495 and the start 1251. The fractions 0.2565 and 0.2555
	// give 1251 and 1250, on either side of a keyframe.
	for(const auto &[Fraction, KeyFrame, Previous] : aSeeks)
	{
		ASSERT_EQ(m_Player.SetPos(Fraction), 0);
		EXPECT_EQ(Info().m_PreviousTick, Previous);
		ExpectWorld(KeyFrame, Previous + 1);
	}
	// NAN compares false with both bounds, so it needs more than a plain range test. Refused seeks
	// leave the position alone: playback goes on after tick 1251.
	for(const float Fraction : {1.0f, -1.0f, NAN, INFINITY})
		EXPECT_EQ(m_Player.SetPos(Fraction), -1);

	m_Player.Unpause();
	Wait(100);
	ExpectWorld(1252, 1256);
	EXPECT_EQ(m_Player.Stop(), 0);
	EXPECT_EQ(m_Player.Stop(), -1);
	EXPECT_EQ(m_Player.SetPos(0.5f), -1);
	EXPECT_EQ(m_Player.GetDemoType(), IDemoPlayer::DEMOTYPE_INVALID);
}

TEST_F(Demo, FollowsTheClockTimesTheSpeed)
{
	RecordWorld(1000, 1100);
	Load();
	m_Player.Play();
	// A tick lasts 20 ms, so 25 ms after tick 1000 playback stands at 1001.25, a quarter of the
	// way, or 0.005 s, past tick 1001.
	Wait(25);
	EXPECT_EQ(std::tie(Info().m_PreviousTick, Info().m_CurrentTick), std::tuple(1001, 1002));
	EXPECT_FLOAT_EQ(Info().m_IntraTick, 0.25f);
	EXPECT_FLOAT_EQ(Info().m_TickTime, 0.005f);

	m_Player.SetSpeed(2.0f);
	Wait(100);
	EXPECT_EQ(Info().m_CurrentTick, 1012);
	m_Player.Pause();
	Wait(5000);
	m_Player.Unpause();
	Wait(-3000);
	m_Player.SetSpeed(0.05f);
	// Neither the pause nor the clock's step back counted: 400 ms at speed 0.05 are one tick, from
	// 1011.25 to 1012.25.
	Wait(400);
	EXPECT_EQ(Info().m_CurrentTick, 1013);
}

TEST_F(Demo, MessagesFollowTheSnapshotOfTheirTick)
{
	Start();
	m_Recorder.RecordMessage("a", 1);
	for(int Tick = 1; Tick <= 3; Tick++)
	{
		// Ticks 2 and 3 repeat the items of tick 1, so no data is stored for them, yet their
		// snapshot has to be delivered before their message.
		Record(Tick, {{1, 1, {5}}});
		m_Recorder.RecordMessage("abcde", 2 + Tick);
	}
	m_Recorder.Stop();
	Load();
	PlayToTheEnd();
	EXPECT_EQ(m_Messages, (CTexts{"0: 61 00 00 00", "1: 61 62 63 00", "2: 61 62 63 64", "3: 61 62 63 64 65 00 00 00"}));

	m_Messages.clear();
	// The listener now stops the player inside the callback, after which the message of that tick
	// must not arrive.
	m_StopOnSnapshot = true;
	m_Player.SetPos(0);
	EXPECT_FALSE(m_Player.IsPlaying());
	EXPECT_EQ(m_Messages, CTexts{});
}

TEST_F(Demo, RefusesOtherFilesAndTerminatesHeaderTexts)
{
	CDemoHeader Header;
	const auto GetInfo = [&] { return m_Player.GetDemoInfo(Storage(), FILENAME, IStorage::TYPE_ALL, &Header); };
	EXPECT_EQ(Load(), -1);
	EXPECT_TRUE(Log().Has("[demo_player]: could not open 'demos/test.demo'"));
	EXPECT_FALSE(GetInfo());
	EXPECT_EQ(Load("ZUDADO!\3"), -1);
	EXPECT_TRUE(Log().Has("'demos/test.demo' is not a demo file"));
	EXPECT_EQ(Load(std::string("ZUDADO\0\2", 8)), -1);
	EXPECT_TRUE(Log().Has("demo version 2 is not supported"));
	EXPECT_FALSE(GetInfo());
	EXPECT_FALSE(m_Player.IsPlaying());

	// The version byte is x, or 120, which is accepted. The texts fill their fields, so the last
	// byte of each has to give way to the terminator.
	EXPECT_EQ(Load(std::string("ZUDADO\0", 7) + std::string(200, 'x')), 0);
	ASSERT_TRUE(GetInfo());
	EXPECT_EQ(std::string(Header.m_aNetVersion) + Header.m_aMapName + Header.m_aType + Header.m_aTimestamp,
		std::string(63 + 63 + 7 + 19, 'x'));
}

TEST_F(Demo, StoresItsMapOnlyWholeRightAndUnderAPlainName)
{
	RecordWorld(1, 10);
	const std::string Good = File();
	const auto Patched = [&](size_t Offset, const std::string &New) {
		return std::string(Good).replace(Offset, New.size(), New);
	};
	// In turn the last map byte is missing, the contents do not match the CRC, and the name at
	// offset 72 would lead out of the folder. The demo itself still loads.
	for(const std::string &Bytes : {Good.substr(0, FIRST_CHUNK - 1), Patched(HEADER_SIZE, "x"), Patched(72, "../hill")})
		EXPECT_EQ(Load(Bytes), 0);
	EXPECT_EQ(Info().m_LastTick, 10) << "the map is skipped all the same";
	{
		const CFullDisk Disk(4);
		Load(Good);
	}
	EXPECT_EQ(ListFolder(SavePath("downloadedmaps")), CTexts{});
	EXPECT_FALSE(FileExists(SavePath("hill_cbf43926.map")));

	Load(Good);
	EXPECT_EQ(ReadFile(SavePath(STORED_MAP)), MAP);
	WriteFile(SavePath(STORED_MAP), "known");
	Load(Good);
	EXPECT_EQ(ReadFile(SavePath(STORED_MAP)), "known");
}

TEST_F(Demo, ADamagedChunkStopsPlayback)
{
	const std::pair<std::string, const char *> aCases[] = {
		{"", "empty demo"},
		{FromHex("45 00"), "error reading chunk"},
		{FromHex("41 00"), "error during network decompression"},
		{FromHex("5f 03 08") + std::string(2049, '\xff') + "\x8a\x1b", "error during intpack decompression"},
		{DataChunk(CHeader::TYPE_SNAPSHOT, {4, 1, 4000, 1}), "error in keyframe snapshot"},
	};
	// 45 00 promises five bytes and has one; 41 00 lacks the end of the data; 2049 bytes of ff
	// unpack to 16392 zero ints, or 65568 bytes, just over 64 KiB; the snapshot puts an item at
	// offset 4000 in 4 bytes of data. Play alone already reads that far.
	for(const auto &[Chunk, pError] : aCases)
	{
		LoadChunks(FromHex("c0 00 00 00 01") + Chunk);
		m_Player.Play();
		EXPECT_TRUE(Log().Has(pError)) << pError;
		EXPECT_FALSE(m_Player.IsPlaying());
		EXPECT_TRUE(m_Snapshots.empty());
	}
}

TEST_F(Demo, ABadDeltaRepeatsTheLastSnapshot)
{
	// The delta deletes item 0x10001, then breaks off after type 1 and ID 1 of an update. None of
	// it may show, so tick 2 repeats {5}. The final 81 closes tick 2; with nothing after it, tick
	// 3 is not played.
	LoadChunks(FromHex("c0 00 00 00 01") + DataChunk(CHeader::TYPE_SNAPSHOT, {8, 1, 0, 0x10001, 5}) + FromHex("81") +
		DataChunk(CHeader::TYPE_DELTA, {1, 1, 0, 0x10001, 1, 1}) + DataChunk(CHeader::TYPE_UNUSED, {1}) +
		FromHex("81"));
	PlayToTheEnd();
	EXPECT_TRUE(Log().Has("error during unpacking of delta, err=-2"));
	EXPECT_EQ(m_Snapshots, (decltype(m_Snapshots){{1, {{1, 1, {5}}}}, {2, {{1, 1, {5}}}}}));
}

TEST_F(Demo, NoOrderOfTicksHangsOrDividesByZero)
{
	// These bring equal ticks, falling ones, a step of 1 beyond 0x7fffffff and negative ticks, so
	// a tick difference can be zero, negative or too large for an int.
	const char *apMarkers[] = {
		"c0 00 00 00 05  80 00 00 00 05  80 00 00 00 05  80 00 00 00 05  81",
		"c0 00 00 10 00  c0 00 00 08 00  c0 00 00 00 00  80 00 00 00 01", "c0 00 00 00 00  80 7f ff ff ff  81  bf",
		"c0 7f ff ff ff  80 00 00 00 00  80 80 00 00 00", "c0 ff ff ff ff  80 ff ff ff ff",
		"80 00 00 00 01  81 81 81", // no keyframe
		"80 00 00 00 01  80 00 00 10 00  c1 81 81", // a keyframe whose tick is relative
	};
	for(const char *pMarkers : apMarkers)
	{
		SCOPED_TRACE(pMarkers);
		LoadChunks(FromHex(pMarkers));
		m_Player.Play();
		for(const float Fraction : {0.0f, 0.5f, 0.99f})
		{
			for(const int Milliseconds : {-1, 10, 100000})
			{
				// Reaching the end pauses the player, so each wait needs this first.
				m_Player.Unpause();
				Wait(Milliseconds);
				EXPECT_TRUE(std::isfinite(Info().m_IntraTick));
			}
			m_Player.SetPos(Fraction);
		}
	}
}

TEST_F(Demo, SurvivesRandomDamage)
{
	RecordWorld(1000, 1300);
	const std::string Good = File();
	std::mt19937 Random(1);
	// Up to three bits after the map are flipped, with a fixed seed so that a failure can be
	// repeated. Playback has only to end without a crash or hang.
	for(int i = 0; i < 200; i++)
	{
		std::string Bytes = Good;
		for(int k = 0; k < 3; k++)
			Bytes[FIRST_CHUNK + Random() % (Good.size() - FIRST_CHUNK)] ^= 1 << Random() % 8;
		ASSERT_EQ(Load(Bytes), 0);
		PlayToTheEnd();
		m_Player.SetPos(0.9f);
	}
}
