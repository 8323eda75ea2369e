/*
 * Loads the maps of the data directory and tests that they can be played: closed borders, pickups
 * and ledges within reach, mirrored halves for flag maps and a race that can be run to its end.
 * Load fills m_Layers and from them m_Collision, where the helpers read tiles by index, row by
 * row, so it has to come before them. The test of the built-in records needs only the raw map and
 * does without it.
 */
#include "assets/reach.h"
#include "engine/shared/standard_maps.h"
#include "game/character_core.h"
#include "game/collision.h"
#include "game/layers.h"
#include "support/engine/race_route.h"
#include "support/engine/test_engine.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace testing;

namespace
{
const std::vector<std::string> DEATHMATCH_MAPS = {"dm1", "dm2", "dm6", "dm7", "dm8", "dm9"};
const std::vector<std::string> FLAG_MAPS = {"ctf1", "ctf2", "ctf3", "ctf4", "ctf5", "ctf6", "ctf7"};

class ShippedMap : public Test, public CTestEngine
{
protected:
	ShippedMap() : CTestEngine(WITH_DATA) {}

	// An ASSERT leaves only this function, so a test that calls it in its body has to check for
	// fatal failures itself. A fatal failure in SetUp keeps the body from running.
	void Load(const std::string &Name)
	{
		ASSERT_TRUE(Map()->Load(("maps/" + Name + ".map").c_str()));
		ASSERT_TRUE(m_Layers.Init(Kernel())) << m_Layers.Reader().Error();
		ASSERT_NE(m_Layers.GameLayer(), nullptr);
		m_Collision.Init(&m_Layers);
		ASSERT_TRUE(IsClosed());
	}

	int Width() const { return m_Collision.GetWidth(); }
	int NumTiles() const { return Width() * m_Collision.GetHeight(); }
	int TileAt(int Index) const { return m_Collision.GetCollisionRace(Index); }
	std::string Place(int Index) const
	{
		return "at " + std::to_string(Index % Width()) + ", " + std::to_string(Index / Width());
	}

	std::vector<int> Find(int Tile) const
	{
		std::vector<int> Found;
		for(int i = 0; i < NumTiles(); i++)
		{
			if(TileAt(i) == Tile)
				Found.push_back(i);
		}
		return Found;
	}

	// With a solid border, the neighbours of an open tile are inside the map, which code that
	// steps from index to index relies on.
	bool IsClosed() const
	{
		for(int i = 0; i < NumTiles(); i++)
		{
			const bool OnBorder =
				i < Width() || i >= NumTiles() - Width() || i % Width() == 0 || i % Width() == Width() - 1;
			if(OnBorder && !m_Collision.IsTileSolid(m_Collision.GetPos(i)))
				return false;
		}
		return true;
	}

	void ExpectPicturesAndMotion() const
	{
		const CMapReader &Reader = m_Layers.Reader();
		EXPECT_EQ(Reader.Version(), CMapItemVersion::VERSION);
		for(const CMapImage &Image : Reader.Images())
			EXPECT_TRUE(std::filesystem::exists(DATA_DIR "/mapres/" + std::string(Image.m_aName) + ".png"))
				<< Image.m_aName;
		EXPECT_TRUE(std::ranges::any_of(Reader.Layers(), [&](const CMapLayer &Layer) {
			return std::ranges::any_of(
				Layer.m_Quads, [&](const CQuad &Quad) { return Reader.FindEnvelope(Quad.m_PosEnvelope); });
		}));
	}

	// No pickup is out of reach, and no ledge is out of reach or a trap.
	void ExpectFitForAMatch(int SpawnTile) const
	{
		ExpectPicturesAndMotion();
		for(const int Pickup : {ENTITY_ARMOR, ENTITY_HEALTH, ENTITY_SHOTGUN, ENTITY_GRENADE, ENTITY_RIFLE})
			EXPECT_THAT(Find(Pickup), Not(IsEmpty())) << Pickup;
		ASSERT_THAT(Find(SpawnTile), SizeIs(Ge(5)));

		const CReach Reach(m_Collision, Find(SpawnTile).front());
		// Tiles from TILE_ENTITY_FIRST on count whatever they hold, not only the pickups above.
		// Open air without a floor may stay out of reach.
		for(int i = 0; i < NumTiles(); i++)
			EXPECT_TRUE(Reach.CanVisit(i) || !(TileAt(i) >= TILE_ENTITY_FIRST || Reach.IsFoothold(i))) << Place(i);
	}

	// Tests the corners because the centre can be over open air while the box already reaches a
	// deadly tile.
	bool TouchesDeath(vec2 Pos) const
	{
		constexpr float HALF = CCharacterCore::PHYSICAL_SIZE / 2;
		const vec2 aCorners[] = {{-HALF, -HALF}, {HALF, -HALF}, {-HALF, HALF}, {HALF, HALF}};
		return std::ranges::any_of(
			aCorners, [&](vec2 Corner) { return m_Collision.GetTile(Pos + Corner) == CCollision::COLFLAG_DEATH; });
	}

