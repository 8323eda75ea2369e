/*
 * Opens and ends the connection to a server, and sends and receives its messages. Connect starts
 * the transport, and PumpNetwork notices when it is up, moves on to loading and sends the info.
 * Incoming chunks from the server go by their header either to OnSystemMessage or to the game
 * side. Outgoing messages pass through SendMsgEx, which marks, records and sends them.
 * DisconnectWithReason is the common way out and puts the session's state back for the next one.
 */
#include "engine/client/client.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/mem.h"
#include "base/str.h"
#include "engine/game_client.h"
#include "engine/message.h"
#include "engine/shared/config.h"

static constexpr float MARGIN_GRAPH_RANGE_MS = 150.0f;

// The most characters that the texts of the system messages may have.
static constexpr int MAX_INFO_TEXT_LENGTH = 128;
static constexpr int MAX_RCON_LOGIN_LENGTH = 32;
static constexpr int MAX_RCON_LINE_LENGTH = 256;

void CClient::Connect(const char *pAddress)
{
	// Ends a running session or demo. It also clears m_ServerAddress and the time of the info
	// request, so both must be set after it.
	Disconnect();
	str_copy(m_aServerAddress, pAddress);
	m_pConsole->Printf(IConsole::LEVEL_STANDARD, "client", "connecting to '%s'", m_aServerAddress);
	m_ServerInfoRequestTime = 0;

	if(net_host_lookup(m_aServerAddress, &m_ServerAddress, NET_TYPE_ALL) != 0)
	{
		m_pConsole->Printf(IConsole::LEVEL_STANDARD, "client",
			"could not find the address of %s, connecting to localhost", m_aServerAddress);
		net_host_lookup("localhost", &m_ServerAddress, NET_TYPE_ALL);
	}
	// Port 0 means that none was given. The check follows the fallback and so serves localhost
	// too.
	if(m_ServerAddress.m_Port == 0)
		m_ServerAddress.m_Port = SERVER_DEFAULT_PORT;

	m_NetClient.Connect(&m_ServerAddress);
	SetState(STATE_CONNECTING);

	m_InputtimeMarginGraph.Init(-MARGIN_GRAPH_RANGE_MS, MARGIN_GRAPH_RANGE_MS);
	m_GametimeMarginGraph.Init(-MARGIN_GRAPH_RANGE_MS, MARGIN_GRAPH_RANGE_MS);
}

void CClient::DisconnectWithReason(const char *pReason)
{
	m_pConsole->Printf(IConsole::LEVEL_STANDARD, "client", "disconnecting. reason='%s'", pReason ? pReason : "unknown");

	m_DemoPlayer.Stop();
	DemoRecorder_Stop();
	m_RconAuthed = false;
	m_NetClient.Disconnect(pReason);
	// The game side hears that the client is offline before the map is unloaded, so it can let go
	// of the map while that is still there.
	SetState(STATE_OFFLINE);
	UnloadMap();

	m_CurrentServerInfo = {};
	m_ServerInfoRequestTime = NO_REQUEST_DUE;
	m_ServerAddress = {};
}

// From Connect until the connection ends.
bool CClient::IsInSession() const
{
	return m_State == STATE_CONNECTING || m_State == STATE_LOADING || m_State == STATE_ONLINE;
}

void CClient::PumpNetwork()
{
	m_NetClient.Update();

	// The transport has ended the session by itself. With the state set first, the SetState inside
	// Disconnect finds no change, and the game side is told just once.
	if(IsInSession() && m_NetClient.State() == CNetClient::STATE_OFFLINE)
	{
		SetState(STATE_OFFLINE);
		Disconnect();
		m_pConsole->Printf(IConsole::LEVEL_STANDARD, "client", "offline error='%s'", m_NetClient.ErrorString());
	}
	else if(m_State == STATE_CONNECTING && m_NetClient.State() == CNetClient::STATE_ONLINE)
	{
		m_pConsole->Print(IConsole::LEVEL_STANDARD, "client", "connected, sending info");
		SetState(STATE_LOADING);
		SendInfo();
	}

	CNetChunk Packet;
	// Emptied in every state, since chunks from outside a connection arrive here too. A chunk may
	// end the session halfway through, and ProcessServerPacket then ignores the server's remaining
	// ones.
	while(m_NetClient.Recv(&Packet))
	{
		if(Packet.m_ClientID == CNetChunk::CONNLESS_CLIENT_ID)
			ProcessConnlessPacket(&Packet);
		else
			ProcessServerPacket(&Packet);
	}
}

