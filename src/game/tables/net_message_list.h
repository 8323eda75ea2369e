// Every game message, in the order of their ids from 1. The records, the names, the packing and the
// checks are all made from this list, so it is included more than once, with these defined:
//
//   NET_MESSAGE(TYPE, Name, fields)
//   NET_INT(field)
//   NET_RANGE(field, min, max)
//   NET_INTS(field, count)
//   NET_TEXT(field)            may hold tabs and line breaks
//   NET_LINE(field)            has no control characters and no leading blanks
//   NET_LINES(field, count)

// clang-format off
NET_MESSAGE(SV_MOTD, Sv_Motd, NET_TEXT(m_pMessage))
NET_MESSAGE(SV_BROADCAST, Sv_Broadcast, NET_TEXT(m_pMessage))

NET_MESSAGE(SV_CHAT, Sv_Chat,
	NET_RANGE(m_Team, TEAM_SPECTATORS, TEAM_BLUE)
	NET_RANGE(m_ClientID, -1, MAX_CLIENTS - 1) // -1 is the server
	NET_TEXT(m_pMessage))

NET_MESSAGE(SV_KILLMSG, Sv_KillMsg,
	NET_RANGE(m_Killer, 0, MAX_CLIENTS - 1)
	NET_RANGE(m_Victim, 0, MAX_CLIENTS - 1)
	NET_RANGE(m_Weapon, MIN_KILL_WEAPON, NUM_WEAPONS - 1)
	NET_INT(m_ModeSpecial))

NET_MESSAGE(SV_SOUNDGLOBAL, Sv_SoundGlobal, NET_RANGE(m_SoundID, 0, NUM_SOUNDS - 1))
NET_MESSAGE(SV_TUNEPARAMS, Sv_TuneParams, NET_INTS(m_aValues, CTuningParams::NUM_PARAMS))

// That many CNetObj_Projectile follow, which the receiver reads by itself.
NET_MESSAGE(SV_EXTRAPROJECTILE, Sv_ExtraProjectile, NET_INT(m_Count))

NET_MESSAGE(SV_READYTOENTER, Sv_ReadyToEnter, )
NET_MESSAGE(SV_WEAPONPICKUP, Sv_WeaponPickup, NET_RANGE(m_Weapon, 0, NUM_WEAPONS - 1))

NET_MESSAGE(SV_EMOTICON, Sv_Emoticon,
	NET_RANGE(m_ClientID, 0, MAX_CLIENTS - 1)
	NET_RANGE(m_Emoticon, 0, NUM_EMOTICONS - 1))

NET_MESSAGE(SV_VOTECLEAROPTIONS, Sv_VoteClearOptions, )

NET_MESSAGE(SV_VOTEOPTIONLISTADD, Sv_VoteOptionListAdd,
	NET_RANGE(m_NumOptions, 1, VOTE_OPTIONS_PER_MESSAGE)
	NET_LINES(m_apDescriptions, VOTE_OPTIONS_PER_MESSAGE)) // the unused ones are sent too

NET_MESSAGE(SV_VOTEOPTIONADD, Sv_VoteOptionAdd, NET_LINE(m_pDescription))
NET_MESSAGE(SV_VOTEOPTIONREMOVE, Sv_VoteOptionRemove, NET_LINE(m_pDescription))

NET_MESSAGE(SV_VOTESET, Sv_VoteSet,
	NET_RANGE(m_Timeout, 0, MAX_VOTE_SECONDS) // 0 ends the vote
	NET_LINE(m_pDescription)
	NET_LINE(m_pReason))

NET_MESSAGE(SV_VOTESTATUS, Sv_VoteStatus,
	NET_RANGE(m_Yes, 0, MAX_CLIENTS)
	NET_RANGE(m_No, 0, MAX_CLIENTS)
	NET_RANGE(m_Pass, 0, MAX_CLIENTS)
	NET_RANGE(m_Total, 0, MAX_CLIENTS))

NET_MESSAGE(CL_SAY, Cl_Say,
	NET_RANGE(m_Team, 0, 1)
	NET_TEXT(m_pMessage))

NET_MESSAGE(CL_SETTEAM, Cl_SetTeam, NET_RANGE(m_Team, TEAM_SPECTATORS, TEAM_BLUE))
NET_MESSAGE(CL_SETSPECTATORMODE, Cl_SetSpectatorMode, NET_RANGE(m_SpectatorID, SPECTATE_FREE_VIEW, MAX_CLIENTS - 1))

#define NET_PLAYER_DETAILS \
	NET_LINE(m_pName) \
	NET_LINE(m_pClan) \
	NET_INT(m_Country) \
	NET_LINE(m_pSkin) \
	NET_RANGE(m_UseCustomColor, 0, 1) \
	NET_INT(m_ColorBody) \
	NET_INT(m_ColorFeet)
NET_MESSAGE(CL_STARTINFO, Cl_StartInfo, NET_PLAYER_DETAILS)
NET_MESSAGE(CL_CHANGEINFO, Cl_ChangeInfo, NET_PLAYER_DETAILS)
#undef NET_PLAYER_DETAILS

NET_MESSAGE(CL_KILL, Cl_Kill, )
NET_MESSAGE(CL_EMOTICON, Cl_Emoticon, NET_RANGE(m_Emoticon, 0, NUM_EMOTICONS - 1))
NET_MESSAGE(CL_VOTE, Cl_Vote, NET_RANGE(m_Vote, -1, 1))

NET_MESSAGE(CL_CALLVOTE, Cl_CallVote,
	NET_LINE(m_pType)
	NET_LINE(m_pValue)
	NET_LINE(m_pReason))

NET_MESSAGE(CL_ISRACE, Cl_IsRace, )
NET_MESSAGE(CL_RACESHOWOTHERS, Cl_RaceShowOthers, NET_RANGE(m_Active, 0, 1))

NET_MESSAGE(SV_RACETIME, Sv_RaceTime,
	NET_INT(m_Time) // in seconds
	NET_INT(m_CheckpointDiff)) // in hundredths of a second

NET_MESSAGE(SV_RECORD, Sv_Record, NET_INT(m_Time)) // in milliseconds

NET_MESSAGE(SV_PLAYERTIME, Sv_PlayerTime,
	NET_INT(m_Time) // in milliseconds
	NET_RANGE(m_ClientID, 0, MAX_CLIENTS - 1))
// clang-format on
