// The client engine: the frame loop, and everything between the transport and the game side. Its duties are spread
// over files that are named for them:
//
//   client.cpp             start-up, the frame, shut-down
//   client_connection.cpp  connecting, and the system messages
//   client_map.cpp         finding, downloading and setting up the map
//   client_snapshots.cpp   from snapshot parts to the items that the game side reads
//   client_timing.cpp      stepping through the snapshots, prediction and input
//   client_connless.cpp    server lists, server infos and the version check
//   client_demo.cpp        demo playback
//   client_recording.cpp   demos, ghosts and automatic screenshots
//   client_commands.cpp    console commands
//   client_debug.cpp       the debug overlay
#pragma once

#include "engine/client.h"
#include "engine/client/friends.h"
#include "engine/client/graph.h"
#include "engine/client/map_download.h"
#include "engine/client/sent_inputs.h"
#include "engine/client/server_browser.h"
#include "engine/client/smooth_time.h"
#include "engine/client/snapshot_assembly.h"
#include "engine/console.h"
#include "engine/engine.h"
#include "engine/shared/demo_player.h"
#include "engine/shared/demo_recorder.h"
#include "engine/shared/ghost_recorder.h"
#include "engine/shared/map_checker.h"
#include "engine/shared/network_client.h"
#include "engine/shared/snapshot.h"
#include "engine/shared/snapshot_delta.h"

#include <span>

class CUnpacker;
class IEditor;
class IEngineGraphics;
class IEngineInput;
class IEngineMap;
class IEngineMasterServer;
class IEngineSound;
class IGameClient;

class CClient : public IClient, public CDemoPlayer::IListner
{
public:
	// Wiring, in this order, once the client itself is registered.
	void RegisterInterfaces();
	void RegisterCommands();
	void InitInterfaces();

	// Start, frames until one returns false, and Shutdown. False when the start failed; nothing is shut down then.
	bool Run();
	bool Start();
	bool Frame();
	void Shutdown();

	void Connect(const char *pAddress) override;
	void Disconnect() override { DisconnectWithReason(nullptr); }
	void DisconnectWithReason(const char *pReason);
	void Quit() override;

	const char *DemoPlayer_Play(const char *pFilename, int StorageType) override;
	void DemoRecorder_Start(const char *pName, bool WithTimestamp) override;
	void DemoRecorder_HandleAutoStart() override;
	void DemoRecorder_Stop() override;
	void AutoScreenshot_Start() override;

	void ServerBrowserUpdate() override { m_ResortServerBrowser = true; }
	void EnterGame() override;

	int MapDownloadAmount() const override { return m_MapDownload.Amount(); }
	int MapDownloadTotalsize() const override { return m_MapDownload.TotalSize(); }

	const int *GetInput(int Tick) const override;
	// Sends an input for the predicted tick past the history, with the next flush. The size is in bytes.
	void DirectInput(const int *pInput, int Size);

	void RconAuth(const char *pName, const char *pPassword) override;
	bool RconAuthed() const override { return m_RconAuthed; }
	void Rcon(const char *pLine) override;

	void GetServerInfo(CServerInfo *pServerInfo) const override { *pServerInfo = m_CurrentServerInfo; }

	int SnapNumItems(int SnapID) const override;
	const void *SnapFindItem(int SnapID, int Type, int ID) const override;
	const void *SnapGetItem(int SnapID, int Index, CSnapItem *pItem) const override;
	void SnapInvalidateItem(int SnapID, int Index) override;
	void SnapSetStaticsize(int ItemType, int Size) override { m_SnapshotDelta.SetStaticsize(ItemType, Size); }

	int SendMsg(CMsgPacker *pMsg, int Flags) override { return SendMsgEx(pMsg, Flags, false); }

	const char *ErrorString() const override { return m_NetClient.ErrorString(); }
	const char *LatestVersion() const override { return m_aLatestVersion; }
	bool ConnectionProblems() const override { return m_NetClient.GotProblems(); }
	bool SoundInitFailed() const override { return m_SoundInitFailed; }
	int GetDebugFont() const override { return m_DebugFont; }

	const char *GetCurrentMap() const override { return m_aCurrentMap; }
	int GetCurrentMapCrc() const override { return static_cast<int>(m_CurrentMapCrc); }

	const char *RaceRecordStart(const char *pName) override;
	bool RaceRecordStop() override;
	bool DemoIsRecording() const override { return m_DemoRecorder.IsRecording(); }

	bool GhostRecorder_Start(const char *pSkinName, int UseCustomColor, int ColorBody, int ColorFeet) override;
	bool GhostRecorder_Stop(float Time) override;
	bool GhostIsRecording() const override { return m_GhostRecorder.IsRecording(); }
	void GhostRecorder_AddInfo(const IGhostRecorder::CGhostCharacter *pPlayer) override;
	const char *GhostRecorder_Filename() const override { return m_aGhostFilename; }

