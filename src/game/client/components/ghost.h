// Ghosts: earlier runs of a race that go along with the player's own, as translucent characters. Every run is
// recorded from the start line on, and the best one on each map is kept in the "ghosts" folder.
#pragma once

#include "base/tl/array.h"
#include "engine/ghost.h"
#include "game/client/component.h"
#include "game/client/race_run.h"

class CGhostReader;

class CGhost : public CComponent
{
public:
	static constexpr int OWN_ID = -1; // of the player's best run; the ghost list gives out the others

	void OnConsoleInit() override;
	void OnReset() override;
	void OnRender() override;
	void OnMapLoad() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;
	virtual void OnShutdown() { OnReset(); }

	// Both take a name inside "ghosts", and fail unless the file is a ghost of the current map.
	bool GetInfo(const char *pFilename, IGhostRecorder::CGhostHeader *pHeader) const;
	bool Load(const char *pFilename, int Id);
	void Unload(int Id);

private:
	using CGhostCharacter = IGhostRecorder::CGhostCharacter;

	struct CGhostItem
	{
		int m_ID = OWN_ID;
		CNetObj_ClientInfo m_Info;
		array<CGhostCharacter> m_Path; // a sample for each tick since the start
	};

	// ghost.cpp
	static void ConGPlay(IConsole::IResult *pResult, void *pUserData);
	static CGhostCharacter GetGhostCharacter(const CNetObj_Character &Character);
	bool IsEnabled() const;
	bool IsAtStart() const;
	void ForgetDeath();
	void StartRun();
	void FinishRun();
	void StartRecord();
	bool StopRecord(float Time);
	void RecordNewTicks();
	void AddInfos(const CGhostCharacter &Sample);
	void Save(bool FileIsComplete);
	bool GetHeader(const char *pFilename, CGhostReader *pReader) const;

	// ghost_render.cpp
	void StartRender();
	void RenderGhosts();
	void RenderGhostHook(const CGhostCharacter &Prev, const CGhostCharacter &Player, vec2 Pos) const;
	void RenderGhost(
		const CGhostCharacter &Prev, const CGhostCharacter &Player, vec2 Pos, const CNetObj_ClientInfo &Info) const;
	void RenderGhostWeapon(const CGhostCharacter &Player, const CAnimState &Pose, vec2 Pos, float Angle) const;
	void RenderGhostNamePlate(vec2 Pos, const CNetObj_ClientInfo &Info) const;

	array<CGhostItem> m_aGhosts;
	bool m_Rendering = false;
	int m_StartRenderTick = -1;

	ERaceState m_RaceState = RACE_IDLE;
	std::optional<vec2> m_LastPos; // the local character's, in the last frame
	// The news of a death comes before the snapshot without the character, which may still stand on the start line.
	std::optional<int> m_DeathTick;
	CGhostItem m_CurGhost; // the run in progress
	int m_LastSampleTick = 0;
	std::optional<float> m_BestTime; // in seconds
	bool m_NewRecord = false;
};
