/*
 * Builds the content tables from macro lists and literals and publishes them through g_pData. Rows
 * refer to each other by address, from weapon to sprite to sprite set to image, so each table has
 * to be defined before the ones that point into it. A row's position is its number, which must
 * agree with the enumerators in the headers. Images, sounds and sound sets stay writable because
 * they hold state that changes while the game runs; the other tables are constant.
 */
#include "game/tables/content.h"

#include <algorithm>

// Not constant, since m_Id is filled in later. The constant tables below can still point here,
// because the address of a static object is known at compile time.
static IMAGE gs_aImages[] = {
#define X(Id, Name, File) {Name, File},
	CONTENT_IMAGES(X)
#undef X
};

static constexpr SPRITESET SPRITESETS[] = {
#define X(Id, Image, Width, Height) {&gs_aImages[Image], Width, Height},
	CONTENT_SPRITESETS(X)
#undef X
};

// Set is pasted onto SPRITESET_, so the list names a set without its prefix. The header makes the
// SPRITE_ numbers from the same list, which keeps numbers and rows in step.
static constexpr SPRITE SPRITES[] = {
#define SPRITE_AT(Id, Name, Set, X, Y, W, H) {Name, &SPRITESETS[SPRITESET_##Set], X, Y, W, H},
#include "game/tables/sprite_list.h"
#undef SPRITE_AT
};

// clang-format off
#define TAKE(File) {"audio/" File ".wv"}
// Each of these extends a shorter one, and adjacent string literals join: TAKES_2("hook_loop")
// becomes "audio/hook_loop-01.wv" and "audio/hook_loop-02.wv". A bare TAKE adds no number to the
// file name.
#define TAKES_2(File) TAKE(File "-01"), TAKE(File "-02")
#define TAKES_3(File) TAKES_2(File), TAKE(File "-03")
#define TAKES_4(File) TAKES_3(File), TAKE(File "-04")
#define TAKES_5(File) TAKES_4(File), TAKE(File "-05")
#define TAKES_7(File) TAKES_5(File), TAKE(File "-06"), TAKE(File "-07")
#define TAKES_12(File) TAKES_7(File), TAKE(File "-08"), TAKE(File "-09"), TAKE(File "-10"), TAKE(File "-11"), TAKE(File "-12")

// In the order of the protocol's sound ids.
#define CONTENT_SOUNDS(X) \
	X(GUN_FIRE, "gun_fire", TAKES_3("wp_gun_fire")) \
	X(SHOTGUN_FIRE, "shotgun_fire", TAKES_3("wp_shotty_fire")) \
	X(GRENADE_FIRE, "grenade_fire", TAKES_3("wp_flump_launch")) \
	X(HAMMER_FIRE, "hammer_fire", TAKES_3("wp_hammer_swing")) \
	X(HAMMER_HIT, "hammer_hit", TAKES_3("wp_hammer_hit")) \
	X(NINJA_FIRE, "ninja_fire", TAKES_3("wp_ninja_attack")) \
	X(GRENADE_EXPLODE, "grenade_explode", TAKES_3("wp_flump_explo")) \
	X(NINJA_HIT, "ninja_hit", TAKES_3("wp_ninja_hit")) \
	X(RIFLE_FIRE, "rifle_fire", TAKES_3("wp_rifle_fire")) \
	X(RIFLE_BOUNCE, "rifle_bounce", TAKES_3("wp_rifle_bnce")) \
	X(WEAPON_SWITCH, "weapon_switch", TAKES_3("wp_switch")) \
	X(PLAYER_PAIN_SHORT, "player_pain_short", TAKES_12("vo_bixfault_pain_short")) \
	X(PLAYER_PAIN_LONG, "player_pain_long", TAKES_2("vo_bixfault_pain_long")) \
	X(BODY_LAND, "body_land", TAKES_4("foley_land")) \
	X(PLAYER_AIRJUMP, "player_airjump", TAKES_3("foley_dbljump")) \
	X(PLAYER_JUMP, "player_jump", TAKES_4("foley_foot_left"), TAKES_4("foley_foot_right")) \
	X(PLAYER_DIE, "player_die", TAKES_3("foley_body_splat")) \
	X(PLAYER_SPAWN, "player_spawn", TAKES_7("vo_bixfault_spawn")) \
	X(PLAYER_SKID, "player_skid", TAKES_4("sfx_skid")) \
	X(BIX_CRY, "bix_cry", TAKES_2("vo_bixfault_cry")) \
	X(HOOK_LOOP, "hook_loop", TAKES_2("hook_loop")) \
	X(HOOK_ATTACH_GROUND, "hook_attach_ground", TAKES_3("hook_attach")) \
	X(HOOK_ATTACH_PLAYER, "hook_attach_player", TAKES_3("foley_body_impact")) \
	X(HOOK_NOATTACH, "hook_noattach", TAKES_2("hook_noattach")) \
	X(PICKUP_HEALTH, "pickup_health", TAKES_2("sfx_pickup_hrt")) \
	X(PICKUP_ARMOR, "pickup_armor", TAKES_4("sfx_pickup_arm")) \
	X(PICKUP_GRENADE, "pickup_grenade", TAKE("sfx_pickup_launcher")) \
	X(PICKUP_SHOTGUN, "pickup_shotgun", TAKE("sfx_pickup_sg")) \
	X(PICKUP_NINJA, "pickup_ninja", TAKE("sfx_pickup_ninja")) \
	X(WEAPON_SPAWN, "weapon_spawn", TAKES_3("sfx_spawn_wpn")) \
	X(WEAPON_NOAMMO, "weapon_noammo", TAKES_5("wp_noammo")) \
	X(HIT, "hit", TAKES_2("sfx_hit_weak")) \
	X(CHAT_SERVER, "chat_server", TAKE("sfx_msg-server")) \
	X(CHAT_CLIENT, "chat_client", TAKE("sfx_msg-client")) \
	X(CHAT_HIGHLIGHT, "chat_highlight", TAKE("sfx_msg-highlight")) \
	X(CTF_DROP, "ctf_drop", TAKE("sfx_ctf_drop")) \
	X(CTF_RETURN, "ctf_return", TAKE("sfx_ctf_rtn")) \
	X(CTF_GRAB_PL, "ctf_grab_pl", TAKE("sfx_ctf_grab_pl")) \
	X(CTF_GRAB_EN, "ctf_grab_en", TAKE("sfx_ctf_grab_en")) \
	X(CTF_CAPTURE, "ctf_capture", TAKE("sfx_ctf_cap_pl"))
