// The client engine as the game side sees it: the state of the connection, the clocks, the snapshots, and the
// operations to talk to the server and to record what happens.
#pragma once

#include "engine/ghost.h"
#include "engine/kernel.h"
#include "engine/shared/protocol.h"

class CMsgPacker;
struct CServerInfo;

class IClient : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "client";

	enum
	{
		STATE_OFFLINE,
		STATE_CONNECTING,
		STATE_LOADING, // connected, but the map or the first snapshots are still missing
		STATE_ONLINE,
		STATE_DEMOPLAYBACK,
		STATE_QUITTING,
	};

	// The world is drawn between these two snapshots.
	enum
	{
		SNAP_CURRENT,
		SNAP_PREV,
		NUM_SNAPSHOT_TYPES,
	};

	struct CSnapItem
	{
		int m_Type = 0;
		int m_ID = 0;
		int m_DataSize = 0; // in bytes
	};

	// Written by the engine only.
	int m_State = STATE_OFFLINE;
	int m_PrevGameTick = 0;
	int m_CurGameTick = 0;
	float m_GameIntraTick = 0.0f; // 0 at the previous tick, 1 at the current one, more while snapshots are late
	float m_GameTickTime = 0.0f; // seconds since the previous tick
	int m_PredTick = 0;
	float m_PredIntraTick = 0.0f;
	float m_LocalTime = 0.0f; // seconds since the start, or since the connection last went online
	float m_RenderFrameTime = 0.0001f; // seconds that the last frame took
	int m_GameTickSpeed = SERVER_TICK_SPEED;

	// Takes a host name or an address, with or without a port. Looking up a name blocks.
	virtual void Connect(const char *pAddress) = 0;
	virtual void Disconnect() = 0;
	virtual void Quit() = 0;

	// Returns null, or the reason why the demo cannot be played.
	virtual const char *DemoPlayer_Play(const char *pFilename, int StorageType) = 0;
	virtual void DemoRecorder_Start(const char *pName, bool WithTimestamp) = 0;
	// Begins a new automatic demo, if the player wants them.
	virtual void DemoRecorder_HandleAutoStart() = 0;
	virtual void DemoRecorder_Stop() = 0;
	// Takes an automatic screenshot, if the player wants them.
	virtual void AutoScreenshot_Start() = 0;

	// Has the server list filtered again. Needed after a change to a text filter or to the friends.
	virtual void ServerBrowserUpdate() = 0;

	virtual void EnterGame() = 0;

	// In bytes. The total is -1 while no map is being downloaded.
	virtual int MapDownloadAmount() const = 0;
	virtual int MapDownloadTotalsize() const = 0;

	// The newest input that was sent for this tick or an earlier one, or null.
	virtual const int *GetInput(int Tick) const = 0;

	virtual void RconAuth(const char *pName, const char *pPassword) = 0;
	virtual bool RconAuthed() const = 0;
	virtual void Rcon(const char *pLine) = 0;

	// All empty until the server has answered.
	virtual void GetServerInfo(CServerInfo *pServerInfo) const = 0;

	// Item data stays valid while its snapshot is the current or the previous one, and never past a change to a state
	// below STATE_ONLINE.
	virtual int SnapNumItems(int SnapID) const = 0;
	virtual const void *SnapFindItem(int SnapID, int Type, int ID) const = 0;
	virtual const void *SnapGetItem(int SnapID, int Index, CSnapItem *pItem) const = 0;
	// The item's type reads as -1 from now on, so that it is never found again.
	virtual void SnapInvalidateItem(int SnapID, int Index) = 0;
	virtual void SnapSetStaticsize(int ItemType, int Size) = 0;

	// Sends a game message with the given MSGFLAG_ bits. Always returns 0.
	virtual int SendMsg(CMsgPacker *pMsg, int Flags) = 0;

	// Why the last connection ended; empty when the player ended it.
	virtual const char *ErrorString() const = 0;
	// "0" unless the version server has named another release than this one.
	virtual const char *LatestVersion() const = 0;
	virtual bool ConnectionProblems() const = 0;
	virtual bool SoundInitFailed() const = 0;
	virtual int GetDebugFont() const = 0;

	// The map that was loaded last. Its name is safe to use as a part of a file name.
	virtual const char *GetCurrentMap() const = 0;
	virtual int GetCurrentMapCrc() const = 0;

	// Records to "demos/<map>_<name>.demo" and returns the map's name. Returns null when this call started nothing:
	// the client is not online, the recorder is busy or the file cannot be created.
	virtual const char *RaceRecordStart(const char *pName) = 0;
	// Stops the recording that RaceRecordStart began, and no other. True when it ran up to this call and its file was
	// written completely.
	virtual bool RaceRecordStop() = 0;
	// Any demo: manual, automatic or of a race.
	virtual bool DemoIsRecording() const = 0;

	// Records to "ghosts/<map>_<player>_<crc>_tmp.gho". True when this call started a recording.
	virtual bool GhostRecorder_Start(const char *pSkinName, int UseCustomColor, int ColorBody, int ColorFeet) = 0;
	// True when a recording was running and its file was written completely.
	virtual bool GhostRecorder_Stop(float Time) = 0;
	virtual bool GhostIsRecording() const = 0;
	virtual void GhostRecorder_AddInfo(const IGhostRecorder::CGhostCharacter *pPlayer) = 0;
	// The file of the ghost recording that was started last, or "". The player may have changed names since.
	virtual const char *GhostRecorder_Filename() const = 0;
};
