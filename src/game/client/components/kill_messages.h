// The feed of the last few kills in the top right corner: the killer, the weapon and the victim. Race servers have
// none.
#pragma once

#include "game/client/component.h"

class CKillMessages : public CComponent
{
public:
	void OnReset() override;
	void OnRender() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;

private:
	static constexpr int MAX_KILLMSGS = 5;
	static constexpr int LONG_AGO = -100000; // a tick

	// Both players as they were at the time: either may have left, or changed sides, while the row is still shown.
	struct CKillMsg
	{
		int m_Weapon = -1; // negative for none

		int m_VictimID = 0;
		int m_VictimTeam = TEAM_RED;
		char m_aVictimName[64] = "";
		CBixRenderInfo m_VictimRenderInfo;

		int m_KillerID = 0;
		int m_KillerTeam = TEAM_RED;
		char m_aKillerName[64] = "";
		CBixRenderInfo m_KillerRenderInfo;

		int m_ModeSpecial = 0; // KILLFLAG_ bits
		int m_Tick = LONG_AGO;
	};

	// A row is laid out from the right. The first two return where the next part goes.
	float RenderVictim(const CKillMsg &Kill, float x, float y);
	float RenderWeapon(int Weapon, float x, float y);
	void RenderKiller(const CKillMsg &Kill, float x, float y);
	void RenderCarriedFlag(int CarrierTeam, int SpriteFlags, float x, float y);

	CKillMsg m_aKillmsgs[MAX_KILLMSGS]; // a ring
	int m_KillmsgCurrent = 0; // the newest
};
