// What the engine and its peers agree on: the limits of a game, the system messages of a connection and the packets
// that travel outside one. The game's own objects and messages are in game/tables.
#pragma once

#include "base/clock.h"

#include <array>
#include <cstdint>

constexpr int SERVER_TICK_SPEED = 50;
constexpr int MAX_CLIENTS = 16;

// Buffer sizes, the terminator included.
constexpr int MAX_NAME_LENGTH = 16;
constexpr int MAX_CLAN_LENGTH = 12;

constexpr int MAX_INPUT_SIZE = 128; // integers in one input record
constexpr int MAX_SNAPSHOT_PART_SIZE = 900;
constexpr int MAX_SNAPSHOT_PARTS = 31;

constexpr int SERVER_DEFAULT_PORT = 8303;
constexpr int NUM_LAN_PORTS = 8; // servers on the local network are looked for from the default port upwards
constexpr int MASTERSERVER_PORT = 8300;
constexpr int VERSIONSRV_PORT = 8302;

// When a tick begins, in units of time_get() since tick 0.
constexpr int64_t TickToTime(int64_t Tick)
{
	return Tick * time_freq() / SERVER_TICK_SPEED;
}

// Every message of a connection is one chunk that begins with the packed integer (id << 1 | system). A system message
// then holds the fields listed here; they are packed integers unless marked as text or raw bytes.
enum
{
	Sys_Info = 1, // to server: text network version, text password
	Sys_MapChange = 2, // text name, CRC, size in bytes
	Sys_MapData = 3, // is last, map CRC, chunk number, size, raw data
	Sys_ConReady = 4,
	Sys_Snap = 5, // tick, distance to the delta tick, part count, part index, CRC, size, raw data
	Sys_SnapEmpty = 6, // tick, distance to the delta tick
	Sys_SnapSingle = 7, // tick, distance to the delta tick, CRC, size, raw data
	Sys_InputTiming = 9, // tick of the input, milliseconds that it arrived early
	Sys_RconAuthStatus = 10, // is authorised
	Sys_RconLine = 11, // text line
	Sys_Ready = 14, // to server
	Sys_EnterGame = 15, // to server
	Sys_Input = 16, // to server: acknowledged tick, predicted tick, size in bytes, size / 4 integers
	Sys_RconCmd = 17, // to server: text command line
	Sys_RconAuth = 18, // to server: text name, text password
	Sys_RequestMapData = 19, // to server: chunk number
	Sys_Ping = 22, // either way
	Sys_PingReply = 23, // either way
};

constexpr int MSG_SYSTEM_BIT = 1;

// The integer that opens every message, and its two parts.
constexpr int MessageHead(int MsgID, bool System)
{
	return MsgID << 1 | (System ? MSG_SYSTEM_BIT : 0);
}
constexpr int MessageID(int Head)
{
	return Head >> 1;
}
constexpr bool IsSystemMessage(int Head)
{
	return Head & MSG_SYSTEM_BIT;
}

enum
{
	MSGFLAG_VITAL = 1,
	MSGFLAG_FLUSH = 2,
	MSGFLAG_RECORD = 8, // also goes into the demo that is being recorded
	MSGFLAG_NOSEND = 16,
};

// A connectionless payload begins with four bytes 0xff and four letters that tell what follows.
using CPacketMagic = std::array<unsigned char, 8>;

constexpr CPacketMagic MakePacketMagic(const char (&aLetters)[5])
{
	CPacketMagic Magic = {0xff, 0xff, 0xff, 0xff};
	for(int i = 0; i < 4; i++)
		Magic[4 + i] = aLetters[i];
	return Magic;
}

constexpr CPacketMagic SERVERBROWSE_GETLIST = MakePacketMagic("req2");
constexpr CPacketMagic SERVERBROWSE_LIST = MakePacketMagic("lis2"); // 16 address bytes and 2 port bytes per server
constexpr CPacketMagic SERVERBROWSE_GETINFO = MakePacketMagic("gie3"); // one token byte
constexpr CPacketMagic SERVERBROWSE_INFO = MakePacketMagic("inf3"); // terminated strings
constexpr CPacketMagic VERSIONSRV_GETVERSION = MakePacketMagic("verg");
constexpr CPacketMagic VERSIONSRV_VERSION = MakePacketMagic("vers"); // four bytes like VERSION_DATA
constexpr CPacketMagic VERSIONSRV_GETMAPLIST = MakePacketMagic("vmlg");
constexpr CPacketMagic VERSIONSRV_MAPLIST = MakePacketMagic("vmls"); // CMapVersion records

// This release as the version server spells it: an unused byte, then major, minor and patch number.
constexpr std::array<unsigned char, 4> VERSION_DATA = {0, 0, 6, 0};

// The flags of a server's info.
enum
{
	SERVER_FLAG_PASSWORD = 1,
};
