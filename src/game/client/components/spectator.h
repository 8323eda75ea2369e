// The spectator's choice of whom to follow: the free view and the players in two columns, and commands that step
// through them. Online the server is asked; in a demo the view changes locally.
#pragma once

#include "game/client/components/selector.h"

class CSpectator : public CSelector
{
public:
	void OnConsoleInit() override;
	void OnReset() override;
	void OnRelease() override { OnReset(); }

	// A client id or SPECTATE_FREE_VIEW.
	void Spectate(int SpectatorID);

private:
	static constexpr int NO_SELECTION = -2;

	static void ConSpectate(IConsole::IResult *pResult, void *pUserData);
	static void ConSpectateNext(IConsole::IResult *pResult, void *pUserData);
	static void ConSpectatePrevious(IConsole::IResult *pResult, void *pUserData);

	bool MayOpen() const override;
	void RenderOpen() override;
	void ApplyChoice() override;

	bool IsPlaying(int ClientID) const;
	// Direction is 1 or -1.
	void SpectateNeighbour(int Direction);

	// Corners are relative to the centre of the screen, like the pointer.
	void BeginEntry(int SpectatorID, vec2 Center, vec2 Corner);
	void RenderPlayer(int ClientID, vec2 Center, vec2 Corner);
	void RenderBox(vec2 Corner, vec2 Size, const vec4 &Color) const;

	int m_SelectedSpectatorID = NO_SELECTION;
};
