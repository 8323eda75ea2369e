// Creates the delta between two snapshots and applies it. A tenth of the items is replaced and a third has changed.
#include "measuring.h"

#include "engine/shared/snapshot_delta.h"

#include <memory>

namespace
{
constexpr int NUM_TYPES = 8;
constexpr int INTS_PER_ITEM = 10;

// Items are numbered from First on. With 1000 items, tick 0 has 0 to 999 and tick 1 has 100 to
// 1099, so 100 vanish and 100 are new.
std::unique_ptr<CSnapshotBuffer> MakeSnapshot(int NumItems, int Tick)
{
	const auto pBuilder = std::make_unique<CSnapshotBuilder>();
	const int First = Tick * NumItems / 10;
	for(int i = First; i < First + NumItems; i++)
	{
		// Remainder and quotient together make a unique pair of type and ID: item 17 is type 1, ID
		// 2.
		int *pData = static_cast<int *>(pBuilder->NewItem(i % NUM_TYPES, i / NUM_TYPES, INTS_PER_ITEM * sizeof(int)));
		// Only multiples of three depend on the tick: item 3 holds 3, 3, 3... at tick 0 and 3, 4,
		// 5... at tick 1.
		for(int k = 0; k < INTS_PER_ITEM; k++)
			pData[k] = i + (i % 3 == 0 ? k * Tick : 0);
	}
	auto pSnapshot = std::make_unique<CSnapshotBuffer>();
	pBuilder->Finish(pSnapshot->Get());
	return pSnapshot;
}

void Delta(benchmark::State &State)
{
	const auto pFrom = MakeSnapshot(static_cast<int>(State.range()), 0);
	const auto pTo = MakeSnapshot(static_cast<int>(State.range()), 1);
	const auto pResult = std::make_unique<CSnapshotBuffer>();
	const auto pCodec = std::make_unique<CSnapshotDelta>();
	std::vector<int> Data(CSnapshotDelta::MAX_SIZE / sizeof(int));
	for([[maybe_unused]] auto Iteration : State)
	{
		const int Size = pCodec->CreateDelta(pFrom->Get(), pTo->Get(), Data.data());
		pCodec->UnpackDelta(pFrom->Get(), pResult->Get(), Data.data(), Size);
	}
	// Checks the last iteration's result, outside the timed loop.
	Require(pResult->Get()->Crc() == pTo->Get()->Crc(), "rebuild the snapshot");
}
} // namespace

BENCHMARK(Delta)->Arg(100)->Arg(1000);
