// A small game server on the loopback interface, to test the client against and to race on alone. It speaks the whole
// protocol and runs the shared physics, but has no weapon rules: pickups and flags are only shown.
//
// Nothing happens except in Poll(), which catches up with time_get(), so it runs under a fake clock as well as in real
// time. Put a CLossyRelay in front of it for a bad line.
#pragma once

#include "engine/shared/network_server.h"
#include "game/tables/net_obj_handler.h"
#include "peers/served_map.h"
#include "peers/snapshot_sender.h"
#include "peers/stand_in_player.h"

class CStandInServer
{
public:
	static constexpr int EVERYONE = -1;
	static constexpr const char *RESTART_OPTION = "Restart"; // the one thing to vote on, besides players

	// All but the port may be changed while the server runs.
	struct COptions
	{
		int m_Port = 0; // any free one
		std::string m_Name = "Vellorium stand-in";
		std::string m_GameType = "Race"; // the race is on if it contains "race"
		std::string m_NetVersion = "0.6 626fce9a778df4d4";
		std::string m_Password = "";
		std::string m_RconPassword = ""; // without one, nobody can log in
		std::string m_Motd = "";
		int m_GameFlags = 0;
		int m_SnapshotInterval = 1; // in ticks
	};

	explicit CStandInServer(IStorage *pStorage) : m_pStorage(pStorage) {}
	~CStandInServer();

	// The file is named as for the storage: "maps/race1.map". Clients look only in "maps", so a map from any other
	// folder has to be downloaded. False when the map can't be played or the port is taken.
	bool Start(const std::string &MapFilename);
	// Takes all clients along.
	bool ChangeMap(const std::string &MapFilename);
	void Poll();
	// Sleeps until there is something to poll for.
	void Wait() const;

	NETADDR Address() const;
	std::string AddressText() const;
	int Tick() const { return m_Tick; }
	const CServedMap &Map() const { return *m_pMap; }

	// Null until that client has entered the game.
	CStandInPlayer *Player(int ClientID);
	// Takes the highest free client id.
	CStandInPlayer &AddScriptedPlayer(const std::string &Name, CStandInPlayer::FScript Script = {});
	void Kill(CStandInPlayer &Player);
	void SetTeam(CStandInPlayer &Player, int Team);
	void Kick(int ClientID, const std::string &Reason);
	void SetTuning(const CTuningParams &Tuning);

	// Part of every snapshot, in place of any item of the server's own with the same type and id.
	CItemSet &ExtraItems() { return m_ExtraItems; }
	// Part of the next snapshot only.
	template<class T>
	void AddEvent(const T &Event)
	{
		m_Events.Set(m_Events.Size(), Event);
	}

	template<class T>
	void SendMessage(int ClientID, const T &Message)
	{
		CPacker Packer = BeginGameMessage(T::TYPE);
		Message.Pack(&Packer);
		Send(ClientID, Packer);
	}
	// Any bytes at all. EVERYONE means those who are in the game.
	void Send(int ClientID, const CPacker &Message, int Flags = NETSENDFLAG_VITAL | NETSENDFLAG_FLUSH);
	void Say(const std::string &Text);

	// How often clients have sent a message, such as Sys_Input or NETMSGTYPE_CL_KILL.
	int NumSystemMessages(int Type) const { return m_aaNumReceived[true][Type]; }
	int NumGameMessages(int Type) const { return m_aaNumReceived[false][Type]; }
	// The players' lines as "name: text", and the server's own.
	const std::vector<std::string> &Chat() const { return m_Chat; }
	const std::vector<std::string> &RconCommands() const { return m_RconCommands; }

	COptions m_Options;

private:
	static constexpr int NUM_MESSAGE_IDS = 32;

	enum class EStage
	{
		CONNECTED,
		LOADING,
		READY,
		INTRODUCED,
		IN_GAME,
	};

	struct CConnection
	{
		EStage m_Stage = EStage::CONNECTED;
		bool m_RconAuthed = false;
		CStandInPlayer m_Entrant; // becomes the player on entering the game
		std::map<int, CNetObj_PlayerInput> m_Inputs; // by the tick they are meant for
		int m_NewestInputTick = 0;
		CSnapshotSender m_Snapshots;
	};

	struct CVote
	{
		std::string m_Command;
		int m_EndTick;
		std::map<int, bool> m_Ballots; // by client id
	};

	// stand_in_server.cpp
	int64_t TickTime(int Tick) const { return m_StartTime + TickToTime(Tick); }
	bool IsInGame(int ClientID) const;
	std::vector<CStandInPlayer *> Players();
	void RunTick();
	void TakeInput(CStandInPlayer &Player);
	void Spawn(CStandInPlayer &Player);
	void Despawn(CStandInPlayer &Player);
	void RemovePlayer(int ClientID);

	// stand_in_connections.cpp
	bool Listen();
	void OnChunk(const CNetChunk &Chunk);
	void OnConnless(const CNetChunk &Chunk);
	void OnSystemMessage(int ClientID, int Type, CUnpacker &Unpacker);
	void OnInfo(int ClientID, CUnpacker &Unpacker);
	void SendMapChange(int ClientID);
	void SendMapChunk(int ClientID, int Chunk);
	void OnInput(int ClientID, CUnpacker &Unpacker);

	// stand_in_messages.cpp
	void OnGameMessage(int ClientID, int Type, CUnpacker &Unpacker);
	void OnStartInfo(int ClientID, const CNetMsg_Cl_StartInfo &Info);
	void OnEnterGame(int ClientID);
	void OnSay(const CStandInPlayer &Speaker, const CNetMsg_Cl_Say &Message);
	void SendTuning(int ClientID);

	// stand_in_snapshots.cpp
	void SendSnapshots();
	CItemSet WorldItems() const;
	void AddViewOf(const CStandInPlayer &Viewer, CItemSet &Items);

	// stand_in_race.cpp
	bool IsRace() const;
	void CrossTiles(CStandInPlayer &Player, vec2 From);
	void CrossRaceTile(CStandInPlayer &Player, int Index);
	void TickRace(CStandInPlayer &Player);
	void ReportRaceTime(CStandInPlayer &Player);
	void Finish(CStandInPlayer &Player);
	void SendBestTimes(int ClientID);

	// stand_in_admin.cpp
	void OnRconAuth(int ClientID, CUnpacker &Unpacker);
	void OnRconCommand(int ClientID, const std::string &Line);
	void SendRconLine(int ClientID, const char *pLine);
	bool Execute(const std::string &Line);
	void OnCallVote(const CNetMsg_Cl_CallVote &Call);
	void OnBallot(int ClientID, int Choice);
	void CountVotes();
	void EndVote(bool Passed);

	IStorage *m_pStorage;
	std::unique_ptr<CServedMap> m_pMap;
	std::unique_ptr<CNetServer> m_pNet;
	CNetObjHandler m_NetObjHandler;
	int64_t m_StartTime = 0;
	int m_Tick = 0;
	int m_LastSnapshotTick = 0;

	std::unique_ptr<CConnection> m_apConnections[MAX_CLIENTS];
	std::optional<CStandInPlayer> m_aPlayers[MAX_CLIENTS];
	std::vector<int> m_Departed; // players to be removed in the next poll
	CWorldCore m_World;
	CItemSet m_ExtraItems;
	CItemSet m_Events;
	int m_RecordTime = 0; // in ticks
	std::optional<CVote> m_Vote;

	int m_aaNumReceived[2][NUM_MESSAGE_IDS] = {};
	std::vector<std::string> m_Chat;
	std::vector<std::string> m_RconCommands;
};
