// The content tables: every image, sprite, sound, pickup, animation and weapon that the game knows by number. They
// are compiled in; the files that they name are in the data directory.
#pragma once

#include "game/tables/protocol_values.h"

#include <span>

// ID, name, file. The null image stands for whichever skin the caller has set.
#define CONTENT_IMAGES(X) \
	X(NULL, "null", "") \
	X(GAME, "game", "game.png") \
	X(PARTICLES, "particles", "particles.png") \
	X(CURSOR, "cursor", "gui_cursor.png") \
	X(BANNER, "banner", "gui_logo.png") \
	X(EMOTICONS, "emoticons", "emoticons.png") \
	X(BROWSEICONS, "browseicons", "browse_icons.png") \
	X(CONSOLE_BG, "console_bg", "console.png") \
	X(CONSOLE_BAR, "console_bar", "console_bar.png") \
	X(SPEEDUP_ARROW, "speedup_arrow", "editor/speed_arrow.png") \
	X(DEMOBUTTONS, "demobuttons", "demo_buttons.png") \
	X(FILEICONS, "fileicons", "file_icons.png") \
	X(GUIBUTTONS, "guibuttons", "gui_buttons.png") \
	X(GUIICONS, "guiicons", "gui_icons.png") \
	X(RACEFLAG, "raceflag", "race_flag.png")

// ID, image, grid width, grid height.
#define CONTENT_SPRITESETS(X) \
	X(PARTICLES, IMAGE_PARTICLES, 8, 8) \
	X(GAME, IMAGE_GAME, 32, 16) \
	X(SKIN, IMAGE_NULL, 8, 4) \
	X(BROWSEICONS, IMAGE_BROWSEICONS, 4, 1) \
	X(EMOTICONS, IMAGE_EMOTICONS, 4, 4) \
	X(SPEEDUP_ARROW, IMAGE_SPEEDUP_ARROW, 1, 1) \
	X(DEMOBUTTONS, IMAGE_DEMOBUTTONS, 5, 1) \
	X(FILEICONS, IMAGE_FILEICONS, 8, 1) \
	X(GUIBUTTONS, IMAGE_GUIBUTTONS, 12, 4) \
	X(GUIICONS, IMAGE_GUIICONS, 8, 2)

// clang-format off
enum
{
#define X(Id, ...) IMAGE_##Id,
	CONTENT_IMAGES(X)
#undef X
	NUM_IMAGES
};

enum
{
#define X(Id, ...) SPRITESET_##Id,
	CONTENT_SPRITESETS(X)
#undef X
	NUM_SPRITESETS
};

enum
{
#define SPRITE_AT(Id, ...) SPRITE_##Id,
#include "game/tables/sprite_list.h"
#undef SPRITE_AT
	NUM_SPRITES
};
// clang-format on

enum
{
	ANIM_BASE,
	ANIM_IDLE,
	ANIM_INAIR,
	ANIM_WALK,
	ANIM_HAMMER_SWING,
	ANIM_NINJA_SWING,
	NUM_ANIMS,
};

struct IMAGE
{
	const char *m_pName;
	const char *m_pFilename;
	int m_Id = -1; // the texture, once the game client has loaded it
};

struct SPRITESET
{
	const IMAGE *m_pImage;
	int m_GridWidth;
	int m_GridHeight;
};

struct SPRITE
{
	const char *m_pName;
	const SPRITESET *m_pSet;
	int m_X, m_Y, m_W, m_H; // in cells
};

struct SOUND
{
	const char *m_pFilename;
	int m_Id = -1; // the sample, once it is loaded
};

// Several takes of one sound.
struct SOUNDSET
{
	const char *m_pName;
	std::span<SOUND> m_Sounds;
	int m_Last = -1; // the take played last
};

struct PICKUPSPEC
{
	const char *m_pName;
	int m_RespawnTime; // in seconds
	int m_SpawnDelay;
};

struct ANIM_KEYFRAME
{
	float m_Time = 0; // from 0 to 1
	float m_X = 0; // in 64ths of the character's size
	float m_Y = 0;
	float m_Angle = 0; // in turns
};

using ANIM_SEQUENCE = std::span<const ANIM_KEYFRAME>;

struct ANIMATION
{
	const char *m_pName;
	ANIM_SEQUENCE m_Body = {};
	ANIM_SEQUENCE m_BackFoot = {};
	ANIM_SEQUENCE m_FrontFoot = {};
	ANIM_SEQUENCE m_Attach = {}; // the weapon
};

struct WEAPONSPEC
{
	const char *m_pName;
	const SPRITE *m_pSpriteBody;
	const SPRITE *m_pSpriteCursor;
	const SPRITE *m_pSpriteProj;
	std::span<const SPRITE> m_SpriteMuzzles;
	int m_VisualSize;
	int m_FireDelay; // in milliseconds, as is the regeneration time
	int m_MaxAmmo;
	int m_AmmoRegenTime;
	int m_Damage;
	float m_OffsetX, m_OffsetY;
	float m_MuzzleOffsetX, m_MuzzleOffsetY;
	float m_MuzzleDuration; // in ticks
};

// What is peculiar to each weapon. For reference only: the client draws and predicts by the server's tuning.
struct WEAPONGROUPS
{
	struct CProjectile
	{
		const WEAPONSPEC *m_pSpec;
		float m_Curvature, m_Speed, m_Lifetime;
	};

	struct
	{
		const WEAPONSPEC *m_pSpec;
	} m_Hammer;
	CProjectile m_Gun;
	struct : CProjectile
	{
		float m_SpeedDiff;
	} m_Shotgun;
	CProjectile m_Grenade;
	struct
	{
		const WEAPONSPEC *m_pSpec;
		float m_Reach, m_BounceDelay, m_BounceNum, m_BounceCost;
	} m_Rifle;
	struct
	{
		const WEAPONSPEC *m_pSpec;
		int m_Duration, m_MoveTime, m_Velocity;
	} m_Ninja;
};

struct DATACONTAINER
{
	std::span<SOUNDSET, NUM_SOUNDS> m_aSounds;
	std::span<IMAGE, NUM_IMAGES> m_aImages;
	std::span<const PICKUPSPEC, NUM_PICKUPS> m_aPickups;
	std::span<const SPRITESET, NUM_SPRITESETS> m_aSpriteSets;
	std::span<const SPRITE, NUM_SPRITES> m_aSprites;
	std::span<const ANIMATION, NUM_ANIMS> m_aAnimations;
	WEAPONGROUPS m_WeaponGroups;
	std::span<const WEAPONSPEC, NUM_WEAPONS> m_aWeapons;
};

extern const DATACONTAINER *const g_pData;

// The texture of one of the content images.
inline int ImageTexture(int Image)
{
	return g_pData->m_aImages[Image].m_Id;
}

// The nearest weapon that exists, for a number that came from a server.
const WEAPONSPEC &ClampedWeaponSpec(int Weapon);
