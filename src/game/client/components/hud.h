// The head-up display: health, ammunition, timers, the leading scores, warnings, the running vote and the weapon
// cursor; in a race also the race timer, checkpoint differences and best times. Its screen is 300 units high.
#pragma once

#include "game/client/component.h"
#include "game/client/race_run.h"

#include <array>

class CHud : public CComponent
{
public:
	void OnReset() override;
	void OnRender() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;

private:
	static constexpr float HEIGHT = 300.0f;
	static constexpr float MARGIN = 5.0f; // between the screen's edge and what stands at it
	static constexpr float CORNER_RADIUS = 5.0f;
	static constexpr int NUM_SPEED_SAMPLES = 16;

	// One of the two lines of the score display.
	struct CScoreLine
	{
		const CNetObj_PlayerInfo *m_pPlayer = nullptr;
		int m_Rank = 0;
		char m_aScore[16] = "";
	};
	using CScoreLines = std::array<CScoreLine, 2>;

	// hud.cpp
	void RenderBox(const CUIRect &Rect, const vec4 &Color, int Corners) const;
	void RenderPlayerStatus();
	void RenderHealthAndAmmo(const CNetObj_Character &Character) const;
	void RenderIcons(const SPRITE &Sprite, int First, int End, float y) const;
	void RenderSpectatorHud() const;
	void RenderGameTimer() const;
	void RenderSuddenDeath() const;
	void RenderWarmupTimer() const;
	void RenderFps();
	void RenderConnectionWarning() const;
	void RenderTeambalanceWarning() const;
	void RenderVoting() const;
	void RenderVoteKeys(const CUIRect &Rect) const;
	void RenderCursor() const;

	// hud_score.cpp
	CScoreLines Leaders() const;
	void PutLocalPlayerSecond(CScoreLines &aLines) const;
	float ScoreWidth(const CScoreLines &aLines, const char *pNarrowest) const;
	void RenderScoreHud() const;
	void RenderTeamScores() const;
	void RenderFlagState(int Team, int Carrier, float Right, float y) const;
	void RenderPlayerScores() const;
	void RenderScoreBox(const char *pScore, float Width, float Lead, float y, const vec4 &Color) const;
	void RenderScoreBix(int ClientID, float Right, float y) const;
	float UpdateSpeed();
	void RenderSpeedmeter();

	// hud_race.cpp
	void RenderTime();
	void RenderCheckpointDiff() const;
	void CountHundredths();
	void RenderRecord() const;

	float m_Width = 0.0f;
	float m_AverageFPS = 1.0f;

	ERaceState m_RaceState = RACE_IDLE;
	int m_RaceTime = 0; // whole seconds, as the server last reported them
	int m_RaceHundredths = 0; // counted here since that report
	int m_LastChangeTick = 0;
	float m_CheckpointDiff = 0.0f; // this and the other times are in seconds
	int m_CheckpointTick = 0;
	float m_ServerRecord = 0.0f;
	float m_FinishTime = 0.0f;

	vec2 m_OldPos;
	float m_aSmoothTable[NUM_SPEED_SAMPLES] = {}; // the speed in each of the last frames
	int m_SmoothIndex = 0;
	float m_Speed = 0.0f; // their mean, in world units per second
};