	// What the network pump does with a chunk from the server, and with one from outside the connection.
	void ProcessServerPacket(const CNetChunk *pPacket);
	void ProcessConnlessPacket(const CNetChunk *pPacket);

private:
	static constexpr int MAX_ADDRESS_SIZE = 256;
	static constexpr int64_t NO_REQUEST_DUE = -1;
	// It takes two snapshots to have something to draw between.
	static constexpr int SNAPSHOTS_TO_GO_ONLINE = 2;

	// The game side's set-up rewrites the map in place, so it must run exactly once for each load. Messages that do
	// not fit the stage are ignored.
	enum EMapStage
	{
		MAP_MISSING,
		MAP_LOADED,
		MAP_SET_UP,
	};

	enum EVersionCheck
	{
		VERSION_NOT_STARTED,
		VERSION_LOOKING_UP,
		VERSION_REQUESTED,
		VERSION_LOOKUP_FAILED,
	};

	struct CSnapshotMessage
	{
		CSnapshotPart m_Part;
		int m_DeltaTick = 0; // negative when the delta builds on nothing
		std::optional<int> m_Crc;
	};

	// client.cpp
	void SetState(int State);
	bool OpenEndpoint();
	void LoadData();
	void ConnectIfRequested();
	void HandleFocus();
	bool HandleHotKeys();
	void RunEditor();
	void RunGame();
	void Update();
	void UpdateStress();
	void Render();
	void Throttle();
	void MeasureFrame();

	// client_connection.cpp
	bool IsInSession() const;
	void PumpNetwork();
	int SendMsgEx(const CMsgPacker *pMsg, int Flags, bool System);
	void SendEmptyMsg(int MsgID, int Flags);
	void SendInfo();
	void SendReady();
	void SendEnterGame();
	void SendPing();
	void OnEnterGame();
	void OnSystemMessage(int MsgID, CUnpacker *pUnpacker);
	void OnPingReply();
	void OnRconAuthStatus(CUnpacker *pUnpacker);
	void OnRconLine(CUnpacker *pUnpacker);

	// client_map.cpp
	static const char *CheckMapName(const char *pName);
	const char *CheckMap(const char *pName, unsigned Crc, int Size) const;
	const char *CheckMapCrc(unsigned Crc, unsigned WantedCrc);
	const char *LoadMap(const char *pName, const char *pFilename, unsigned WantedCrc);
	const char *LoadMapSearch(const char *pMapName, unsigned WantedCrc);
	const char *SetUpMap();
	void UnloadMap();
	void OnMapChange(CUnpacker *pUnpacker);
	void OnMapData(CUnpacker *pUnpacker);
	void OnConReady();
	void StartMapDownload(const char *pName, unsigned Crc, int Size);
	void RequestMapChunk();
	const char *FinishMapDownload(unsigned WantedCrc);
	void ReportMapLoaded();

	// client_snapshots.cpp
	static std::optional<CSnapshotMessage> ReadSnapshotMessage(int MsgID, CUnpacker *pUnpacker);
	void OnSnapshotMessage(int MsgID, CUnpacker *pUnpacker);
	bool DecodeSnapshot(int DeltaTick, std::span<const unsigned char> Payload);
	bool CheckSnapshotCrc(const CSnapshotMessage &Message, size_t PayloadSize);
	bool StoreSnapshot(int Tick, int DeltaTick);
	void ForgetSnapshots();
	CSnapshot *ReadableSnapshot(int SnapID) const;

	// client_timing.cpp
	void OnSnapshotStored(int Tick);
	void GoOnline(int Tick);
	void UpdateOnline();
	bool AdvanceSnapshots(int64_t GameTime);
	void UpdateIntraTick(int64_t GameTime);
	bool AdvancePrediction(int64_t PredictedTime);
	void SendInput();
	void SendInputMsg(const int *pInput, int Size, int Flags);
	void OnInputTiming(CUnpacker *pUnpacker);

	// client_connless.cpp
	void VersionUpdate();
	void OnVersionServerPacket(std::span<const unsigned char> Payload);
	void OnVersion(std::span<const unsigned char> Version);
	bool IsMasterServer(const NETADDR &Addr) const;
	void OnServerList(std::span<const unsigned char> Entries);
	void OnServerInfo(const NETADDR &Sender, std::span<const unsigned char> Reply);
	void RequestServerInfoIfDue();

	// client_demo.cpp
	const char *CheckDemoMap(const CDemoHeader &Header) const;
	void HoldEmptyDemoSnapshots();
	void UpdateDemo();
	void OnDemoPlayerSnapshot(void *pData, int Size) override;
	void OnDemoPlayerMessage(void *pData, int Size) override;

	// client_recording.cpp
	bool StartDemoRecorder(const char *pFilename, bool IsRace);
	void AutoScreenshot_Cleanup();

