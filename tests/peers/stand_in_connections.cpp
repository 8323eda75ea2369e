// The stand-in's side of the engine's protocol: the handshake, the map download, inputs and the server info.
#include "peers/stand_in_server.h"

#include "base/mem.h"
#include "peers/loopback.h"

#include <bit>

namespace
{
constexpr int MAP_CHUNK_SIZE = 896;
// In units of time_get().
constexpr int64_t MILLISECOND = time_freq() / 1000;

// Inputs for later than this are a client's mistake, and would pile up.
constexpr int MAX_TICKS_AHEAD = 10 * SERVER_TICK_SPEED;
} // namespace

bool CStandInServer::Listen()
{
	CNetBase::Init();
	// Kept local until the port is open, so a failure leaves m_pNet as it was.
	auto pNet = std::make_unique<CNetServer>();
	if(!pNet->Open(LoopbackAddress(m_Options.m_Port), MAX_CLIENTS, MAX_CLIENTS, 0))
		return false;

	// The callbacks get the server through pUser instead of a capture, so it must stay at this
	// address while the network is open.
	const auto OnNewClient = [](int ClientID, void *pUser) {
		static_cast<CStandInServer *>(pUser)->m_apConnections[ClientID] = std::make_unique<CConnection>();
	};
	const auto OnDroppedClient = [](int ClientID, const char *, void *pUser) {
		auto *pThis = static_cast<CStandInServer *>(pUser);
		// Any failed send drops its client, so the player has to outlast whatever is being done with it.
		if(pThis->IsInGame(ClientID))
			pThis->m_Departed.push_back(ClientID);
		// The connection goes at once, unlike the player. Code that sends must not rely on a
		// reference to it afterwards.
		pThis->m_apConnections[ClientID].reset();
	};
	pNet->SetCallbacks(OnNewClient, OnDroppedClient, this);
	m_pNet = std::move(pNet);
	return true;
}

CStandInServer::~CStandInServer()
{
	// Covers players with a connection and those without, as Kick handles both.
	for(int i = 0; i < MAX_CLIENTS; i++)
		Kick(i, "Server shutdown");
}

void CStandInServer::Wait() const
{
	// A tick that is overdue gives no wait, and a clock that jumps gives at most one tick.
	const int64_t TimeLeft = std::clamp<int64_t>(TickTime(m_Tick + 1) - time_get(), 0, TickToTime(1));
	// Rounds up: with 0.4 ms left, rounding down would wait 0 ms and keep the caller's loop
	// spinning until the tick.
	net_socket_read_wait(m_pNet->Socket(), (TimeLeft + MILLISECOND - 1) / MILLISECOND);
}

NETADDR CStandInServer::Address() const
{
	return BoundAddress(m_pNet->Socket());
}

std::string CStandInServer::AddressText() const
{
	// The qualifier picks the free function; without it the member would find itself.
	return ::AddressText(Address());
}

void CStandInServer::Kick(int ClientID, const std::string &Reason)
{
	// Dropping a connection reaches the callback above, which queues the player for removal. A
	// player without one is removed directly.
	if(m_apConnections[ClientID])
		m_pNet->Drop(ClientID, Reason.c_str());
	else
		RemovePlayer(ClientID);
}

void CStandInServer::Send(int ClientID, const CPacker &Message, int Flags)
{
	for(int i = 0; i < MAX_CLIENTS; i++)
	{
		// A broadcast reaches only those in the game, while a single receiver just needs a
		// connection, as during the handshake. The check is made for each slot right before its
		// send, since an earlier one may have dropped a client.
		if(ClientID == EVERYONE ? IsInGame(i) : i == ClientID && m_apConnections[i])
		{
			CNetChunk Chunk = {
				.m_ClientID = i, .m_Flags = Flags, .m_DataSize = Message.Size(), .m_pData = Message.Data()};
			m_pNet->Send(&Chunk);
		}
	}
}

