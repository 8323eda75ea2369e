/*
 * Fills the server's other slots with scripted players on an ellipse around a centre and puts
 * items and events among them. Each extra's script pins it in place, aims it inwards and lets it
 * shoot on a staggered schedule. Shots go into the same item set as the pickups and flags, where
 * an entry is replaced when its type and id come again. Client 0's script holds it at the centre
 * and emits the shared events and emoticons.
 */
#include "peers/crowd.h"

#include "game/geometry.h"

// Extras index this directly with 0 to NUM_EXTRAS - 1, so a larger MAX_CLIENTS needs more entries.
static constexpr const char *SKINS[] = {"draft", "hare", "inkpot", "lantern", "moth", "owlet", "patches", "postage",
	"skipper", "sprout", "taper", "vixen", "wyvern", "default", "hare"};
static constexpr int NUM_EXTRAS = MAX_CLIENTS - 1;
static constexpr vec2 RING = {460.0f, 230.0f};
static constexpr int TICKS_PER_SHOT = 20;
static constexpr int TICKS_PER_EMOTICON = 80;
static constexpr int FIRST_ITEM_ID = 1000; // clear of the map's own

static void HoldAt(CStandInPlayer &Player, vec2 Pos)
{
	Player.m_Core.m_Pos = Pos;
	Player.m_Core.m_Vel = {};
}

static void Shoot(CStandInServer &Server, CStandInPlayer &Player, vec2 Aim, int Tick)
{
	const auto [x, y] = std::pair(round_to_int(Player.m_Core.m_Pos.x), round_to_int(Player.m_Core.m_Pos.y));
	// Net objects hold integers, so a unit aim is scaled to 100: the laser's first point lies 200
	// units along it and a hammer hit 50.
	const auto [AimX, AimY] = std::pair(round_to_int(Aim.x * 100), round_to_int(Aim.y * 100));
	Player.m_AttackTick = Tick;
	if(Player.m_Weapon == WEAPON_RIFLE)
		Server.ExtraItems().Set(Player.m_ClientID, CNetObj_Laser{x + 2 * AimX, y + 2 * AimY, x, y, Tick});
	else if(Player.m_Weapon == WEAPON_HAMMER)
		Server.AddEvent(CNetObj_HammerHit{{x + AimX / 2, y + AimY / 2}});
	else if(Player.m_Weapon != WEAPON_NINJA)
		Server.ExtraItems().Set(Player.m_ClientID, CNetObj_Projectile{x, y, AimX, AimY, Player.m_Weapon, Tick});
}

static void AddExtra(CStandInServer &Server, vec2 Center, int Index)
{
	const vec2 Outward = GetDirection(2 * PI * static_cast<float>(Index) / NUM_EXTRAS);
	vec2 Pos = Center + vec2(Outward.x * RING.x, Outward.y * RING.y);
	// Climbs one unit at a time until a tile-sized box fits, so the place needs open space
	// somewhere above.
	while(Server.Map().m_Collision.TestBox(Pos, {TILE_SIZE, TILE_SIZE}))
		Pos.y--;
	// The script outlives this call, so it copies Pos and Outward and refers only to the server.
	CStandInPlayer &Extra = Server.AddScriptedPlayer(SKINS[Index], [=, &Server](CStandInPlayer &Player, int Tick) {
		HoldAt(Player, Pos);
		Player.m_Core.m_Input = {.m_TargetX = round_to_int(-Outward.x * 100),
			.m_TargetY = round_to_int(-Outward.y * 100),
			.m_Hook = Index % 5 == 0 && Tick % TICKS_PER_SHOT != 0};
		// The offset spreads the shots out: extra 0 shoots at tick 20, extra 1 at tick 17 and
		// extra 2 at tick 14.
		if((Tick + 3 * Index) % TICKS_PER_SHOT == 0)
			Shoot(Server, Player, -Outward, Tick);
	});
	Extra.m_Skin = SKINS[Index];
	Extra.m_Weapon = Index % NUM_WEAPONS;
	Extra.m_Emote = Index / 2 % NUM_EMOTES;
	Extra.m_Score = Index;
	Extra.m_UseCustomColor = Index >= NUM_EXTRAS - 2;
	Extra.m_ColorBody = Index * 0x0bff20;
	Extra.m_ColorFeet = Index * 0x03ff40;
}

static void AddItems(CItemSet &Items, int x, int y)
{
	constexpr int SPACING = 110;
	constexpr std::pair<int, int> PICKUPS[] = {{PICKUP_HEALTH, 0}, {PICKUP_ARMOR, 0}, {PICKUP_WEAPON, WEAPON_SHOTGUN},
		{PICKUP_WEAPON, WEAPON_GRENADE}, {PICKUP_WEAPON, WEAPON_RIFLE}, {PICKUP_NINJA, 0}};
	// The 5 is one less than the number of pickups, which centres the row: the offsets run from
	// -275 to 275 in steps of 110.
	for(int i = 0; i < std::ssize(PICKUPS); i++)
		Items.Set(FIRST_ITEM_ID + i,
			CNetObj_Pickup{x + (2 * i - 5) * SPACING / 2, y + 45, PICKUPS[i].first, PICKUPS[i].second});
	Items.Set(TEAM_RED, CNetObj_Flag{x - SPACING, y, TEAM_RED});
	Items.Set(TEAM_BLUE, CNetObj_Flag{x + SPACING, y, TEAM_BLUE});
}

static void AddEffects(CStandInServer &Server, int x, int y, int Tick)
{
	switch(Tick % TICKS_PER_SHOT)
	{
	case 0: Server.AddEvent(CNetObj_Explosion{{x - 250, y - 70}}); break;
	case 5: Server.AddEvent(CNetObj_Spawn{{x + 250, y - 70}}); break;
	case 10: Server.AddEvent(CNetObj_Death{{x + 120, y + 140}, 0}); break;
	case 15: Server.AddEvent(CNetObj_DamageInd{{x, y}, 400}); break;
	}
	// The tick test sits in the loop condition, so on other ticks the body does not run at all.
	for(int Id = 0; Id < MAX_CLIENTS && Tick % TICKS_PER_EMOTICON == 0; Id++)
		Server.SendMessage(CStandInServer::EVERYONE, CNetMsg_Sv_Emoticon{Id, Id});
}

void AddCrowd(CStandInServer &Server, vec2 Center)
{
	const int x = round_to_int(Center.x);
	const int y = round_to_int(Center.y);
	for(int i = 0; i < NUM_EXTRAS; i++)
		AddExtra(Server, Center, i);
	AddItems(Server.ExtraItems(), x, y);
	Server.Player(0)->m_Script = [=, &Server](CStandInPlayer &Player, int Tick) {
		HoldAt(Player, Center);
		AddEffects(Server, x, y, Tick);
	};
}