	// client_commands.cpp
	static void Con_Quit(IConsole::IResult *pResult, void *pUserData);
	static void Con_Minimize(IConsole::IResult *pResult, void *pUserData);
	static void Con_Connect(IConsole::IResult *pResult, void *pUserData);
	static void Con_Disconnect(IConsole::IResult *pResult, void *pUserData);
	static void Con_Ping(IConsole::IResult *pResult, void *pUserData);
	static void Con_Screenshot(IConsole::IResult *pResult, void *pUserData);
	static void Con_Rcon(IConsole::IResult *pResult, void *pUserData);
	static void Con_RconAuth(IConsole::IResult *pResult, void *pUserData);
	static void Con_Play(IConsole::IResult *pResult, void *pUserData);
	static void Con_Record(IConsole::IResult *pResult, void *pUserData);
	static void Con_StopRecord(IConsole::IResult *pResult, void *pUserData);
	static void Con_AddFavorite(IConsole::IResult *pResult, void *pUserData);
	static void Con_RemoveFavorite(IConsole::IResult *pResult, void *pUserData);
	static void ConchainServerBrowserUpdate(
		IConsole::IResult *pResult, void *pUserData, IConsole::FCommandCallback pfnWrapped, void *pWrappedUserData);

	// client_debug.cpp
	void DebugRender();
	void RenderDebugSummary();
	void RenderDebugTraffic(int64_t Now);
	void RenderDebugItemRates();
	void RenderDebugGraphs();

	IEngine *m_pEngine = nullptr;
	IEditor *m_pEditor = nullptr;
	IEngineInput *m_pInput = nullptr;
	IEngineGraphics *m_pGraphics = nullptr;
	IEngineSound *m_pSound = nullptr;
	IGameClient *m_pGameClient = nullptr;
	IEngineMap *m_pMap = nullptr;
	IConsole *m_pConsole = nullptr;
	IStorage *m_pStorage = nullptr;
	IEngineMasterServer *m_pMasterServer = nullptr;

	CNetClient m_NetClient;
	CSnapshotDelta m_SnapshotDelta;
	CDemoPlayer m_DemoPlayer{&m_SnapshotDelta};
	CDemoRecorder m_DemoRecorder{&m_SnapshotDelta};
	CGhostRecorder m_GhostRecorder;
	CServerBrowser m_ServerBrowser;
	CFriends m_Friends;
	CMapChecker m_MapChecker;

	// The frame
	int64_t m_LocalStartTime = 0;
	int64_t m_FrameStartTime = 0;
	int64_t m_ReportTime = 0;
	int m_NumFrames = 0; // in the current second
	int m_RefocusFrames = 0; // 0 while the mouse is grabbed
	bool m_QuitRequested = false;
	bool m_EditorActive = false;
	bool m_SoundInitFailed = false;
	bool m_ResortServerBrowser = false;
	int64_t m_LastStressAction = 0;

	// The connection
	char m_aPendingConnect[MAX_ADDRESS_SIZE] = "";
	char m_aServerAddress[MAX_ADDRESS_SIZE] = "";
	NETADDR m_ServerAddress;
	bool m_RconAuthed = false;
	int64_t m_PingStartTime = 0;
	CServerInfo m_CurrentServerInfo;
	int64_t m_ServerInfoRequestTime = NO_REQUEST_DUE;

	// The map
	EMapStage m_MapStage = MAP_MISSING;
	char m_aCurrentMap[CMapDownload::MAX_FILENAME_SIZE] = "";
	unsigned m_CurrentMapCrc = 0;
	char m_aMapError[128] = "";
	CMapDownload m_MapDownload;

	// Snapshots
	CSnapshotAssembly m_SnapshotAssembly;
	int32_t m_aDeltaBuffer[CSnapshotDelta::MAX_SIZE / sizeof(int32_t)] = {};
	CSnapshotBuffer m_DecodedSnapshot;
	CSnapshotStorage m_SnapshotStorage;
	CSnapshotStorage::CEntry *m_apSnapshots[NUM_SNAPSHOT_TYPES] = {};
	int m_AckGameTick = -1; // -1 asks the server for a delta that builds on nothing
	int64_t m_NumReceivedSnapshots = 0;
	int m_NumCrcErrors = 0;

	// A demo's snapshots do not pass through the storage.
	struct CDemoSnapshot
	{
		CSnapshotStorage::CEntry m_Entry;
		CSnapshotBuffer m_Snap;
		CSnapshotBuffer m_AltSnap;
	};
	CDemoSnapshot m_aDemoSnapshots[NUM_SNAPSHOT_TYPES];

	// Timing
	CSmoothTime m_GameTime;
	CSmoothTime m_PredictedTime;
	CSentInputs m_Inputs;

	// Recording
	bool m_RecordingRace = false;
	char m_aGhostFilename[IStorage::MAX_PATH_LENGTH] = "";
	bool m_AutoScreenshotCleanupDue = false;

	// The version check
	EVersionCheck m_VersionCheck = VERSION_NOT_STARTED;
	CHostLookup m_VersionServer;
	char m_aLatestVersion[sizeof("255.255.255")] = "0";

	// The debug overlay
	int m_DebugFont = -1;
	CGraph m_InputtimeMarginGraph;
	CGraph m_GametimeMarginGraph;
	CGraph m_FpsGraph;
	float m_AverageFrameTime = 0.0f;
	int64_t m_TrafficSampleTime = 0;
	NETCOUNTERS m_PrevTraffic;
	NETCOUNTERS m_CurTraffic;
};
