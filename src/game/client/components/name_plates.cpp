/*
 * Walks the client slots each frame and draws a plate for the active characters that are not the
 * local player's. The colour comes from the team, and the alpha from the distance to the aim
 * unless plates are set to show always. Both parts meet in one colour, which DrawNamePlate applies
 * to the text and its outline.
 */
#include "game/client/components/name_plates.h"

#include "base/color.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"
#include "game/client/components/controls.h"

static void SetPlateColor(ITextRender *pTextRender, const vec4 &Color)
{
	pTextRender->TextOutlineColor(0.0f, 0.0f, 0.0f, Color.a / 2);
	pTextRender->TextColor(Color.r, Color.g, Color.b, Color.a);
}

void DrawNamePlate(ITextRender *pTextRender, const char *pName, vec2 CharacterPos, const vec4 &Color)
{
	constexpr float SMALLEST_SIZE = 18.0f;
	constexpr float SIZE_RANGE = 20.0f;
	constexpr float LIFT = 38.0f;
	// The setting is a percentage: 50 gives 18 + 20 * 0.5 = 28 units.
	const float Size = SMALLEST_SIZE + SIZE_RANGE * static_cast<float>(g_Config.m_ClNameplatesSize) / 100.0f;
	const float Width = pTextRender->TextWidth(nullptr, Size, pName, -1);

	SetPlateColor(pTextRender, Color);
	// Half the measured width centres the name. A larger text also starts higher, at size 28 by 28
	// + 38 = 66 units.
	pTextRender->Text(nullptr, CharacterPos.x - Width / 2, CharacterPos.y - Size - LIFT, Size, pName, -1);
	pTextRender->ResetColors();
}

float NamePlateAlpha(vec2 CharacterPos, vec2 TargetPos, float Opacity)
{
	constexpr float REACH = 200.0f;
	constexpr float STEEPNESS = 16.0f;
	// The sixteenth power makes the edge steep: with an Opacity of 1, the alpha is still about
	// 0.56 at 190 units. Opacity is the upper bound of the clamp, so it must not be negative.
	return std::clamp(Opacity - std::pow(distance(TargetPos, CharacterPos) / REACH, STEEPNESS), 0.0f, Opacity);
}

vec3 CNamePlates::TextColor(int Team) const
{
	constexpr vec3 TEAM_COLORS[NUM_TEAMS] = {{1.0f, 0.5f, 0.5f}, {0.7f, 0.7f, 1.0f}};
	// IsPlayingTeam guards the index, since the table holds entries for NUM_TEAMS teams only.
	if(g_Config.m_ClNameplatesTeamcolors && Snap().IsTeamGame() && IsPlayingTeam(Team))
		return TEAM_COLORS[Team];
	return {1.0f, 1.0f, 1.0f};
}

void CNamePlates::RenderNameplate(vec2 Pos, const CNetObj_PlayerInfo &Info) const
{
	const float Alpha =
		g_Config.m_ClNameplatesAlways ? 1.0f : NamePlateAlpha(Pos, m_pClient->m_pControls->m_TargetPos, 1.0f);
	const vec4 Color = with_alpha(TextColor(Info.m_Team), Alpha);
	DrawNamePlate(TextRender(), m_pClient->m_aClients[Info.m_ClientID].m_aName, Pos, Color);

	if(g_Config.m_Debug)
	{
		constexpr float ID_LIFT = 90.0f;
		constexpr float ID_SIZE = 28.0f;
		char aId[16];
		str_format(aId, sizeof(aId), "%d", Info.m_ClientID);
		// DrawNamePlate has reset the colours, so they are set again for the number.
		SetPlateColor(TextRender(), Color);
		TextRender()->Text(nullptr, Pos.x, Pos.y - ID_LIFT, ID_SIZE, aId, -1);
		TextRender()->ResetColors();
	}
}

void CNamePlates::OnRender()
{
	if(!g_Config.m_ClNameplates)
		return;
	for(int Id = 0; Id < MAX_CLIENTS; Id++)
	{
		const CNetObj_PlayerInfo *pInfo = Snap().m_paPlayerInfos[Id];
		if(Snap().m_aCharacters[Id].m_Active && pInfo && !pInfo->m_Local)
			RenderNameplate(Snap().m_aCharacters[Id].m_Position, *pInfo);
	}
}