// clang-format on

#define X(Id, Name, ...) static SOUND gs_aTakes_##Id[] = {__VA_ARGS__};
// One array for each sound, as long as its list of takes. The variadic part gathers several groups
// into one array, so PLAYER_JUMP gets 4 + 4 = 8 takes.
CONTENT_SOUNDS(X)
#undef X

static SOUNDSET gs_aSoundSets[] = {
#define X(Id, Name, ...) {Name, gs_aTakes_##Id},
	CONTENT_SOUNDS(X)
#undef X
};

// Indexed by the PICKUP_ numbers, so the order matters.
static constexpr PICKUPSPEC PICKUPS[] = {{"health", 15, 0}, {"armor", 15, 0}, {"weapon", 15, 0}, {"ninja", 90, 90}};

// Keyframes are time, x, y and angle. The angle is in turns: the -0.1 of the feet in the air is 36
// degrees.
static constexpr ANIM_KEYFRAME BASE_BODY[] = {{0, 0, -4, 0}};
static constexpr ANIM_KEYFRAME BASE_FOOT[] = {{0, 0, 10, 0}};
static constexpr ANIM_KEYFRAME IDLE_BACK_FOOT[] = {{0, -7, 0, 0}};
static constexpr ANIM_KEYFRAME IDLE_FRONT_FOOT[] = {{0, 7, 0, 0}};
static constexpr ANIM_KEYFRAME INAIR_BACK_FOOT[] = {{0, -3, 0, -0.1f}};
static constexpr ANIM_KEYFRAME INAIR_FRONT_FOOT[] = {{0, 3, 0, -0.1f}};
// In all three walk sequences the keyframes at 0 and 1 are equal, so that the cycle repeats
// without a jump.
static constexpr ANIM_KEYFRAME WALK_BODY[] = {
	{0, 0, 0, 0}, {0.2f, 0, -1, 0}, {0.4f, 0, 0, 0}, {0.6f, 0, 0, 0}, {0.8f, 0, -1, 0}, {1, 0, 0, 0}};
static constexpr ANIM_KEYFRAME WALK_BACK_FOOT[] = {
	{0, 8, 0, 0}, {0.2f, -8, 0, 0}, {0.4f, -10, -4, 0.2f}, {0.6f, -8, -8, 0.3f}, {0.8f, 4, -4, -0.2f}, {1, 8, 0, 0}};
// The first three poses are those that the back foot reaches at 0.4, 0.6 and 0.8, which puts this
// foot 0.4 of a cycle ahead there.
static constexpr ANIM_KEYFRAME WALK_FRONT_FOOT[] = {{0, -10, -4, 0.2f}, {0.2f, -8, -8, 0.3f}, {0.4f, 4, -4, -0.2f},
	{0.6f, 8, 0, 0}, {0.8f, 8, 0, 0}, {1, -10, -4, 0.2f}};
