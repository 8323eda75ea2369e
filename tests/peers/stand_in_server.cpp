#include "peers/stand_in_server.h"

#include "base/log.h"

namespace
{
// Long enough for clients to notice that the character was gone, which is what starts their race demo.
constexpr int RESPAWN_TICKS = SERVER_TICK_SPEED / 2;
constexpr int NO_WEAPON = -1;

template<class T>
T EventAt(vec2 Pos)
{
	T Event;
	Event.m_X = round_to_int(Pos.x);
	Event.m_Y = round_to_int(Pos.y);
	return Event;
}
} // namespace

bool CStandInServer::Start(const std::string &MapFilename)
{
	// The moment of tick 0, from which TickTime() counts.
	m_StartTime = time_get();
	return ChangeMap(MapFilename) && Listen();
}

bool CStandInServer::ChangeMap(const std::string &MapFilename)
{
	std::unique_ptr<CServedMap> pMap = CServedMap::Load(m_pStorage, MapFilename);
	if(!pMap)
		return false;

	// Replaced only after a successful load, so a failure leaves the running game as it was.
	// Living cores were set up with the old map's collision, so no tick may run before the loop
	// below has removed them.
	m_pMap = std::move(pMap);
	m_RecordTime = 0;
	m_Vote.reset();
	for(int i = 0; i < MAX_CLIENTS; i++)
	{
		// Scripted players go as well, and references from AddScriptedPlayer end here.
		RemovePlayer(i);
		if(m_apConnections[i] && m_apConnections[i]->m_Stage != EStage::CONNECTED)
			SendMapChange(i);
	}
	return true;
}

void CStandInServer::Poll()
{
	for(CNetChunk Chunk; m_pNet->Recv(&Chunk);)
		OnChunk(Chunk);
	m_pNet->Update();
	for(int ClientID : std::exchange(m_Departed, {}))
		RemovePlayer(ClientID);

	const int64_t Now = time_get();
	while(TickTime(m_Tick + 1) <= Now)
		RunTick();
	// However many ticks were caught up, one round is sent. With an interval of 2 and the last
	// round at tick 100, a poll that reaches 105 sends once, and the next is due at 107.
	if(m_Tick >= m_LastSnapshotTick + m_Options.m_SnapshotInterval)
		SendSnapshots();
}

void CStandInServer::RunTick()
{
	m_Tick++;
	for(CStandInPlayer *pPlayer : Players())
	{
		if(!pPlayer->m_Alive && pPlayer->m_Team != TEAM_SPECTATORS && m_Tick >= pPlayer->m_SpawnTick)
			Spawn(*pPlayer);
		TakeInput(*pPlayer);
	}

	// Chosen once for both loops. A character killed by CrossTiles still gets its TickRace, which
	// then finds neither a run nor a return tick.
	std::vector<CStandInPlayer *> Living = Players();
	std::erase_if(Living, [](const CStandInPlayer *pPlayer) { return !pPlayer->m_Alive; });
	// All tick before any moves, so none reacts to a place that another has only reached in this
	// tick.
	for(CStandInPlayer *pPlayer : Living)
		pPlayer->m_Core.Tick(true);
	for(CStandInPlayer *pPlayer : Living)
	{
		const vec2 From = pPlayer->m_Core.m_Pos;
		pPlayer->m_Core.Move();
		pPlayer->m_Core.Quantize();
		CrossTiles(*pPlayer, From);
		TickRace(*pPlayer);
	}

	if(m_Vote && m_Tick >= m_Vote->m_EndTick)
		EndVote(false);
}

// An input holds from its tick until the next one's. One that came late takes effect at once.
void CStandInServer::TakeInput(CStandInPlayer &Player)
{
	CNetObj_PlayerInput &Input = Player.m_Core.m_Input;
	if(Player.m_Script)
		Player.m_Script(Player, m_Tick);
	if(IsInGame(Player.m_ClientID))
	{
		auto &Inputs = m_apConnections[Player.m_ClientID]->m_Inputs;
		// At tick 100, with inputs for 98, 99 and 103 waiting, the first two are taken out, 99's
		// stays in force and 103's is kept for later. This comes after the script, so a client's
		// due input wins.
		for(; !Inputs.empty() && Inputs.begin()->first <= m_Tick; Inputs.erase(Inputs.begin()))
			Input = Inputs.begin()->second;
	}
	// Counted from 1, so 1 selects weapon 0, while 0 or a number out of range leaves the weapon
	// alone.
	if(Input.m_WantedWeapon > 0 && Input.m_WantedWeapon <= NUM_WEAPONS)
		Player.m_Weapon = Input.m_WantedWeapon - 1;
}

