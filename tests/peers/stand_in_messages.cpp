// What the stand-in does with the game messages of its clients.
#include "peers/stand_in_server.h"

namespace
{
// The sender id of the server's own chat lines; it lies outside the client slots, which count from
// 0.
constexpr int SERVER_ID = -1;
constexpr size_t MAX_CHAT_LENGTH = 512;

// Names are cut to what a snapshot carries, or clients would not recognise theirs in a finish line.
template<class TInfo>
void ApplyInfo(CStandInPlayer &Player, const TInfo &Info)
{
	Player.m_Name = std::string(Info.m_pName).substr(0, MAX_NAME_LENGTH - 1);
	Player.m_Clan = std::string(Info.m_pClan).substr(0, MAX_CLAN_LENGTH - 1);
	Player.m_Country = Info.m_Country;
	Player.m_Skin = Info.m_pSkin;
	Player.m_UseCustomColor = Info.m_UseCustomColor;
	Player.m_ColorBody = Info.m_ColorBody;
	Player.m_ColorFeet = Info.m_ColorFeet;
}

// The cast is unchecked, so T has to be the struct that belongs to the Type the message was
// unpacked with.
template<class T>
const T &As(const void *pMessage)
{
	return *static_cast<const T *>(pMessage);
}
} // namespace

void CStandInServer::OnGameMessage(int ClientID, int Type, CUnpacker &Unpacker)
{
	const void *pMessage = m_NetObjHandler.SecureUnpackMsg(Type, &Unpacker);
	// Only taken at READY. OnStartInfo moves the stage on to INTRODUCED, so a repeated one is
	// ignored, and the check below still ends this call.
	if(pMessage && Type == NETMSGTYPE_CL_STARTINFO && m_apConnections[ClientID]->m_Stage == EStage::READY)
		OnStartInfo(ClientID, As<CNetMsg_Cl_StartInfo>(pMessage));
	if(!pMessage || !IsInGame(ClientID))
		return;

	// Relies on each client at IN_GAME having a player, which is why OnEnterGame sets both
	// together.
	CStandInPlayer &Sender = *Player(ClientID);
	switch(Type)
	{
	case NETMSGTYPE_CL_SAY: OnSay(Sender, As<CNetMsg_Cl_Say>(pMessage)); break;
	case NETMSGTYPE_CL_SETTEAM: SetTeam(Sender, As<CNetMsg_Cl_SetTeam>(pMessage).m_Team); break;
	case NETMSGTYPE_CL_SETSPECTATORMODE:
		// Stored as it comes, since AddViewOf looks the id up for each snapshot and keeps the free
		// view if no player has it.
		Sender.m_SpectatorID = As<CNetMsg_Cl_SetSpectatorMode>(pMessage).m_SpectatorID;
		break;
	case NETMSGTYPE_CL_CHANGEINFO: ApplyInfo(Sender, As<CNetMsg_Cl_ChangeInfo>(pMessage)); break;
	case NETMSGTYPE_CL_KILL: Kill(Sender); break;
	case NETMSGTYPE_CL_EMOTICON:
		Sender.m_Emoticon = As<CNetMsg_Cl_Emoticon>(pMessage).m_Emoticon;
		SendMessage(EVERYONE, CNetMsg_Sv_Emoticon{ClientID, *Sender.m_Emoticon});
		break;
	case NETMSGTYPE_CL_VOTE: OnBallot(ClientID, As<CNetMsg_Cl_Vote>(pMessage).m_Vote); break;
	case NETMSGTYPE_CL_CALLVOTE: OnCallVote(As<CNetMsg_Cl_CallVote>(pMessage)); break;
	case NETMSGTYPE_CL_ISRACE: SendBestTimes(ClientID); break;
	case NETMSGTYPE_CL_RACESHOWOTHERS: Sender.m_ShowOthers = As<CNetMsg_Cl_RaceShowOthers>(pMessage).m_Active; break;
	}
}

void CStandInServer::OnStartInfo(int ClientID, const CNetMsg_Cl_StartInfo &Info)
{
	// The data waits in the connection until OnEnterGame copies it, so the newcomer takes no part
	// in ticks or snapshots before that.
	ApplyInfo(m_apConnections[ClientID]->m_Entrant, Info);
	m_apConnections[ClientID]->m_Stage = EStage::INTRODUCED;

	if(!m_Options.m_Motd.empty())
		SendMessage(ClientID, CNetMsg_Sv_Motd{m_Options.m_Motd.c_str()});
	SendMessage(ClientID, CNetMsg_Sv_VoteClearOptions{});
	SendMessage(ClientID, CNetMsg_Sv_VoteOptionListAdd{1, {RESTART_OPTION}});
	SendTuning(ClientID);
	// Goes last, so that the settings above are sent before the client is told that it may enter.
	SendMessage(ClientID, CNetMsg_Sv_ReadyToEnter{});
}

void CStandInServer::OnEnterGame(int ClientID)
{
	m_apConnections[ClientID]->m_Stage = EStage::IN_GAME;
	m_aPlayers[ClientID] = m_apConnections[ClientID]->m_Entrant;
	// The copied id is the entrant's, which starts as 0; left like that, clients would share one
	// slot in m_World and in the snapshots.
	m_aPlayers[ClientID]->m_ClientID = ClientID;
}

void CStandInServer::OnSay(const CStandInPlayer &Speaker, const CNetMsg_Cl_Say &Message)
{
	const std::string Text = std::string(Message.m_pMessage).substr(0, MAX_CHAT_LENGTH);
	// Team lines are logged too, with nothing to tell them from public ones.
	m_Chat.push_back(Speaker.m_Name + ": " + Text);
	for(int i = 0; i < MAX_CLIENTS; i++)
	{
		// A team line also goes back to its speaker. Scripted players have no connection, so they
		// are skipped.
		if(IsInGame(i) && (!Message.m_Team || Player(i)->m_Team == Speaker.m_Team))
			SendMessage(i, CNetMsg_Sv_Chat{Message.m_Team, Speaker.m_ClientID, Text.c_str()});
	}
}

void CStandInServer::Say(const std::string &Text)
{
	m_Chat.push_back(Text);
	SendMessage(EVERYONE, CNetMsg_Sv_Chat{.m_ClientID = SERVER_ID, .m_pMessage = Text.c_str()});
}

void CStandInServer::SetTuning(const CTuningParams &Tuning)
{
	// The physics changes first, then the clients hear of it. Those who have yet to introduce
	// themselves get the values in OnStartInfo.
	m_World.m_Tuning = Tuning;
	SendTuning(EVERYONE);
}

void CStandInServer::SendTuning(int ClientID)
{
	CNetMsg_Sv_TuneParams Message;
	std::ranges::copy(m_World.m_Tuning.m_aStored, Message.m_aValues);
	SendMessage(ClientID, Message);
}
