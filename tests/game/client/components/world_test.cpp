/*
 * Puts players, projectiles, flags, particles and tiles into the world and checks the quads that
 * the client draws for them. Most of it is set on the server as items or players, which the client
 * sees only after some frames. Positions are compared with the client's own clock or character in
 * the same frame, since they change from one frame to the next.
 */
#include "game/client/components/effects.h"
#include "game/client/components/particles.h"
#include "game/tables/content.h"
#include "peers/crowd.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

#include <set>

using CWorldTest = CGameTest;

TEST_F(CWorldTest, ACrowdShowsEverySpriteOfTheWorld)
{
	ASSERT_TRUE(Start() && JoinMap("maps/dm1.map"));
	AddCrowd(Server(), DM1_OPEN_AIR);
	std::set<int> Missing = {SPRITE_WEAPON_GUN_PROJ, SPRITE_WEAPON_SHOTGUN_PROJ, SPRITE_WEAPON_GRENADE_PROJ,
		SPRITE_WEAPON_GUN_MUZZLE1, SPRITE_WEAPON_SHOTGUN_MUZZLE1, SPRITE_WEAPON_HAMMER_BODY, SPRITE_WEAPON_GUN_BODY,
		SPRITE_WEAPON_NINJA_BODY, SPRITE_WEAPON_RIFLE_BODY, SPRITE_PICKUP_HEALTH, SPRITE_PICKUP_ARMOR, SPRITE_FLAG_RED,
		SPRITE_FLAG_BLUE, SPRITE_HOOK_HEAD, SPRITE_HOOK_CHAIN, SPRITE_STAR1, SPRITE_PART_SLICE, SPRITE_PART_BALL,
		SPRITE_PART_SPLAT02, SPRITE_PART_SMOKE, SPRITE_PART_SHELL, SPRITE_PART_EXPL01, SPRITE_PART_HIT01};
	for(int i = 0; i < NUM_EMOTICONS; i++)
		Missing.insert(SPRITE_OOP + i);
	RunUntil([&] {
		// Many of these sprites are seen only briefly, so each is struck off when it first
		// appears. Comparing the rest with an empty set names those that never did.
		std::erase_if(Missing, [&](int Sprite) { return !Sprites(Sprite).empty(); });
		return Missing.empty();
	});
	EXPECT_EQ(Missing, std::set<int>());
	EXPECT_TRUE(TextRender().Shows("wyvern"));
	EXPECT_FALSE(TextRender().Shows(Local().m_Name));
}

TEST_F(CWorldTest, AProjectileFliesByTheServersTuning)
{
	ASSERT_TRUE(Start() && JoinLayout());
	CTuningParams Tuning;
	Tuning.Set("grenade_speed", 500);
	Server().SetTuning(Tuning);
	// The start lies 20 ticks ahead, so at first there must be nothing to see.
	const int StartTick = Server().Tick() + 20;
	Server().ExtraItems().Set(1, CNetObj_Projectile{100, 50, 100, 0, WEAPON_GRENADE, StartTick});
	Settle();
	EXPECT_TRUE(Sprites(SPRITE_WEAPON_GRENADE_PROJ).empty());

	RunUntil([&] { return Client()->m_PrevGameTick == StartTick + 10; });
	// Ten ticks are 0.2 seconds, to which the time since that tick is added. At exactly 0.2
	// seconds the way is 100, and the grenade is at x = 200 and has dropped by 7.
	const float Way = (0.2f + Client()->m_GameTickTime) * 500;
	ASSERT_EQ(Sprites(SPRITE_WEAPON_GRENADE_PROJ).size(), 1u);
	EXPECT_LT(distance(Sprites(SPRITE_WEAPON_GRENADE_PROJ)[0].Bounds().Center(), {100 + Way, 50 + 0.0007f * Way * Way}),
		0.1f);
}

