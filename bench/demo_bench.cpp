// Seeks to random places in a demo of the crowd, whose snapshots are repeated until it is long enough.
#include "measuring.h"

#include "engine/shared/demo_player.h"
#include "engine/shared/demo_recorder.h"
#include "engine/shared/snapshot_delta.h"
#include "engine/storage.h"
#include "support/sandbox.h"

#include <random>

namespace
{
constexpr int TICKS_PER_MINUTE = 60 * SERVER_TICK_SPEED;

// Puts the client's current items, which it hands out one at a time, back into one block of the
// form that the recorder takes.
std::vector<int> CurrentSnapshot(const IClient &Client)
{
	const auto pBuilder = std::make_unique<CSnapshotBuilder>();
	for(int i = 0; i < Client.SnapNumItems(IClient::SNAP_CURRENT); i++)
	{
		IClient::CSnapItem Item;
		const void *pData = Client.SnapGetItem(IClient::SNAP_CURRENT, i, &Item);
		mem_copy(pBuilder->NewItem(Item.m_Type, Item.m_ID, Item.m_DataSize), pData, Item.m_DataSize);
	}
	// The size is known only once the builder finishes, so the vector starts at the maximum and is
	// then cut to the bytes written.
	std::vector<int> Snapshot(CSnapshot::MAX_SIZE / sizeof(int));
	Snapshot.resize(pBuilder->Finish(Snapshot.data()) / sizeof(int));
	return Snapshot;
}

void RecordDemo(CCrowdScene &Scene, CSnapshotDelta *pCodec, const std::string &Filename, int NumTicks)
{
	constexpr int NUM_DIFFERENT = 400;
	std::vector<std::vector<int>> Snapshots;
	for(int i = 0; i < NUM_DIFFERENT; i++)
	{
		// One tick's worth of milliseconds, so that successive snapshots are a tick apart.
		Scene.RunFor(1000 / SERVER_TICK_SPEED);
		Snapshots.push_back(CurrentSnapshot(*Scene.Client()));
	}

	const auto pRecorder = std::make_unique<CDemoRecorder>(pCodec);
	Require(pRecorder->Start(Scene.Storage(), Scene.Console(), Filename.c_str(), Scene.Game().NetVersion(),
				Scene.Client()->GetCurrentMap(), Scene.Client()->GetCurrentMapCrc(), "client") == 0,
		"start recording");
	for(int Tick = 1; Tick <= NumTicks; Tick++)
	{
		// Tick 1 takes snapshot 1, tick 400 takes snapshot 0, and tick 401 takes snapshot 1 again.
		const std::vector<int> &Snapshot = Snapshots[Tick % NUM_DIFFERENT];
		pRecorder->RecordSnapshot(Tick, Snapshot.data(), static_cast<int>(Snapshot.size() * sizeof(int)));
	}
	Require(pRecorder->Stop() == 0, "finish the demo");
}

void SeekInMinutes(benchmark::State &State)
{
	// Static, because the function is called for each run and length, while one entry into the
	// scene is enough.
	static CCrowdScene &s_Scene = EnterScene();
	const auto pCodec = std::make_unique<CSnapshotDelta>();
	const std::string Filename = "demos/" + std::to_string(State.range()) + ".demo";
	// The name holds the length in minutes, so later runs of the same length load the demo that
	// the first one recorded.
	if(!FileExists(SavePath(Filename)))
		RecordDemo(s_Scene, pCodec.get(), Filename, static_cast<int>(State.range()) * TICKS_PER_MINUTE);

	const auto pPlayer = std::make_unique<CDemoPlayer>(pCodec.get());
	Require(pPlayer->Load(s_Scene.Storage(), s_Scene.Console(), Filename.c_str(), IStorage::TYPE_SAVE) == 0, "load");
	// The default seed gives every run the same places, as fractions of the demo, whatever its
	// length.
	std::mt19937 Random;
	std::uniform_real_distribution<float> Place(0.0f, 0.99f);
	for([[maybe_unused]] auto Iteration : State)
		Require(pPlayer->SetPos(Place(Random)) == 0, "seek");
}
} // namespace

// A fixed count makes both lengths seek to the same 200 fractions.
BENCHMARK(SeekInMinutes)->Arg(1)->Arg(60)->Iterations(200);