void CStandInServer::OnChunk(const CNetChunk &Chunk)
{
	// Has to come first, because the id of such a chunk is no index into the connections.
	if(Chunk.m_ClientID == CNetChunk::CONNLESS_CLIENT_ID)
	{
		OnConnless(Chunk);
		return;
	}

	CUnpacker Unpacker;
	Unpacker.Reset(Chunk.m_pData, Chunk.m_DataSize);
	const int Head = Unpacker.GetInt();
	const bool System = IsSystemMessage(Head);
	const int Type = MessageID(Head);
	// Type and client are used as indices from here on, so both are checked before the count.
	if(Unpacker.Error() || Type < 0 || Type >= NUM_MESSAGE_IDS || !m_apConnections[Chunk.m_ClientID])
		return;

	// Counts a message even if it comes at the wrong stage and is then ignored.
	m_aaNumReceived[System][Type]++;
	if(System)
		OnSystemMessage(Chunk.m_ClientID, Type, Unpacker);
	else
		OnGameMessage(Chunk.m_ClientID, Type, Unpacker);
}

void CStandInServer::OnConnless(const CNetChunk &Chunk)
{
	constexpr int MAGIC_SIZE = SERVERBROWSE_GETINFO.size();
	// A request is the magic and a single token byte, nothing more.
	if(Chunk.m_DataSize != MAGIC_SIZE + 1 || mem_comp(Chunk.m_pData, SERVERBROWSE_GETINFO.data(), MAGIC_SIZE) != 0)
		return;

	std::string Info(SERVERBROWSE_INFO.begin(), SERVERBROWSE_INFO.end());
	// Every field ends in a zero byte and numbers are decimal text, so 16 takes three bytes.
	const auto AddText = [&Info](const std::string &Text) { Info += Text + '\0'; };
	const auto AddNumber = [&AddText](int Number) { AddText(std::to_string(Number)); };
	const auto IsPlaying = [](const CStandInPlayer *pPlayer) { return pPlayer->m_Team != TEAM_SPECTATORS; };
	const std::vector<CStandInPlayer *> Present = Players();

	// Sent back so that the client can match the answer to its request. Read as unsigned, or 200
	// would go out as -56.
	AddNumber(static_cast<const unsigned char *>(Chunk.m_pData)[MAGIC_SIZE]); // the token
	AddText(m_Options.m_NetVersion);
	AddText(m_Options.m_Name);
	AddText(m_pMap->m_Name);
	AddText(m_Options.m_GameType);
	AddNumber(m_Options.m_Password.empty() ? 0 : SERVER_FLAG_PASSWORD);
	// The order is fixed: players and their limit, then everyone present and their limit, then
	// five fields for each of them.
	AddNumber(std::ranges::count_if(Present, IsPlaying));
	AddNumber(MAX_CLIENTS);
	AddNumber(Present.size());
	AddNumber(MAX_CLIENTS);
	for(const CStandInPlayer *pPlayer : Present)
	{
		AddText(pPlayer->m_Name);
		AddText(pPlayer->m_Clan);
		AddNumber(pPlayer->m_Country);
		AddNumber(pPlayer->m_Score);
		AddNumber(IsPlaying(pPlayer));
	}
	CNetBase::SendPacketConnless(m_pNet->Socket(), &Chunk.m_Address, Info.data(), Info.size());
}

void CStandInServer::OnSystemMessage(int ClientID, int Type, CUnpacker &Unpacker)
{
	// Refers into the connection, which SendMapChange replaces and a failed send destroys, so it
	// must not be touched after either.
	EStage &Stage = m_apConnections[ClientID]->m_Stage;
	if(Type == Sys_Ping)
		Send(ClientID, BeginSystemMessage(Sys_PingReply), NETSENDFLAG_FLUSH);
	else if(Type == Sys_Info && Stage == EStage::CONNECTED)
		OnInfo(ClientID, Unpacker);
	else if(Type == Sys_RequestMapData && Stage == EStage::LOADING)
		SendMapChunk(ClientID, Unpacker.GetInt());
	else if(Type == Sys_Ready && Stage == EStage::LOADING)
	{
		// Set before the send for that reason. Only a client that was loading gets here; at any
		// other stage the message is ignored.
		Stage = EStage::READY;
		Send(ClientID, BeginSystemMessage(Sys_ConReady));
	}
	// The bare engine has no start info to send.
	else if(Type == Sys_EnterGame && (Stage == EStage::READY || Stage == EStage::INTRODUCED))
		OnEnterGame(ClientID);
	else if(Type == Sys_Input && Stage == EStage::IN_GAME)
		OnInput(ClientID, Unpacker);
	else if(Type == Sys_RconAuth)
		OnRconAuth(ClientID, Unpacker);
	else if(Type == Sys_RconCmd)
		OnRconCommand(ClientID, Unpacker.GetString());
}

