// What the client's speed is held to. No goal names a time: each compares a figure with a yardstick that is taken in
// the same run, so that it means the same on any machine.
#pragma once

// One of a benchmark's counters. Every benchmark has "processor", the processor time of an iteration.
struct CQuantity
{
	const char *m_pBenchmark;
	const char *m_pCounter = "processor";
};

struct CGoal
{
	enum EKind
	{
		TIME_RATIO, // the limit is a multiple of the yardstick
		COUNT_RATIO,
		MEMORY_EXCESS, // the limit is in MiB above the yardstick
	};

	const char *m_pWork;
	CQuantity m_Figure;
	const char *m_pYardstickName;
	CQuantity m_Yardstick;
	double m_Limit;
	EKind m_Kind = TIME_RATIO;
};

// clang-format off
constexpr CGoal GOALS[] = {
	{"a whole frame, 16 players on dm1", {"ClientFrame", "elapsed"}, "bare frame", {"BareFrame", "elapsed"}, 3},
	{"  its processor time", {"ClientFrame"}, "bare frame's", {"BareFrame"}, 3},
	{"the client's own work in it", {"OwnWork"}, "bare frame", {"BareFrame", "elapsed"}, 0.1},
	{"  its heap allocations", {"OwnWork", "allocations"}, "snapshots", {"OwnWork", "snapshots"}, 1, CGoal::COUNT_RATIO},
	{"that work on a 1000x1000 map", {"OwnWorkOnSquareMap/1000"}, "100x100", {"OwnWorkOnSquareMap/100"}, 1.2},
	{"start to first menu frame", {"ClientStart", "elapsed"}, "bare window", {"BareStart", "elapsed"}, 4},
	{"  its processor time", {"ClientStart"}, "bare window's", {"BareStart"}, 4},
	{"peak memory in that scene", {"ClientFrame", "memory"}, "bare window", {"BareStart", "memory"}, 100, CGoal::MEMORY_EXCESS},
	{"Huffman coding of a packet", {"Compress<CTransport>"}, "zlib", {"Compress<CZlib>"}, 1},
	{"Huffman decoding of a packet", {"Decompress<CTransport>"}, "zlib", {"Decompress<CZlib>"}, 1},
	{"a delta of 1000 items, both ways", {"Delta/1000"}, "100 items", {"Delta/100"}, 15},
	{"predicting 16 characters 49 ticks", {"Predict/49"}, "a tick", {"Predict/49", "tick"}, 0.05},
	{"mixing 64 voices", {"Mix"}, "duration", {"Mix", "duration"}, 0.01},
	{"5000 server replies", {"ServerReplies/5000"}, "500 replies", {"ServerReplies/500"}, 20},
	{"a seek in a one-hour demo", {"SeekInMinutes/60"}, "one minute", {"SeekInMinutes/1"}, 2},
};
// clang-format on