int CClient::SendMsgEx(const CMsgPacker *pMsg, int Flags, bool System)
{
	// A demo has no server to talk to.
	if(m_State == STATE_OFFLINE || m_NetClient.State() == CNetClient::STATE_OFFLINE)
		return 0;
	// The info message carries two texts behind its id. A lone byte means that they are missing,
	// which is a mistake in the program.
	if(System && pMsg->Size() == 1 && pMsg->Data()[0] == Sys_Info)
		dbg_break();

	// Every id is below 32, so it still packs into one byte when the system bit is put below it.
	unsigned char aData[CPacker::BUFFER_SIZE];
	mem_copy(aData, pMsg->Data(), pMsg->Size());
	// The highest id, 31, becomes 31 * 2 + 1 = 63 as a system message. The message must hold at
	// least its id, as the first byte is read without a check.
	aData[0] = static_cast<unsigned char>(MessageHead(pMsg->Data()[0], System));

	// Recording comes before the check for MSGFLAG_NOSEND, so a message with both flags goes into
	// the demo alone. Without a connection neither happens, because of the return at the top.
	if(Flags & MSGFLAG_RECORD)
		m_DemoRecorder.RecordMessage(aData, pMsg->Size());
	if(Flags & MSGFLAG_NOSEND)
		return 0;

	CNetChunk Chunk;
	Chunk.m_Flags = (Flags & MSGFLAG_VITAL ? NETSENDFLAG_VITAL : 0) | (Flags & MSGFLAG_FLUSH ? NETSENDFLAG_FLUSH : 0);
	Chunk.m_DataSize = pMsg->Size();
	Chunk.m_pData = aData;
	m_NetClient.Send(&Chunk);
	return 0;
}

void CClient::SendEmptyMsg(int MsgID, int Flags)
{
	const CMsgPacker Msg(MsgID);
	SendMsgEx(&Msg, Flags, true);
}

void CClient::SendInfo()
{
	CMsgPacker Msg(Sys_Info);
	Msg.AddString(m_pGameClient->NetVersion(), MAX_INFO_TEXT_LENGTH);
	Msg.AddString(g_Config.m_Password, MAX_INFO_TEXT_LENGTH);
	SendMsgEx(&Msg, MSGFLAG_VITAL | MSGFLAG_FLUSH, true);
}

void CClient::SendReady()
{
	SendEmptyMsg(Sys_Ready, MSGFLAG_VITAL | MSGFLAG_FLUSH);
}

void CClient::SendEnterGame()
{
	SendEmptyMsg(Sys_EnterGame, MSGFLAG_VITAL | MSGFLAG_FLUSH);
}

void CClient::SendPing()
{
	// Not vital, so a lost ping simply gets no answer. One start time is kept, so a late reply to
	// an earlier ping is measured from the latest one.
	SendEmptyMsg(Sys_Ping, 0);
	m_PingStartTime = time_get();
}

void CClient::RconAuth(const char *pName, const char *pPassword)
{
	// The flag is set by the server's answer and cleared on disconnecting, so a further login
	// within the session sends nothing.
	if(RconAuthed())
		return;
	CMsgPacker Msg(Sys_RconAuth);
	Msg.AddString(pName, MAX_RCON_LOGIN_LENGTH);
	Msg.AddString(pPassword, MAX_RCON_LOGIN_LENGTH);
	SendMsgEx(&Msg, MSGFLAG_VITAL, true);
}

