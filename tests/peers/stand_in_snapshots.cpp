// The stand-in's world as each client is shown it.
#include "peers/stand_in_server.h"

#include "game/packed_text.h"

namespace
{
CNetObj_ClientInfo ClientInfoOf(const CStandInPlayer &Player)
{
	CNetObj_ClientInfo Info = {.m_Country = Player.m_Country,
		.m_UseCustomColor = Player.m_UseCustomColor,
		.m_ColorBody = Player.m_ColorBody,
		.m_ColorFeet = Player.m_ColorFeet};
	PackText(Info.m_aName, Player.m_Name.c_str());
	PackText(Info.m_aClan, Player.m_Clan.c_str());
	PackText(Info.m_aSkin, Player.m_Skin.c_str());
	return Info;
}

// Its tick stays 0, which says that it is up to date.
CNetObj_Character CharacterOf(const CStandInPlayer &Player)
{
	CNetObj_Character Character;
	// Covers what the physics knows; the lines below add what only the player holds.
	Player.m_Core.Write(&Character);
	Character.m_PlayerFlags = Player.m_Core.m_Input.m_PlayerFlags;
	Character.m_Health = Player.m_Health;
	Character.m_Armor = Player.m_Armor;
	Character.m_AmmoCount = Player.m_Ammo;
	Character.m_Weapon = Player.m_Weapon;
	Character.m_Emote = Player.m_Emote;
	Character.m_AttackTick = Player.m_AttackTick;
	return Character;
}
} // namespace

void CStandInServer::SendSnapshots()
{
	m_LastSnapshotTick = m_Tick;
	for(int i = 0; i < MAX_CLIENTS; i++)
	{
		if(!IsInGame(i))
			continue;
		// Built anew for each client, since the views differ.
		CItemSet Items = WorldItems();
		AddViewOf(*Player(i), Items);
		Items.SetAll(m_Events);
		// Comes last because a later item replaces one of the same type and id; set earlier, a
		// test's items would lose to the server's.
		Items.SetAll(m_ExtraItems);
		// Not vital, so a lost part is not sent again; a later snapshot takes its place.
		for(const CPacker &Part : m_apConnections[i]->m_Snapshots.Encode(m_Tick, Items))
			Send(i, Part, NETSENDFLAG_FLUSH);
	}
	// Only after the loop, so that each client in the game gets them. Events of several ticks
	// gather here when the interval is longer than one, and AddEvent numbers them from 0 again
	// afterwards.
	m_Events.Clear();
}

CItemSet CStandInServer::WorldItems() const
{
	CItemSet Items;
	Items.Set(0, CNetObj_GameInfo{.m_GameFlags = m_Options.m_GameFlags});
	if(m_Options.m_GameFlags & GAMEFLAG_TEAMS)
		Items.Set(0, CNetObj_GameData{.m_FlagCarrierRed = FLAG_AT_STAND, .m_FlagCarrierBlue = FLAG_AT_STAND});
	// The index can serve as id, even 0 again, because ids only need to differ within a type.
	for(size_t i = 0; i < m_pMap->m_Pickups.size(); i++)
		Items.Set(i, m_pMap->m_Pickups[i]);
	for(const auto &[Team, Flag] : m_pMap->m_Flags)
		Items.Set(Team, Flag);
	return Items;
}

void CStandInServer::AddViewOf(const CStandInPlayer &Viewer, CItemSet &Items)
{
	const bool Spectating = Viewer.m_Team == TEAM_SPECTATORS;
	for(const CStandInPlayer *pPlayer : Players())
	{
		const int ID = pPlayer->m_ClientID;
		// Compares addresses, so Viewer must be the player in its slot and not a copy.
		const bool Local = pPlayer == &Viewer;
		Items.Set(ID, ClientInfoOf(*pPlayer));
		Items.Set(ID, CNetObj_PlayerInfo{Local, ID, pPlayer->m_Team, pPlayer->m_Score, pPlayer->m_Latency});
		// Hiding others only leaves out their characters; their names and scores are still sent.
		// It has no effect on spectators.
		if(pPlayer->m_Alive && (Local || Spectating || Viewer.m_ShowOthers))
			Items.Set(ID, CharacterOf(*pPlayer));
	}
	if(!Spectating)
		return;

	// In free view a client sends the place it looks at as its target.
	CNetObj_SpectatorInfo View = {SPECTATE_FREE_VIEW, Viewer.m_Core.m_Input.m_TargetX, Viewer.m_Core.m_Input.m_TargetY};
	// An id without a player keeps the free view. A dead player is followed at the place where its
	// core was left.
	if(const CStandInPlayer *pFollowed = Player(Viewer.m_SpectatorID))
		View = {Viewer.m_SpectatorID, round_to_int(pFollowed->m_Core.m_Pos.x), round_to_int(pFollowed->m_Core.m_Pos.y)};
	Items.Set(Viewer.m_ClientID, View);
}