void CStandInServer::OnInfo(int ClientID, CUnpacker &Unpacker)
{
	const std::string Version = Unpacker.GetString();
	const std::string Password = Unpacker.GetString();
	if(Version != m_Options.m_NetVersion)
		Kick(ClientID, "This server runs version " + m_Options.m_NetVersion);
	else if(!m_Options.m_Password.empty() && Password != m_Options.m_Password)
		Kick(ClientID, "Wrong password");
	else if(m_aPlayers[ClientID])
		Kick(ClientID, "This server is full");
	else
		SendMapChange(ClientID);
}

void CStandInServer::SendMapChange(int ClientID)
{
	// A fresh connection forgets the inputs and acknowledged snapshots of the previous map. Only
	// the remote console login is carried over.
	auto pConnection = std::make_unique<CConnection>();
	pConnection->m_Stage = EStage::LOADING;
	pConnection->m_RconAuthed = m_apConnections[ClientID]->m_RconAuthed;
	m_apConnections[ClientID] = std::move(pConnection);

	CPacker Message = BeginSystemMessage(Sys_MapChange);
	Message.AddString(m_pMap->m_Name.c_str(), 0);
	Message.AddInt(m_pMap->m_File.Crc());
	Message.AddInt(m_pMap->m_Bytes.size());
	Send(ClientID, Message);
}

void CStandInServer::SendMapChunk(int ClientID, int Chunk)
{
	// Computed in 64 bits, as the client picks the number and the product could overflow an int. A
	// map of 2000 bytes has chunks 0 to 2 with 896, 896 and 208 bytes; chunk 3 and negative ones
	// get no answer.
	const int64_t Offset = static_cast<int64_t>(Chunk) * MAP_CHUNK_SIZE;
	const int64_t Left = std::ssize(m_pMap->m_Bytes) - Offset;
	if(Offset < 0 || Left <= 0)
		return;

	const int Size = std::min<int64_t>(Left, MAP_CHUNK_SIZE);
	CPacker Message = BeginSystemMessage(Sys_MapData);
	// True only for the last chunk, which takes all that is left.
	Message.AddInt(Size == Left);
	Message.AddInt(m_pMap->m_File.Crc());
	Message.AddInt(Chunk);
	Message.AddInt(Size);
	Message.AddRaw(&m_pMap->m_Bytes[Offset], Size);
	Send(ClientID, Message);
}

void CStandInServer::OnInput(int ClientID, CUnpacker &Unpacker)
{
	const int AckedTick = Unpacker.GetInt();
	const int InputTick = Unpacker.GetInt();
	int aWords[sizeof(CNetObj_PlayerInput) / sizeof(int)] = {};
	// The client gives the size in bytes. Missing words stay zero, surplus ones are not read, and
	// a negative size reads none.
	const int NumWords = std::min<int>(Unpacker.GetInt() / static_cast<int>(sizeof(int)), std::size(aWords));
	for(int i = 0; i < NumWords; i++)
		aWords[i] = Unpacker.GetInt();
	// One check covers all the reads above, before anything is stored.
	if(Unpacker.Error() || InputTick < 0 || InputTick > m_Tick + MAX_TICKS_AHEAD)
		return;

	// One that was overtaken on the way is still good while its tick has not come.
	CConnection &Connection = *m_apConnections[ClientID];
	// At tick 100 with 105 as the newest, a late input for 103 is stored and one for 99 is not.
	const bool Overtaken = InputTick < Connection.m_NewestInputTick;
	if(!Overtaken || InputTick > m_Tick)
		Connection.m_Inputs[InputTick] = std::bit_cast<CNetObj_PlayerInput>(aWords);
	// An overtaken input must not take the acknowledged tick back, and gets no timing reply.
	if(Overtaken)
		return;

	Connection.m_NewestInputTick = InputTick;
	Connection.m_Snapshots.Acknowledge(AckedTick);
	// The first acknowledgements can be -1, and a tick still to come can't have been seen; neither
	// gives a latency.
	if(AckedTick > 0 && AckedTick <= m_Tick)
		Player(ClientID)->m_Latency = TickToTime(m_LastSnapshotTick - AckedTick) / MILLISECOND;

	CPacker Timing = BeginSystemMessage(Sys_InputTiming);
	Timing.AddInt(InputTick);
	// Positive if the input came ahead of its tick, negative if it came too late.
	Timing.AddInt((TickTime(InputTick) - time_get()) / MILLISECOND);
	Send(ClientID, Timing, NETSENDFLAG_FLUSH);
}
