// As much of a remote console and of voting as it takes to try the client's side of them.
#include "peers/stand_in_server.h"

#include "base/str.h"

#include <sstream>

static constexpr int VOTE_SECONDS = 25;

void CStandInServer::OnRconAuth(int ClientID, CUnpacker &Unpacker)
{
	Unpacker.GetString(); // the name
	// Without a configured password no login succeeds, not even with an empty one.
	const bool Authed = !m_Options.m_RconPassword.empty() && m_Options.m_RconPassword == Unpacker.GetString();
	// Overwrites the earlier state, so a failed attempt also logs out a client that was logged in.
	m_apConnections[ClientID]->m_RconAuthed = Authed;

	CPacker Status = BeginSystemMessage(Sys_RconAuthStatus);
	Status.AddInt(Authed);
	Send(ClientID, Status);
	SendRconLine(ClientID, Authed ? "Logged in" : "Wrong password");
}

void CStandInServer::OnRconCommand(int ClientID, const std::string &Line)
{
	if(!m_apConnections[ClientID]->m_RconAuthed)
		return;
	// Recorded before it runs, so lines that Execute refuses are in the list as well.
	m_RconCommands.push_back(Line);
	SendRconLine(ClientID, Execute(Line) ? "Done" : "Try say TEXT, kick ID, set_team ID TEAM, restart or reload");
}

void CStandInServer::SendRconLine(int ClientID, const char *pLine)
{
	CPacker Message = BeginSystemMessage(Sys_RconLine);
	Message.AddString(pLine, 0);
	Send(ClientID, Message);
}

bool CStandInServer::Execute(const std::string &Line)
{
	std::istringstream Words(Line);
	std::string Command, Text;
	int ClientID, Team;
	Words >> Command;

	// Each condition also parses the arguments. A known command with bad ones, such as "kick abc",
	// thus falls through to the last branch and returns false like an unknown command.
	if(Command == "say" && std::getline(Words >> std::ws, Text))
		Say(Text);
	else if(Command == "kick" && Words >> ClientID && Player(ClientID))
		Kick(ClientID, "Kicked");
	else if(Command == "set_team" && Words >> ClientID >> Team && Player(ClientID))
		SetTeam(*Player(ClientID), std::clamp<int>(Team, TEAM_SPECTATORS, TEAM_BLUE));
	else if(Command == "restart")
		std::ranges::for_each(Players(), [this](CStandInPlayer *pPlayer) { Kill(*pPlayer); });
	else
		return Command == "reload" && ChangeMap(m_pMap->m_Filename);
	return true;
}

// The caller casts no ballot, so that a lone client still gets to see the vote and to answer it.
void CStandInServer::OnCallVote(const CNetMsg_Cl_CallVote &Call)
{
	// One vote at a time: a call during another is dropped without an answer.
	if(m_Vote)
		return;

	const std::string Type = Call.m_pType;
	// For an option the value is text and this lookup means nothing, so only the kick and spectate
	// branches use it.
	const CStandInPlayer *pTarget = Player(str_toint(Call.m_pValue));
	std::string Description, Command;
	if(Type == "option" && str_comp(Call.m_pValue, RESTART_OPTION) == 0)
	{
		Description = RESTART_OPTION;
		Command = "restart";
	}
	else if(Type == "kick" && pTarget)
	{
		Description = "Kick " + pTarget->m_Name;
		Command = "kick " + std::to_string(pTarget->m_ClientID);
	}
	else if(Type == "spectate" && pTarget)
	{
		Description = "Make " + pTarget->m_Name + " watch";
		Command = "set_team " + std::to_string(pTarget->m_ClientID) + " -1";
	}
	else
		return;

	// Keeps the command as text, in the form that Execute takes from the remote console, along
	// with the tick of the deadline and no ballots.
	m_Vote = {Command, m_Tick + VOTE_SECONDS * SERVER_TICK_SPEED, {}};
	SendMessage(EVERYONE, CNetMsg_Sv_VoteSet{VOTE_SECONDS, Description.c_str(), Call.m_pReason});
	CountVotes();
}

void CStandInServer::OnBallot(int ClientID, int Choice)
{
	// A client's first ballot stands, because emplace does not replace it. A choice of 0 is no
	// ballot.
	if(m_Vote && Choice != 0 && m_Vote->m_Ballots.emplace(ClientID, Choice > 0).second)
		CountVotes();
}

void CStandInServer::CountVotes()
{
	CNetMsg_Sv_VoteStatus Status;
	for(int i = 0; i < MAX_CLIENTS; i++)
	{
		// Counts afresh over those who are in the game, so the ballot of someone who has left no
		// longer weighs in.
		if(!IsInGame(i))
			continue;
		Status.m_Total++;
		// Whoever has not voted yet shows up as a pass.
		if(!m_Vote->m_Ballots.contains(i))
			Status.m_Pass++;
		else if(m_Vote->m_Ballots.at(i))
			Status.m_Yes++;
		else
			Status.m_No++;
	}
	SendMessage(EVERYONE, Status);

	// Needs more than half of all players, not just of the voters. With 4 in the game, 3 yes pass
	// it and 2 no already fail it, while 2 yes leave it open.
	const bool Passed = 2 * Status.m_Yes > Status.m_Total;
	if(Passed || 2 * Status.m_No >= Status.m_Total)
		EndVote(Passed);
}

void CStandInServer::EndVote(bool Passed)
{
	// Copied because the reset destroys the vote, which has to be over before its command runs.
	const std::string Command = m_Vote->m_Command;
	m_Vote.reset();
	SendMessage(EVERYONE, CNetMsg_Sv_VoteSet{});
	Say(Passed ? "The vote passed" : "The vote failed");
	if(Passed)
		Execute(Command);
}
