// The game side of the client. It draws nothing itself: it hands each event of the client engine to its components in
// a fixed order, and keeps what they share: the interpreted snapshot, a record for each client, the predicted local
// character, the tuning and the map.
#pragma once

#include "engine/client.h"
#include "engine/console.h"
#include "engine/game_client.h"
#include "engine/message.h"
#include "game/character_core.h"
#include "game/client/render_tools.h"
#include "game/client/snapshot_state.h"
#include "game/client/ui.h"
#include "game/collision.h"
#include "game/layers.h"
#include "game/tables/net_obj_handler.h"

class CComponent;
class IDemoPlayer;
class IDemoRecorder;
class IEditor;
class IEngine;
class IFriends;
class IInput;
class IServerBrowser;
class ISound;
class IStorage;

class CGameClient : public IGameClient
{
public:
	using CSnapshotState = ::CSnapshotState;

	enum
	{
		SERVERMODE_PURE, // a standard game type with the standard tuning
		SERVERMODE_MOD,
		SERVERMODE_PURE_MOD, // claims a standard game type, but has changed the tuning
	};

	static constexpr vec2 NO_FLAG_POS = {-1.0f, -1.0f};

	// What is known about one client. It lasts from snapshot to snapshot.
	struct CClientData
	{
		int m_UseCustomColor = 0;
		int m_ColorBody = 0; // packed, see CSkins::GetColorV3
		int m_ColorFeet = 0;
		char m_aName[MAX_NAME_LENGTH] = "";
		char m_aClan[MAX_CLAN_LENGTH] = "";
		int m_Country = -1; // an index into the country flags
		int m_CountryCode = -1; // as the server sent it
		char m_aSkinName[64] = "";
		int m_SkinID = 0;
		int m_Team = TEAM_RED; // as the server sent it
		int m_Emoticon = 0;
		int m_EmoticonStart = -1; // a tick
		CCharacterCore m_Predicted;
		CBixRenderInfo m_SkinInfo; // as the player chose it
		CBixRenderInfo m_RenderInfo; // as it is drawn: in team colours during a team game
		bool m_Active = false;
		bool m_ChatIgnore = false;
		bool m_Friend = false;
		float m_RaceTime = 0.0f; // the best, in seconds; 0 for none

		void Reset(const CGameClient &Game);
		void Read(const CGameClient &Game, const CNetObj_ClientInfo &Info);
		void UpdateRenderInfo(const CGameClient &Game);
	};

	class CStack
	{
	public:
		void Add(CComponent *pComponent);
		std::span<CComponent *const> All() const { return {m_apComponents, m_Num}; }

	private:
		static constexpr size_t MAX_COMPONENTS = 64;
		CComponent *m_apComponents[MAX_COMPONENTS] = {};
		size_t m_Num = 0;
	};

	void OnConsoleInit() override;
	void OnRconLine(const char *pLine) override;
	void OnInit() override;
	void OnNewSnapshot() override;
	void OnEnterGame() override {}
	void OnShutdown() override;
	void OnRender() override;
	void OnStateChange(int NewState, int OldState) override;
	const char *OnConnected() override;
	void OnMessage(int MsgId, CUnpacker *pUnpacker) override;
	void OnPredict() override;
	void OnActivateEditor() override { OnRelease(); }
	int OnSnapInput(int *pData) override;
	const char *GetItemName(int Type) const override { return CNetObjHandler::GetObjName(Type); }
	int GetCountryIndex(int Code) const override;
	const char *Version() const override { return "0.6.0"; }
	const char *NetVersion() const override { return "0.6 626fce9a778df4d4"; }

	// Has every component let go of held keys and open selectors.
	virtual void OnRelease();
	virtual void OnGameOver();
	virtual void OnStartGame();
	void OnReset();

	// A message that does not fit a packet is dropped.
	template<typename TMessage>
	void Send(const TMessage &Message, int Flags = MSGFLAG_VITAL)
	{
		CMsgPacker Packer(TMessage::TYPE);
		if(Message.Pack(&Packer))
			m_pClient->SendMsg(&Packer, Flags);
	}

	void SendInfo(bool Start);
	void SendSwitchTeam(int Team);
	// The server knows whom to kill: the id is not sent.
	void SendKill(int ClientID);

	// An object of the current or the previous snapshot, or null.
	template<typename TObject>
	const TObject *FindObject(int SnapID, int Id) const
	{
		return static_cast<const TObject *>(m_pClient->SnapFindItem(SnapID, TObject::TYPE, Id));
	}

	// Calls Visit(item, data) for each item of the current snapshot. An item has the size of its type, or the type -1.
	template<typename FVisit>
	void ForEachItem(FVisit Visit) const
	{
		const int NumItems = m_pClient->SnapNumItems(IClient::SNAP_CURRENT);
		for(int Index = 0; Index < NumItems; Index++)
		{
			IClient::CSnapItem Item;
			const void *pData = m_pClient->SnapGetItem(IClient::SNAP_CURRENT, Index, &Item);
			Visit(Item, pData);
		}
	}

	bool IsDemoPlayback() const { return m_pClient->m_State == IClient::STATE_DEMOPLAYBACK; }
	bool IsServerDemo() const;
	// Online or playing a demo, so that there is a map and a snapshot.
	bool HasWorld() const { return m_pClient->m_State == IClient::STATE_ONLINE || IsDemoPlayback(); }
	// Whether the local character is drawn from the prediction rather than from the snapshots.
	bool ShowsPrediction() const;

	// How fast the world's time passes: 1, or the demo's speed, or 0 while the demo is paused.
	float PlaybackSpeed() const;
	// Seconds for things that only look alive. It is the local time, but in a demo it runs at the playback speed.
	float AnimationTime() const { return m_AnimationTime; }