// Swings from -0.1 to 0.3 turns, 144 degrees in all, and is back at its starting angle at the end.
static constexpr ANIM_KEYFRAME HAMMER_SWING[] = {
	{0, 0, 0, -0.1f}, {0.3f, 0, 0, 0.25f}, {0.4f, 0, 0, 0.3f}, {0.5f, 0, 0, 0.25f}, {1, 0, 0, -0.1f}};
// Most of the swing falls between 0.1 and 0.15, where the angle goes from -0.05 to 0.35 turns.
static constexpr ANIM_KEYFRAME NINJA_SWING[] = {{0, 0, 0, -0.25f}, {0.1f, 0, 0, -0.05f}, {0.15f, 0, 0, 0.35f},
	{0.42f, 0, 0, 0.4f}, {0.5f, 0, 0, 0.35f}, {1, 0, 0, -0.25f}};

// In the order of the ANIM_ numbers. A part without a sequence has an empty span, so code that
// reads keyframes must allow for none; the two swings move nothing but the weapon.
static constexpr ANIMATION ANIMATIONS[] = {
	{"base", BASE_BODY, BASE_FOOT, BASE_FOOT},
	{"idle", {}, IDLE_BACK_FOOT, IDLE_FRONT_FOOT},
	{"inair", {}, INAIR_BACK_FOOT, INAIR_FRONT_FOOT},
	{"walk", WALK_BODY, WALK_BACK_FOOT, WALK_FRONT_FOOT},
	{.m_pName = "hammer_swing", .m_Attach = HAMMER_SWING},
	{.m_pName = "ninja_swing", .m_Attach = NINJA_SWING},
};

// clang-format off
#define LOOKS(Id) &SPRITES[SPRITE_WEAPON_##Id##_BODY], &SPRITES[SPRITE_WEAPON_##Id##_CURSOR], &SPRITES[SPRITE_WEAPON_##Id##_PROJ]
// A span over three neighbouring sprites, starting at MUZZLE1. The sprite list must keep a
// weapon's three muzzle sprites together, or the span takes in a stranger.
#define MUZZLES(Id) {&SPRITES[SPRITE_WEAPON_##Id##_MUZZLE1], 3}

// In the order of the WEAPON_ numbers, by which the groups below and ClampedWeaponSpec() pick
// rows. LOOKS fills three fields: body, cursor and projectile.
static constexpr WEAPONSPEC WEAPONS[] = {
	//                                           size delay ammo regen damage offset   muzzle  duration
	{"hammer",  LOOKS(HAMMER),  {},               96,  125,  10,    0,    3,   4, -20,   0,  0,  5},
	{"gun",     LOOKS(GUN),     MUZZLES(GUN),     64,  125,  10,  500,    1,  32,  -4,  50,  6,  5},
	{"shotgun", LOOKS(SHOTGUN), MUZZLES(SHOTGUN), 96,  500,  10,    0,    1,  24,  -2,  70,  6,  5},
	{"grenade", LOOKS(GRENADE), {},               96,  500,  10,    0,    1,  24,  -2,   0,  0,  5},
	{"rifle",   LOOKS(RIFLE),   {},               92,  800,  10,    0,    5,  24,  -2,   0,  0,  5},
	{"ninja",   LOOKS(NINJA),   MUZZLES(NINJA),   96,  800,  10,    0,    9,   0,   0,  40, -4,  5},
};
// clang-format on

static constexpr WEAPONGROUPS WEAPON_GROUPS = {
	.m_Hammer = {&WEAPONS[WEAPON_HAMMER]},
	.m_Gun = {&WEAPONS[WEAPON_GUN], 1.25f, 2200, 2},
	.m_Shotgun = {{&WEAPONS[WEAPON_SHOTGUN], 1.25f, 2200, 0.25f}, 0.8f},
	.m_Grenade = {&WEAPONS[WEAPON_GRENADE], 7, 1000, 2},
	.m_Rifle = {&WEAPONS[WEAPON_RIFLE], 800, 150, 1, 0},
	.m_Ninja = {&WEAPONS[WEAPON_NINJA], 15000, 200, 50},
};

// The spans have fixed lengths, so a table with a row too many or too few does not compile; two
// swapped rows go unnoticed. Being constant fixes the spans but not what they refer to: images and
// sounds can still be changed through them.
static constexpr DATACONTAINER datacontainer = {
	gs_aSoundSets, gs_aImages, PICKUPS, SPRITESETS, SPRITES, ANIMATIONS, WEAPON_GROUPS, WEAPONS};

// The extern declaration in the header gives this constant external linkage, which it would
// otherwise lack.
const DATACONTAINER *const g_pData = &datacontainer;

const WEAPONSPEC &ClampedWeaponSpec(int Weapon)
{
	// -3 gives row 0, the hammer, and 9 gives row 5, the ninja. A caller to whom a negative weapon
	// means "none" has to test for that first.
	return WEAPONS[std::clamp(Weapon, 0, NUM_WEAPONS - 1)];
}
