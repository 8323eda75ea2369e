// Every kind of snapshot item, in the order of their type numbers from 1. The records, the names and
// the checks are all made from this list, so it is included more than once, with these defined:
//
//   NET_OBJECT(TYPE, Name, fields)
//   NET_OBJECT_FROM(TYPE, Name, Base, fields)    begins with the fields of Base
//   NET_INT(field)
//   NET_RANGE(field, min, max)
//   NET_INTS(field, count)

// clang-format off
NET_OBJECT(PLAYERINPUT, PlayerInput,
	NET_INT(m_Direction)
	NET_INT(m_TargetX)
	NET_INT(m_TargetY)
	NET_INT(m_Jump)
	NET_INT(m_Fire) // counts presses and releases, as do the last two
	NET_INT(m_Hook)
	NET_RANGE(m_PlayerFlags, 0, NET_MAX_FLAGS)
	NET_INT(m_WantedWeapon) // the weapon + 1, or 0
	NET_INT(m_NextWeapon)
	NET_INT(m_PrevWeapon))

NET_OBJECT(PROJECTILE, Projectile,
	NET_INT(m_X)
	NET_INT(m_Y)
	NET_INT(m_VelX) // times 100
	NET_INT(m_VelY)
	NET_RANGE(m_Type, 0, NUM_WEAPONS - 1)
	NET_RANGE(m_StartTick, 0, INT32_MAX))

NET_OBJECT(LASER, Laser,
	NET_INT(m_X)
	NET_INT(m_Y)
	NET_INT(m_FromX)
	NET_INT(m_FromY)
	NET_RANGE(m_StartTick, 0, INT32_MAX))

NET_OBJECT(PICKUP, Pickup,
	NET_INT(m_X)
	NET_INT(m_Y)
	NET_RANGE(m_Type, 0, INT32_MAX)
	NET_RANGE(m_Subtype, 0, INT32_MAX))

NET_OBJECT(FLAG, Flag,
	NET_INT(m_X)
	NET_INT(m_Y)
	NET_RANGE(m_Team, TEAM_RED, TEAM_BLUE))

NET_OBJECT(GAMEINFO, GameInfo,
	NET_RANGE(m_GameFlags, 0, NET_MAX_FLAGS)
	NET_RANGE(m_GameStateFlags, 0, NET_MAX_FLAGS)
	NET_RANGE(m_RoundStartTick, 0, INT32_MAX)
	NET_RANGE(m_WarmupTimer, 0, INT32_MAX)
	NET_RANGE(m_ScoreLimit, 0, INT32_MAX)
	NET_RANGE(m_TimeLimit, 0, INT32_MAX)
	NET_RANGE(m_RoundNum, 0, INT32_MAX)
	NET_RANGE(m_RoundCurrent, 0, INT32_MAX))

NET_OBJECT(GAMEDATA, GameData,
	NET_INT(m_TeamScoreRed)
	NET_INT(m_TeamScoreBlue)
	NET_RANGE(m_FlagCarrierRed, FLAG_MISSING, MAX_CLIENTS - 1)
	NET_RANGE(m_FlagCarrierBlue, FLAG_MISSING, MAX_CLIENTS - 1))

NET_OBJECT(CHARACTERCORE, CharacterCore,
	NET_INT(m_Tick)
	NET_INT(m_X)
	NET_INT(m_Y)
	NET_INT(m_VelX) // times 256, as are the angle and the hook's direction
	NET_INT(m_VelY)
	NET_INT(m_Angle)
	NET_RANGE(m_Direction, -1, 1)
	NET_RANGE(m_Jumped, 0, JUMPED_HELD | JUMPED_IN_AIR)
	NET_RANGE(m_HookedPlayer, 0, MAX_CLIENTS - 1) // an oddity: the usual -1 counts as a correction
	NET_RANGE(m_HookState, HOOK_RETRACTED, HOOK_GRABBED)
	NET_RANGE(m_HookTick, 0, INT32_MAX)
	NET_INT(m_HookX)
	NET_INT(m_HookY)
	NET_INT(m_HookDx)
	NET_INT(m_HookDy))

NET_OBJECT_FROM(CHARACTER, Character, CharacterCore,
	NET_RANGE(m_PlayerFlags, 0, NET_MAX_FLAGS)
	NET_RANGE(m_Health, 0, MAX_HEALTH)
	NET_RANGE(m_Armor, 0, MAX_ARMOR)
	NET_RANGE(m_AmmoCount, 0, MAX_AMMO)
	NET_RANGE(m_Weapon, 0, NUM_WEAPONS - 1)
	NET_RANGE(m_Emote, 0, NUM_EMOTES) // an oddity: one past the last emote passes
	NET_RANGE(m_AttackTick, 0, INT32_MAX))

NET_OBJECT(PLAYERINFO, PlayerInfo,
	NET_RANGE(m_Local, 0, 1)
	NET_RANGE(m_ClientID, 0, MAX_CLIENTS - 1)
	NET_RANGE(m_Team, TEAM_SPECTATORS, TEAM_BLUE)
	NET_INT(m_Score)
	NET_INT(m_Latency))

NET_OBJECT(CLIENTINFO, ClientInfo,
	NET_INTS(m_aName, 4) // see PackText()
	NET_INTS(m_aClan, 3)
	NET_INT(m_Country)
	NET_INTS(m_aSkin, 6)
	NET_RANGE(m_UseCustomColor, 0, 1)
	NET_INT(m_ColorBody)
	NET_INT(m_ColorFeet))

NET_OBJECT(SPECTATORINFO, SpectatorInfo,
	NET_RANGE(m_SpectatorID, SPECTATE_FREE_VIEW, MAX_CLIENTS - 1)
	NET_INT(m_X)
	NET_INT(m_Y))

// The rest are events, which take effect once in each snapshot that holds them.
NET_OBJECT(COMMON, Common,
	NET_INT(m_X)
	NET_INT(m_Y))

NET_OBJECT_FROM(EXPLOSION, Explosion, Common, )
NET_OBJECT_FROM(SPAWN, Spawn, Common, )
NET_OBJECT_FROM(HAMMERHIT, HammerHit, Common, )
NET_OBJECT_FROM(DEATH, Death, Common, NET_RANGE(m_ClientID, 0, MAX_CLIENTS - 1))
NET_OBJECT_FROM(SOUNDGLOBAL, SoundGlobal, Common, NET_RANGE(m_SoundID, 0, NUM_SOUNDS - 1))
NET_OBJECT_FROM(SOUNDWORLD, SoundWorld, Common, NET_RANGE(m_SoundID, 0, NUM_SOUNDS - 1))
NET_OBJECT_FROM(DAMAGEIND, DamageInd, Common, NET_INT(m_Angle))
// clang-format on