	CLayers m_Layers;
	CCollision m_Collision;
};

class NamedMap : public ShippedMap, public WithParamInterface<std::string>
{
	void SetUp() override { Load(GetParam()); }
};

// The test framework binds parameters to a fixture class, so each list of maps has a class of its
// own.
class DeathmatchMap : public NamedMap
{
};

class FlagMap : public NamedMap
{
};

int OtherTeams(int Tile)
{
	for(const auto &[Red, Blue] :
		{std::pair(ENTITY_SPAWN_RED, ENTITY_SPAWN_BLUE), {ENTITY_FLAGSTAND_RED, ENTITY_FLAGSTAND_BLUE}})
	{
		if(Tile == Red || Tile == Blue)
			return Tile == Red ? Blue : Red;
	}
	return Tile;
}

// The result becomes part of the test's name, where only letters, digits and underscores may
// stand.
std::string NameOfMap(const TestParamInfo<std::string> &Info)
{
	return Info.param;
}
} // namespace

TEST_F(ShippedMap, TheBuiltInRecordsAreThoseOfTheFiles)
{
	const CMapChecker Checker;
	for(const CMapVersion &Record : STANDARD_MAPS)
	{
		const std::string Filename = "maps/" + std::string(Record.m_aName) + ".map";
		ASSERT_TRUE(Map()->Load(Filename.c_str())) << Filename;
		const auto Size = static_cast<unsigned>(std::filesystem::file_size(DATA_DIR "/" + Filename));
		EXPECT_TRUE(Checker.IsMapValid(Record.m_aName, Map()->Crc(), Size))
			<< Filename << " has the size " << Size << " and the CRC 0x" << std::hex << Map()->Crc();
	}
}

TEST_P(DeathmatchMap, IsFitForAMatch)
{
	ExpectFitForAMatch(ENTITY_SPAWN);
}

TEST_P(FlagMap, IsFitForAMatchAndFair)
{
	ExpectFitForAMatch(ENTITY_SPAWN_RED);
	// Counting the red stand is enough: the mirror test below then allows exactly one blue one.
	EXPECT_THAT(Find(ENTITY_FLAGSTAND_RED), SizeIs(1));
	for(int i = 0; i < NumTiles(); i++)
	{
		// The tile mirrored within its row: with a width of 100, index 203 is column 3 of row 2
		// and gives 200 + 99 - 3 = 296, column 96.
		const int Opposite = i / Width() * Width() + Width() - 1 - i % Width();
		ASSERT_EQ(TileAt(Opposite), OtherTeams(TileAt(i))) << Place(i);
	}
}

INSTANTIATE_TEST_SUITE_P(Standard, DeathmatchMap, ValuesIn(DEATHMATCH_MAPS), NameOfMap);
INSTANTIATE_TEST_SUITE_P(Standard, FlagMap, ValuesIn(FLAG_MAPS), NameOfMap);

TEST_F(ShippedMap, TheRaceCanBeFinishedPastEveryCheckpoint)
{
	ASSERT_NO_FATAL_FAILURE(Load("race1"));
	ExpectPicturesAndMotion();
	ASSERT_THAT(Find(ENTITY_SPAWN), Not(IsEmpty()));

	CWorldCore World;
	CCharacterCore Runner;
	Runner.Init(&World, &m_Collision);
	Runner.m_Pos = m_Collision.GetPos(Find(ENTITY_SPAWN).front());
	std::vector<int> Lines;
	for(const CNetObj_PlayerInput &Input : Race1Inputs())
	{
		const vec2 Before = Runner.m_Pos;
		Runner.m_Input = Input;
		// The inputs are a fixed list that doesn't react to the position, so each tick has to run
		// the same steps in the same order, or later inputs would meet the runner elsewhere.
		Runner.Tick(true);
		Runner.Move();
		Runner.Quantize();
		ASSERT_FALSE(TouchesDeath(Runner.m_Pos)) << Place(m_Collision.GetIndex(Runner.m_Pos));
		// Asked for the whole step of the tick, since a fast runner can cross a line between two
		// positions.
		const int Line = TileAt(m_Collision.GetIndex(Before, Runner.m_Pos));
		// A line touched for several ticks counts once, even with air in between. Going back to an
		// earlier one adds it again and fails the comparison below.
		if(Line != TILE_AIR && (Lines.empty() || Lines.back() != Line))
			Lines.push_back(Line);
	}
	constexpr int FIRST = TILE_CHECKPOINT_FIRST;
	EXPECT_THAT(
		Lines, ElementsAre(TILE_START, FIRST, FIRST + 1, FIRST + 2, FIRST + 3, FIRST + 4, FIRST + 5, TILE_FINISH));
}