bool CStandInServer::IsInGame(int ClientID) const
{
	return m_apConnections[ClientID] && m_apConnections[ClientID]->m_Stage == EStage::IN_GAME;
}

CStandInPlayer *CStandInServer::Player(int ClientID)
{
	// The range check lets callers pass ids that come from clients, such as m_SpectatorID.
	return ClientID >= 0 && ClientID < MAX_CLIENTS && m_aPlayers[ClientID] ? &*m_aPlayers[ClientID] : nullptr;
}

std::vector<CStandInPlayer *> CStandInServer::Players()
{
	std::vector<CStandInPlayer *> Present;
	for(std::optional<CStandInPlayer> &Player : m_aPlayers)
	{
		if(Player)
			Present.push_back(&*Player);
	}
	return Present;
}

CStandInPlayer &CStandInServer::AddScriptedPlayer(const std::string &Name, CStandInPlayer::FScript Script)
{
	int ClientID = MAX_CLIENTS - 1;
	// A connection without a player also blocks its slot, as its client may still be loading.
	while(ClientID >= 0 && (m_aPlayers[ClientID] || m_apConnections[ClientID]))
		ClientID--;
	dbg_assert(ClientID >= 0, "the stand-in is full");

	CStandInPlayer &Player = m_aPlayers[ClientID].emplace();
	Player.m_ClientID = ClientID;
	Player.m_Name = Name;
	Player.m_Script = std::move(Script);
	Spawn(Player);
	return Player;
}

void CStandInServer::RemovePlayer(int ClientID)
{
	// Cleared before the player is destroyed, or m_World would keep a pointer to a dead core. An
	// empty slot is no problem.
	m_World.m_apCharacters[ClientID] = nullptr;
	m_aPlayers[ClientID].reset();
}

void CStandInServer::Spawn(CStandInPlayer &Player)
{
	Player.m_Alive = true;
	Player.m_Core.Init(&m_World, &m_pMap->m_Collision);
	Player.m_Core.Reset();
	Player.m_Core.m_Pos = m_pMap->SpawnPoint(Player.m_ClientID, Player.m_Team);
	// The world keeps this address, so a living player must stay in its slot and not be moved.
	m_World.m_apCharacters[Player.m_ClientID] = &Player.m_Core;
	AddEvent(EventAt<CNetObj_Spawn>(Player.m_Core.m_Pos));
}

void CStandInServer::Despawn(CStandInPlayer &Player)
{
	Player.m_Alive = false;
	Player.m_SpawnTick = m_Tick + RESPAWN_TICKS;
	Player.m_Run.reset();
	Player.m_ReturnTick.reset();
	m_World.m_apCharacters[Player.m_ClientID] = nullptr;
}

void CStandInServer::Kill(CStandInPlayer &Player)
{
	// Otherwise a kill message sent while dead would push the spawn tick back each time.
	if(!Player.m_Alive)
		return;
	Despawn(Player);
	SendMessage(EVERYONE, CNetMsg_Sv_KillMsg{Player.m_ClientID, Player.m_ClientID, NO_WEAPON});

	// Despawn leaves the core's position alone, so the events still appear where the character
	// died.
	auto Death = EventAt<CNetObj_Death>(Player.m_Core.m_Pos);
	Death.m_ClientID = Player.m_ClientID;
	AddEvent(Death);
	auto Sound = EventAt<CNetObj_SoundWorld>(Player.m_Core.m_Pos);
	Sound.m_SoundID = SOUND_PLAYER_DIE;
	AddEvent(Sound);
}

void CStandInServer::SetTeam(CStandInPlayer &Player, int Team)
{
	if(Team == Player.m_Team)
		return;
	// Killed under the old team. The new one then decides in RunTick whether and where the player
	// spawns again.
	Kill(Player);
	Player.m_Team = Team;
	Player.m_SpectatorID = SPECTATE_FREE_VIEW;
}