void CClient::Rcon(const char *pLine)
{
	CMsgPacker Msg(Sys_RconCmd);
	Msg.AddString(pLine, MAX_RCON_LINE_LENGTH);
	SendMsgEx(&Msg, MSGFLAG_VITAL, true);
}

void CClient::EnterGame()
{
	// The map must have been set up for this load, so a call that comes too early does nothing.
	if(!IsInSession() || m_MapStage != MAP_SET_UP)
		return;

	// A client that is already in answers and plays on. Going back to loading would make the game side let go of the
	// map, which it can't set up a second time.
	SendEnterGame();
	if(m_State != STATE_ONLINE)
		OnEnterGame();
}

void CClient::OnEnterGame()
{
	// Inputs, snapshots and tick counters are reset together because they refer to the same ticks.
	// Keeping one of them would mix an earlier game's ticks with those of the new one.
	m_Inputs.Clear();
	ForgetSnapshots();
	m_PredTick = 0;
	m_CurGameTick = 0;
	m_PrevGameTick = 0;
}

void CClient::ProcessServerPacket(const CNetChunk *pPacket)
{
	// The transport still hands out the rest of a datagram after one of its chunks has ended the connection.
	if(!IsInSession())
		return;

	CUnpacker Unpacker;
	Unpacker.Reset(pPacket->m_pData, pPacket->m_DataSize);
	const int Header = Unpacker.GetInt();
	if(Unpacker.Error())
		return;

	if(IsSystemMessage(Header))
		OnSystemMessage(MessageID(Header), &Unpacker);
	else
	{
		// The whole chunk is recorded, header included, so that playback can tell which message it
		// is. System messages take the other branch and are not recorded here.
		m_DemoRecorder.RecordMessage(pPacket->m_pData, pPacket->m_DataSize);
		m_pGameClient->OnMessage(MessageID(Header), &Unpacker);
	}
}

void CClient::OnSystemMessage(int MsgID, CUnpacker *pUnpacker)
{
	switch(MsgID)
	{
	case Sys_MapChange: return OnMapChange(pUnpacker);
	case Sys_MapData: return OnMapData(pUnpacker);
	case Sys_ConReady: return OnConReady();
	// The three kinds share a handler, which gets the id to tell them apart.
	case Sys_Snap:
	case Sys_SnapEmpty:
	case Sys_SnapSingle: return OnSnapshotMessage(MsgID, pUnpacker);
	case Sys_InputTiming: return OnInputTiming(pUnpacker);
	case Sys_RconAuthStatus: return OnRconAuthStatus(pUnpacker);
	case Sys_RconLine: return OnRconLine(pUnpacker);
	case Sys_Ping: return SendEmptyMsg(Sys_PingReply, 0);
	case Sys_PingReply: return OnPingReply();
	default: return;
	}
}

void CClient::OnPingReply()
{
	// Multiplying by 1000.0 first makes this a floating-point division, which keeps the fraction:
	// 1500 ticks at a million per second give 1.50.
	const double Milliseconds = (time_get() - m_PingStartTime) * 1000.0 / time_freq();
	m_pConsole->Printf(IConsole::LEVEL_STANDARD, "client/network", "latency %.2f", Milliseconds);
}

void CClient::OnRconAuthStatus(CUnpacker *pUnpacker)
{
	const int Authed = pUnpacker->GetInt();
	// A message that is cut short leaves the login as it was, while a valid zero ends it.
	if(!pUnpacker->Error())
		m_RconAuthed = Authed != 0;
}

void CClient::OnRconLine(CUnpacker *pUnpacker)
{
	const char *pLine = pUnpacker->GetString();
	// The error shows only after the read, so it is checked before the game side gets the line.
	if(!pUnpacker->Error())
		m_pGameClient->OnRconLine(pLine);
}
