// What the numbers inside the game's network objects and messages stand for.
#pragma once

enum
{
	GAMEFLAG_TEAMS = 1,
	GAMEFLAG_FLAGS = 2,
};

enum
{
	GAMESTATEFLAG_GAMEOVER = 1,
	GAMESTATEFLAG_SUDDENDEATH = 2,
	GAMESTATEFLAG_PAUSED = 4,
};

enum
{
	PLAYERFLAG_PLAYING = 1,
	PLAYERFLAG_IN_MENU = 2,
	PLAYERFLAG_CHATTING = 4,
	PLAYERFLAG_SCOREBOARD = 8,
};

enum
{
	TEAM_SPECTATORS = -1,
	TEAM_RED,
	TEAM_BLUE,
	NUM_TEAMS,
};

// In place of a flag carrier's client id.
enum
{
	FLAG_MISSING = -3,
	FLAG_AT_STAND,
	FLAG_DROPPED,
};

enum
{
	WEAPON_HAMMER = 0,
	WEAPON_GUN,
	WEAPON_SHOTGUN,
	WEAPON_GRENADE,
	WEAPON_RIFLE,
	WEAPON_NINJA,
	NUM_WEAPONS,
};

enum
{
	PICKUP_HEALTH = 0,
	PICKUP_ARMOR,
	PICKUP_WEAPON, // the subtype is the weapon
	PICKUP_NINJA,
	NUM_PICKUPS,
};

enum
{
	EMOTE_NORMAL = 0,
	EMOTE_PAIN,
	EMOTE_HAPPY,
	EMOTE_SURPRISE,
	EMOTE_ANGRY,
	EMOTE_BLINK,
	NUM_EMOTES,
};

enum
{
	HOOK_RETRACTED = -1, // until the hook input is released
	HOOK_IDLE,
	HOOK_RETRACT_START, // from here one step a tick
	HOOK_RETRACT_END = 3,
	HOOK_FLYING,
	HOOK_GRABBED,
};

enum
{
	JUMPED_HELD = 1, // the input has not been released since the last jump
	JUMPED_IN_AIR = 2,
};

// The mode-special bits of a kill message.
enum
{
	KILLFLAG_VICTIM_HAD_FLAG = 1,
	KILLFLAG_KILLER_HAD_FLAG = 2,
};

enum
{
	SOUND_GUN_FIRE = 0,
	SOUND_SHOTGUN_FIRE,
	SOUND_GRENADE_FIRE,
	SOUND_HAMMER_FIRE,
	SOUND_HAMMER_HIT,
	SOUND_NINJA_FIRE,
	SOUND_GRENADE_EXPLODE,
	SOUND_NINJA_HIT,
	SOUND_RIFLE_FIRE,
	SOUND_RIFLE_BOUNCE,
	SOUND_WEAPON_SWITCH,
	SOUND_PLAYER_PAIN_SHORT,
	SOUND_PLAYER_PAIN_LONG,
	SOUND_BODY_LAND,
	SOUND_PLAYER_AIRJUMP,
	SOUND_PLAYER_JUMP,
	SOUND_PLAYER_DIE,
	SOUND_PLAYER_SPAWN,
	SOUND_PLAYER_SKID,
	SOUND_BIX_CRY,
	SOUND_HOOK_LOOP,
	SOUND_HOOK_ATTACH_GROUND,
	SOUND_HOOK_ATTACH_PLAYER,
	SOUND_HOOK_NOATTACH,
	SOUND_PICKUP_HEALTH,
	SOUND_PICKUP_ARMOR,
	SOUND_PICKUP_GRENADE,
	SOUND_PICKUP_SHOTGUN,
	SOUND_PICKUP_NINJA,
	SOUND_WEAPON_SPAWN,
	SOUND_WEAPON_NOAMMO,
	SOUND_HIT,
	SOUND_CHAT_SERVER,
	SOUND_CHAT_CLIENT,
	SOUND_CHAT_HIGHLIGHT,
	SOUND_CTF_DROP,
	SOUND_CTF_RETURN,
	SOUND_CTF_GRAB_PL,
	SOUND_CTF_GRAB_EN,
	SOUND_CTF_CAPTURE,
	NUM_SOUNDS,
};

constexpr int NUM_EMOTICONS = 16;
constexpr int SPECTATE_FREE_VIEW = -1; // in place of the followed client's id
constexpr int MIN_KILL_WEAPON = -3; // any negative weapon means that none was involved

constexpr int MAX_HEALTH = 10;
constexpr int MAX_ARMOR = 10;
constexpr int MAX_AMMO = 10;
constexpr int MAX_SKIN_LENGTH = 24; // with the terminator
constexpr int MAX_VOTE_SECONDS = 60;
constexpr int VOTE_OPTIONS_PER_MESSAGE = 15;

constexpr int NET_MAX_FLAGS = 256;
constexpr int INPUT_COUNTER_MASK = 63; // of the press counters, which are odd while the key is held
constexpr float NET_CORE_SCALE = 256.0f; // of angles, and of a character's velocity and hook direction
constexpr float NET_PROJECTILE_SCALE = 100.0f; // of a projectile's velocity
