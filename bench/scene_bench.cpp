// The client's own work amid the crowd. It shows a hundred frames a second, so every other one takes in a snapshot,
// predicts and sends an input.
#include "measuring.h"

#include "engine/shared/data_file.h"
#include "engine/storage.h"
#include "game/map_items.h"
#include "support/heap_counter/heap_counter.h"

namespace
{
constexpr int NUM_FRAMES = 1600; // a whole number of the crowd's rounds

// Only the first copy keeps its entities: a server would not send far-off pickups.
std::vector<CTile> RepeatTiles(const CMapItemLayerTilemap &Layer, const CTile *pTiles, int Side)
{
	std::vector<CTile> Tiles;
	for(int y = 0; y < Side; y++)
	{
		for(int x = 0; x < Side; x++)
		{
			// Wraps around in both directions: in a layer 50 tiles wide, column 60 shows column
			// 10.
			const CTile &Tile = pTiles[y % Layer.m_Height * Layer.m_Width + x % Layer.m_Width];
			// Indices from ENTITY_OFFSET on count as entities in the game layer alone; other
			// layers are repeated whole.
			const bool IsEntity = (Layer.m_Flags & TILEMAPFLAG_GAME) && Tile.m_Index >= ENTITY_OFFSET;
			const bool IsFirstCopy = x < Layer.m_Width && y < Layer.m_Height;
			Tiles.push_back(IsEntity && !IsFirstCopy ? CTile() : Tile);
		}
	}
	return Tiles;
}

// The standard map with its tile layers repeated until they fill a square. Returns the file's name.
std::string WriteSquareMap(IStorage *pStorage, int Side)
{
	const std::string Filename = "maps/square" + std::to_string(Side) + ".map";
	CDataFileReader Source;
	CDataFileWriter Map;
	Require(
		Source.Open(pStorage, CCrowdScene::STANDARD_MAP, IStorage::TYPE_ALL) && Map.Open(pStorage, Filename.c_str()),
		"open the maps");

	// Copies the data blocks in their order, so the indices that the items hold stay valid in the
	// new file.
	for(int i = 0; i < Source.NumData(); i++)
	{
		const void *pData = Source.GetData(i);
		Map.AddData(Source.LoadedDataSize(i), pData);
	}
	for(int i = 0; i < Source.NumItems(); i++)
	{
		int Type = 0;
		int ID = 0;
		void *pItem = Source.GetItem(i, &Type, &ID);
		if(Type == MAPITEMTYPE_LAYER && static_cast<CMapItemLayer *>(pItem)->m_Type == LAYERTYPE_TILES)
		{
			CMapItemLayerTilemap &Layer = *static_cast<CMapItemLayerTilemap *>(pItem);
			// Has to run before the layer's size is overwritten, since it wraps by the old width
			// and height.
			const auto Tiles = RepeatTiles(Layer, static_cast<CTile *>(Source.GetData(Layer.m_TileData)), Side);
			// The repeated tiles become an extra block at the end. The layer is pointed to it in
			// the reader's memory, which AddItem then writes out.
			Layer.m_TileData = Map.AddData(static_cast<int>(Tiles.size() * sizeof(CTile)), Tiles.data());
			Layer.m_Width = Layer.m_Height = Side;
		}
		Map.AddItem(Type, ID, Source.ItemPayloadSize(i), pItem);
	}
	Require(Map.Finish() == 0, "write the map");
	return Filename;
}

// Times only Client()->Frame(), by the processor time of this thread. PrepareFrame and the reading
// of the allocation counter fall outside the clock.
void MeasureOwnWork(benchmark::State &State, CCrowdScene &Scene)
{
	const int FirstTick = Scene.Server().Tick();
	double Seconds = 0;
	int64_t NumAllocations = 0;
	for([[maybe_unused]] auto Iteration : State)
	{
		Scene.PrepareFrame();
		const int64_t AllocationsBefore = NumHeapAllocations();
		const double Start = ReadClock(CLOCK_THREAD_CPUTIME_ID);
		Scene.Client()->Frame();
		Seconds += ReadClock(CLOCK_THREAD_CPUTIME_ID) - Start;
		NumAllocations += NumHeapAllocations() - AllocationsBefore;
	}
	// The benchmark library divides this sum by the number of iterations. The reporter keeps a
	// "processor" counter that is already there, so this one replaces its own figure.
	State.counters["processor"] = benchmark::Counter(Seconds, benchmark::Counter::kAvgIterations);
	// A total, like the snapshots below, since the goal takes the ratio of the two: with 800
	// snapshots it allows 800 allocations.
	State.counters["allocations"] = static_cast<double>(NumAllocations);
	State.counters["snapshots"] = Scene.Server().Tick() - FirstTick;
}

void OwnWork(benchmark::State &State)
{
	MeasureOwnWork(State, EnterScene());
}

void OwnWorkOnSquareMap(benchmark::State &State)
{
	// Writing the map needs a scene's storage, so the scene is entered once for that and then
	// again on the new map.
	static IStorage *const s_pStorage = EnterScene().Storage();
	MeasureOwnWork(State, EnterScene(WriteSquareMap(s_pStorage, static_cast<int>(State.range()))));
}

void Predict(benchmark::State &State)
{
	static CCrowdScene &s_Scene = EnterScene();
	// Sets how far ahead to predict: with an argument of 49, a current tick of 100 gives 149.
	s_Scene.Client()->m_PredTick = s_Scene.Client()->m_CurGameTick + static_cast<int>(State.range());
	for([[maybe_unused]] auto Iteration : State)
		s_Scene.Game().OnPredict();
	// The length of a tick in seconds, the yardstick for the time of a whole prediction.
	State.counters["tick"] = 1.0 / SERVER_TICK_SPEED;
}
} // namespace

// A fixed number of frames, so that every run covers the same rounds of the crowd.
BENCHMARK(OwnWork)->Iterations(NUM_FRAMES);
BENCHMARK(OwnWorkOnSquareMap)->Arg(100)->Arg(1000)->Iterations(NUM_FRAMES);
BENCHMARK(Predict)->Arg(49);
