/*
 * Holds what the client knows of one player and derives how to draw it. Reset fills in blank
 * defaults and Read unpacks a received record. Both settle m_SkinInfo first and then call
 * UpdateRenderInfo, which builds m_RenderInfo from it.
 */
#include "game/client/game_client.h"

#include "base/color.h"
#include "base/str.h"
#include "game/client/components/skins.h"
#include "game/packed_text.h"

static int TeamColor(int Team)
{
	switch(Team)
	{
	case TEAM_RED: return CSkins::PackColor(0, 255, 107);
	case TEAM_BLUE: return CSkins::PackColor(155, 255, 107);
	default: return CSkins::PackColor(196, 195, 78);
	}
}

void CGameClient::CClientData::Reset(const CGameClient &Game)
{
	m_aName[0] = '\0';
	m_aClan[0] = '\0';
	m_Country = -1;
	m_CountryCode = -1;
	m_SkinID = 0;
	m_Team = TEAM_RED;
	m_Emoticon = 0;
	m_EmoticonStart = -1;
	m_Active = false;
	m_ChatIgnore = false;
	m_RaceTime = 0.0f;
	m_SkinInfo.m_Texture = Game.m_pSkins->Get(0)->m_OrgTexture;
	m_SkinInfo.m_ColorBody = COLOR_WHITE;
	m_SkinInfo.m_ColorFeet = COLOR_WHITE;
	UpdateRenderInfo(Game);
}

void CGameClient::CClientData::Read(const CGameClient &Game, const CNetObj_ClientInfo &Info)
{
	UnpackText(m_aName, Info.m_aName);
	UnpackText(m_aClan, Info.m_aClan);
	m_CountryCode = Info.m_Country;
	m_Country = Game.GetCountryIndex(Info.m_Country);
	m_UseCustomColor = Info.m_UseCustomColor;
	m_ColorBody = Info.m_ColorBody;
	m_ColorFeet = Info.m_ColorFeet;

	// Special skins such as "x_ninja" are not for players to wear. An oddity: either character is enough.
	UnpackText(m_aSkinName, Info.m_aSkin);
	if(m_aSkinName[0] == 'x' || m_aSkinName[1] == '_')
		str_copy(m_aSkinName, CSkins::DEFAULT_SKIN);
	m_SkinID = Game.m_pSkins->FindOrDefault(m_aSkinName);
	m_SkinInfo = Game.m_pSkins->RenderInfo(m_SkinID, m_UseCustomColor, m_ColorBody, m_ColorFeet);
	UpdateRenderInfo(Game);
}

void CGameClient::CClientData::UpdateRenderInfo(const CGameClient &Game)
{
	// m_SkinInfo keeps the player's own look, and the team's colours go only on this copy.
	// Starting from it each time brings the own look back once the game is not a team game. Read
	// does not set m_Team, so a change of team needs another call.
	m_RenderInfo = m_SkinInfo;
	if(!Game.m_Snap.IsTeamGame())
		return;
	m_RenderInfo.m_Texture = Game.m_pSkins->Get(m_SkinID)->m_ColorTexture;
	m_RenderInfo.m_ColorBody = CSkins::GetColorV4(TeamColor(m_Team));
	m_RenderInfo.m_ColorFeet = m_RenderInfo.m_ColorBody;
}
