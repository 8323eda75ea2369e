// Records each run of a race as a demo, from the spawn to a second after the finish, and keeps the fastest one of
// each map in the "demos" folder. There is only one demo recorder: a run that finds it busy goes unrecorded.
#pragma once

#include "engine/storage.h"
#include "game/client/component.h"
#include "game/client/race_run.h"

class CRaceDemo : public CComponent
{
public:
	void OnReset() override;
	void OnRender() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;
	virtual void OnShutdown() { OnReset(); }

private:
	bool IsRacing() const;
	void StartRun();
	void FinishRun();
	void CheckDemo();
	void SaveDemo(const char *pBeaten);

	ERaceState m_RaceState = RACE_IDLE;
	int m_NoStartTick = 0; // up to this tick no other run starts
	int m_StopTick = 0; // up to this tick a finished run is recorded
	float m_FinishTime = 0.0f; // in seconds
	bool m_HadCharacter = false; // in the last frame
	char m_aTemporaryName[IStorage::MAX_PATH_LENGTH] = ""; // empty while idle
};
