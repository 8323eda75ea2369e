/*
 * Loads the samples at the start, either at once or as a job, and then plays them through the
 * mixer's channels. While the job runs, m_WaitForSoundJob makes Play return early; OnRender clears
 * it once the job is done. OnRender also moves the listener and takes the next announcement from
 * the queue when its time has come.
 */
#include "game/client/components/sounds.h"

#include "base/clock.h"
#include "engine/engine.h"
#include "engine/shared/config.h"
#include "engine/sound.h"
#include "game/client/components/camera.h"
#include "game/client/components/menus.h"
#include "game/tables/content.h"

static constexpr int64_t QUEUE_INTERVAL = time_freq() * 3 / 10;
static constexpr float WORLD_VOLUME = 0.9f;

namespace
{
struct CLoadRequest
{
	CGameClient *m_pGameClient;
	bool m_Render; // the loading screen; only the main thread may
};
} // namespace

// Static, because the job still reads it after OnInit has returned.
static CLoadRequest g_UserData;

static int LoadSoundsThread(void *pUser)
{
	const auto *pRequest = static_cast<const CLoadRequest *>(pUser);
	for(SOUNDSET &Set : g_pData->m_aSounds)
	{
		for(SOUND &Take : Set.m_Sounds)
			Take.m_Id = pRequest->m_pGameClient->m_pSound->LoadWV(Take.m_pFilename);
		if(pRequest->m_Render)
			pRequest->m_pGameClient->m_pMenus->RenderLoading();
	}
	return 0;
}

void CSounds::OnInit()
{
	for(const int Channel : {CHN_GUI, CHN_MUSIC, CHN_GLOBAL})
		Sound()->SetChannel(Channel, 1.0f, 0.0f);
	Sound()->SetChannel(CHN_WORLD, WORLD_VOLUME, 1.0f);
	Sound()->SetListenerPos(0.0f, 0.0f);
	ClearQueue();

	// A copy of the setting, so that changing it later does not affect a load under way.
	m_WaitForSoundJob = g_Config.m_ClThreadsoundloading;
	g_UserData = {m_pClient, !m_WaitForSoundJob};
	if(m_WaitForSoundJob)
		m_pClient->m_pEngine->AddJob(&m_SoundJob, LoadSoundsThread, &g_UserData);
	else
		LoadSoundsThread(&g_UserData);
}

void CSounds::OnReset()
{
	Sound()->StopAll();
	ClearQueue();
}

void CSounds::OnRender()
{
	if(m_WaitForSoundJob && m_SoundJob.IsDone())
		m_WaitForSoundJob = false;
	Sound()->SetListenerPos(m_pClient->m_pCamera->m_Center.x, m_pClient->m_pCamera->m_Center.y);
	if(m_QueuePos > 0 && time_get() >= m_QueueWaitTime)
		PlayNextInQueue();
}

void CSounds::PlayNextInQueue()
{
	Play(CHN_GLOBAL, m_aQueue[0], 1.0f, {});
	m_QueueWaitTime = time_get() + QUEUE_INTERVAL;
	std::shift_left(m_aQueue, m_aQueue + m_QueuePos, 1);
	m_QueuePos--;
}

void CSounds::Enqueue(int SetId)
{
	// Nothing would empty the queue while the editor is shown.
	if(!g_Config.m_ClEditor && m_QueuePos < QUEUE_SIZE)
		m_aQueue[m_QueuePos++] = SetId;
}

void CSounds::ClearQueue()
{
	// The wait time is set to now, so the next announcement need not wait out an interval.
	m_QueuePos = 0;
	m_QueueWaitTime = time_get();
}

void CSounds::Play(int Chn, int SetId, float, vec2 Pos)
{
	if(m_WaitForSoundJob || SetId < 0 || SetId >= NUM_SOUNDS)
		return;
	SOUNDSET &Set = g_pData->m_aSounds[SetId];
	const auto NumTakes = static_cast<int>(Set.m_Sounds.size());
	// The modulo needs a set with at least one take. With a single take the loop is skipped, as it
	// could never find a different one.
	int Take = random_int() % NumTakes;
	while(NumTakes > 1 && Take == Set.m_Last)
		Take = random_int() % NumTakes;
	Set.m_Last = Take;
	Sound()->PlayAt(Chn, Set.m_Sounds[Take].m_Id, 0, Pos.x, Pos.y);
}

void CSounds::PlayAndRecord(int Chn, int SetId, float Vol, vec2 Pos)
{
	m_pClient->Send(CNetMsg_Sv_SoundGlobal{SetId}, MSGFLAG_RECORD | MSGFLAG_NOSEND);
	Play(Chn, SetId, Vol, Pos);
}
