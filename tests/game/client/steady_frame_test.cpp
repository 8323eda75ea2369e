/*
 * Runs 300 frames of a crowded scene and allows each Frame call one heap allocation per server
 * tick that passed in PrepareFrame, whose own allocations fall outside the count.
 */
#include "support/game/crowd_scene.h"
#include "support/heap_counter/heap_counter.h"

// Equality also shows that the counter sees what the client allocates.
TEST(SteadyFrame, AllocatesNothingButTheStoredSnapshot)
{
	constexpr int NUM_FRAMES = 300;
	CCrowdScene Scene;
	ASSERT_TRUE(Scene.Enter());

	for(int Frame = 0; Frame < NUM_FRAMES; Frame++)
	{
		const int Tick = Scene.Server().Tick();
		Scene.PrepareFrame();
		const int NumSnapshots = Scene.Server().Tick() - Tick;

		const int64_t Before = NumHeapAllocations();
		Scene.Client()->Frame();
		ASSERT_EQ(NumHeapAllocations() - Before, NumSnapshots) << "in frame " << Frame;
	}
}
