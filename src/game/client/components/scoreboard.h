// The score table: one board, or one for each team, above the game's goals and the spectators. It shows while its key
// is held, while the player is dead and when the game is over. Its screen is 1200 units high.
#pragma once

#include "game/client/component.h"

#include <optional>

class CScoreboard : public CComponent
{
public:
	void OnConsoleInit() override;
	void OnReset() override { m_Active = false; }
	void OnRelease() override { m_Active = false; }
	void OnRender() override;

	bool Active() const;

private:
	struct CLayout;

	static void ConKeyScoreboard(IConsole::IResult *pResult, void *pUserData);

	// The clan that a team of two or more has in common, or null.
	const char *GetClanName(int Team) const;
	std::optional<int> HeadlineScore(int Team) const;

	void RenderPanel(const CUIRect &Rect, const vec4 &Color, float Radius, int Corners = CORNER_ALL) const;
	void RenderTeams(float Center, float BoardWidth);
	void RenderWinner(float Center) const;
	void RenderScoreboard(float x, float y, float w, int Team, const char *pTitle);
	void RenderColumnHeads(const CLayout &Layout, float y) const;
	void RenderRow(const CLayout &Layout, float y, const CNetObj_PlayerInfo &Player);
	void RenderScore(const CLayout &Layout, float y, const CNetObj_PlayerInfo &Player);
	void RenderCharacter(const CLayout &Layout, float y, const CNetObj_PlayerInfo &Player) const;
	void RenderCell(const CUIRect &Column, float y, const char *pText, int Align) const;
	void RenderGoals(float x, float y, float w) const;
	void RenderSpectators(float x, float y, float w) const;
	void RenderRecordingNotification(float x) const;

	bool m_Active = false; // the key is held
};