TEST_F(CWorldTest, AFlagFollowsItsLocalCarrierAndJumpsHome)
{
	ASSERT_TRUE(Start() && JoinLayout());
	const auto FlagX = [&] { return Sprites(SPRITE_FLAG_RED).at(0).Bounds().Center().x; };
	const auto SetFlag = [&](int x, int Carrier) {
		Server().ExtraItems().Set(0, CNetObj_Flag{x, 100, TEAM_RED});
		Server().ExtraItems().Set(0, CNetObj_GameData{0, 0, Carrier, FLAG_AT_STAND});
	};
	// The flag's own position is 800, but while client 0 carries it, it is drawn at that player's
	// place.
	SetFlag(800, 0);
	Settle();
	const float CarrierX = Game().m_LocalCharacterPos.x;
	EXPECT_EQ(FlagX(), CarrierX);

	SetFlag(100, FLAG_AT_STAND);
	// The first position other than the carrier's must already be 100; a flag that slid home would
	// be caught in between.
	RunUntil([&] { return FlagX() != CarrierX; });
	EXPECT_EQ(FlagX(), 100);
}

TEST_F(CWorldTest, AnAimThatCrossesStraightUpDoesNotSpinTheWeapon)
{
	ASSERT_TRUE(Start() && JoinLayout());
	CStandInPlayer &Other = Server().AddScriptedPlayer("Bo", [](CStandInPlayer &Player, int Tick) {
		// The aim changes sides with every tick, just left and just right of straight up. Turning
		// the long way round would take the weapon below the player.
		Player.m_Core.m_Input = {.m_TargetX = Tick % 2 ? 5 : -5, .m_TargetY = -100};
	});
	Other.m_Weapon = WEAPON_RIFLE;
	RunFor(1000);
	// Frames of 3 milliseconds fall several times between two ticks, where the angle is
	// interpolated.
	m_FrameMicroseconds = 3000;
	for(int i = 0; i < 20; i++, Frame())
		EXPECT_LT(Sprites(SPRITE_WEAPON_RIFLE_BODY).at(0).Bounds().Center().y, Other.m_Core.m_Pos.y - 20);
}

TEST_F(CWorldTest, AFullParticlePoolDropsTheRestAndRecovers)
{
	ASSERT_TRUE(Start() && JoinLayout());
	for(int Round = 0; Round < 2; Round++)
	{
		// 300 spawns ask for more particles than the pool has. The second round fills it again,
		// which works only if the expired ones were given back.
		for(int i = 0; i < 300; i++)
			Game().m_pEffects->PlayerSpawn({300, 100});
		Frame();
		EXPECT_EQ(std::ssize(Sprites(SPRITE_PART_SHELL)), CParticles::MAX_PARTICLES);
		RunFor(700);
		EXPECT_TRUE(Sprites(SPRITE_PART_SHELL).empty());
	}
}

TEST_F(CWorldTest, TilesBeyondALongGapAreDrawnAndCanBeDumped)
{
	const std::string Gap(298, ' ');
	ASSERT_TRUE(Start() && JoinLayout({"  " + Gap + "p  ", "##" + Gap + "#  ", ""}));
	const auto IsFloor = [](const CDrawnQuad &Quad) { return Quad.Bounds().m_Min == vec2(300 * 32, 32); };
	EXPECT_EQ(std::ranges::count_if(Graphics().Quads(), IsFloor), 1);
	// A skip counts at most 254 tiles, so the 298 empty ones after the second tile need more than
	// one. Drawing has to go on from there to reach the floor at column 300.
	EXPECT_EQ(Game().m_Layers.GetLayer(0)->m_Tiles[303 + 1].m_Skip, 254);

	for(const int Key : {KEY_LCTRL, KEY_LSHIFT, KEY_KP0})
		Input().Press(Key);
	RunFrames(2);
	const std::string Dump = ReadFile(SavePath("dumps/tilelayer_dump_layout-0-1-303x3.txt"));
	// Each of the three rows has 303 tiles and a line break. The length below is given because the
	// text contains a zero byte.
	ASSERT_EQ(Dump.size(), 304u * 3);
	EXPECT_EQ(Dump.substr(303, 4), std::string("\n\1\1\0", 4));
}