	// From the beginning of that tick to the moment that is being drawn.
	float SecondsSinceTick(int Tick) const;

	// The first client of exactly that name, or -1.
	int FindClientByName(const char *pName) const;
	// Null without a local player.
	const CClientData *LocalClient() const;

	IEngine *m_pEngine = nullptr;
	IInput *m_pInput = nullptr;
	IGraphics *m_pGraphics = nullptr;
	ITextRender *m_pTextRender = nullptr;
	IClient *m_pClient = nullptr;
	ISound *m_pSound = nullptr;
	IConsole *m_pConsole = nullptr;
	IStorage *m_pStorage = nullptr;
	IDemoPlayer *m_pDemoPlayer = nullptr;
	IDemoRecorder *m_pDemoRecorder = nullptr;
	IServerBrowser *m_pServerBrowser = nullptr;
	IEditor *m_pEditor = nullptr;
	IFriends *m_pFriends = nullptr;

	CNetObjHandler m_NetObjHandler;
	CLayers m_Layers; // both empty while there is no map
	CCollision m_Collision;
	CUI m_UI;
	CRenderTools m_RenderTools;

	bool m_SuppressEvents = false; // set around a demo seek
	bool m_NewTick = false; // these two: since the last frame
	bool m_NewPredictedTick = false;
	bool m_IsRace = false;
	bool m_IsFastCap = false;
	vec2 m_aFlagPos[NUM_TEAMS] = {NO_FLAG_POS, NO_FLAG_POS}; // the flag stands, where fast-capture runs start

	CTuningParams m_Tuning;
	int m_ServerMode = SERVERMODE_PURE;
	int m_DemoSpectatorID = SPECTATE_FREE_VIEW;

	vec2 m_LocalCharacterPos; // in this frame
	CCharacterCore m_PredictedPrevChar;
	CCharacterCore m_PredictedChar;
	CSnapshotState m_Snap;
	CClientData m_aClients[MAX_CLIENTS];

	class CGameConsole *m_pGameConsole = nullptr;
	class CBinds *m_pBinds = nullptr;
	class CParticles *m_pParticles = nullptr;
	class CMenus *m_pMenus = nullptr;
	class CSkins *m_pSkins = nullptr;
	class CCountryFlags *m_pCountryFlags = nullptr;
	class CFlow *m_pFlow = nullptr;
	class CChat *m_pChat = nullptr;
	class CDamageInd *m_pDamageInd = nullptr;
	class CCamera *m_pCamera = nullptr;
	class CControls *m_pControls = nullptr;
	class CEffects *m_pEffects = nullptr;
	class CSounds *m_pSounds = nullptr;
	class CMotd *m_pMotd = nullptr;
	class CMapImages *m_pMapImages = nullptr;
	class CVoting *m_pVoting = nullptr;
	class CRaceDemo *m_pRaceDemo = nullptr;
	class CScoreboard *m_pScoreboard = nullptr;
	class CGhost *m_pGhost = nullptr;
	class CItems *m_pItems = nullptr;

private:
	// game_client_setup.cpp
	void RequestInterfaces();
	void ListComponents();
	void RegisterCommands();
	void LoadFont();
	void LoadImages();
	static void ConTeam(IConsole::IResult *pResult, void *pUserData);
	static void ConKill(IConsole::IResult *pResult, void *pUserData);
	static void ConchainSpecialInfoupdate(
		IConsole::IResult *pResult, void *pUserData, IConsole::FCommandCallback pfnWrapped, void *pWrappedUserData);

	// game_client.cpp
	void UpdateAnimationTime();
	void UpdatePositions();
	void UpdateSpectatorPosition();
	void DispatchInput();
	void FindFlagStands();
	void ForgetRace();
	bool ServerHasOurInfo() const;
	void ResendInfoIfIgnored();

	// game_client_snapshots.cpp
	void ValidateItems();
	void ProcessEvents();
	void SendStressChat();
	void ReadObject(const IClient::CSnapItem &Item, const void *pData);
	void ReadPlayerInfo(int ItemID, const CNetObj_PlayerInfo *pInfo);
	void ReadCharacter(int ClientID, const CNetObj_Character &Character);
	void ReadSpectatorInfo(int ItemID, const CNetObj_SpectatorInfo *pInfo);
	void ReadGameInfo(const CNetObj_GameInfo *pInfo);
	void FindLocalCharacter();
	void UpdateClients();
	void RankPlayers();
	void UpdateServerMode(const char *pGameType);
	void DetectRace(const char *pGameType);
	void SendShowOthers();

	// game_client_messages.cpp
	void ReadExtraProjectiles(CUnpacker *pUnpacker);
	void ReadTuning(CUnpacker *pUnpacker);
	void HandleMessage(int MsgId, const void *pRawMsg);
	void PlayGlobalSound(int SoundID);

	// game_client_prediction.cpp
	void PredictTick(CWorldCore &World, int Tick);
	void PlayPredictedSounds(const CCharacterCore &Core);
	void ReportPredictionError(const CCharacterCore &OldPrevChar, const CCharacterCore &OldChar) const;

	CStack m_All; // in drawing order
	CStack m_Input; // in order of priority

	int m_PredictedTick = 0;
	int m_LastNewPredictedTick = -1; // its sounds have been played
	int64_t m_LastSendInfo = 0; // when a change of the player's information was sent and is still to be checked
	bool m_RaceMsgSent = false;
	int m_ShowOthers = -1; // as the server knows it; -1 before anything was settled
	float m_AnimationTime = 0.0f;
	float m_LastLocalTime = 0.0f;
};
