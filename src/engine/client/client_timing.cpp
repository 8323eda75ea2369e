// Two clocks run in the server's time. The game clock stays a tick behind the newest snapshot, so that there are two
// to draw between. The predicted clock runs ahead, by just enough that input reaches the server before its tick.
#include "engine/client/client.h"

#include "base/clock.h"
#include "base/math.h"
#include "engine/game_client.h"
#include "engine/message.h"

#include <algorithm>

// How early input should arrive.
static constexpr int64_t INPUT_MARGIN_MS = 10;
// The predicted clock starts a whole round trip behind, and must catch up at once.
static constexpr float INITIAL_CATCH_UP_SPEED = 1000.0f;
// Prediction further than this from the snapshots has lost touch with them.
static constexpr int64_t MAX_PREDICTION_TICKS = SERVER_TICK_SPEED;

void CClient::OnSnapshotStored(int Tick)
{
	m_NumReceivedSnapshots++;
	if(m_NumReceivedSnapshots == SNAPSHOTS_TO_GO_ONLINE)
		GoOnline(Tick);
	else if(m_NumReceivedSnapshots > SNAPSHOTS_TO_GO_ONLINE)
	{
		const int TimeLeft = saturate_to_int(time_to_ms(TickToTime(Tick) - m_GameTime.Get(time_get())));
		m_GameTime.Update(&m_GametimeMarginGraph, TickToTime(Tick - 1), TimeLeft, CSmoothTime::ADJUST_DOWN);
	}
}

void CClient::GoOnline(int Tick)
{
	m_PredictedTime.Init(TickToTime(Tick));
	m_PredictedTime.SetAdjustSpeed(CSmoothTime::ADJUST_UP, INITIAL_CATCH_UP_SPEED);
	m_GameTime.Init(TickToTime(Tick - 1));

	m_apSnapshots[SNAP_PREV] = m_SnapshotStorage.Oldest();
	m_apSnapshots[SNAP_CURRENT] = m_SnapshotStorage.Newest();
	m_LocalStartTime = time_get();
	SetState(STATE_ONLINE);
	DemoRecorder_HandleAutoStart();
}

void CClient::UpdateOnline()
{
	const int64_t Now = time_get();
	const int64_t GameTime = m_GameTime.Get(Now);
	const int64_t PredictedTime = m_PredictedTime.Get(Now);

	const bool NewSnapshot = AdvanceSnapshots(GameTime);
	if(m_State != STATE_ONLINE)
		return;
	UpdateIntraTick(GameTime);
	const bool NewPredictedTick = AdvancePrediction(PredictedTime);

	const int64_t TicksAhead = static_cast<int64_t>(m_PredTick) - m_CurGameTick;
	if((NewSnapshot || NewPredictedTick) && TicksAhead > 0 && TicksAhead < MAX_PREDICTION_TICKS)
		m_pGameClient->OnPredict();
}

// Tells whether the current snapshot has changed. The game side may end the connection on seeing one.
bool CClient::AdvanceSnapshots(int64_t GameTime)
{
	CSnapshotStorage::CEntry *&pCurrent = m_apSnapshots[SNAP_CURRENT];
	bool Advanced = false;
	while(m_State == STATE_ONLINE && TickToTime(pCurrent->m_Tick) < GameTime && pCurrent->m_pNext)
	{
		m_apSnapshots[SNAP_PREV] = pCurrent;
		m_PrevGameTick = pCurrent->m_Tick;
		pCurrent = pCurrent->m_pNext;
		m_CurGameTick = pCurrent->m_Tick;
		m_pGameClient->OnNewSnapshot();
		Advanced = true;
	}
	return Advanced;
}

void CClient::UpdateIntraTick(int64_t GameTime)
{
	const int64_t PrevTime = TickToTime(m_apSnapshots[SNAP_PREV]->m_Tick);
	const int64_t Span = TickToTime(m_apSnapshots[SNAP_CURRENT]->m_Tick) - PrevTime;
	const float Elapsed = static_cast<float>(GameTime - PrevTime);

	// A snapshot that arrived twice is both the previous and the current one.
	m_GameIntraTick = Span > 0 ? Elapsed / static_cast<float>(Span) : 1.0f;
	m_GameTickTime = Elapsed / time_freq();
}

// Tells whether the predicted tick has moved on.
bool CClient::AdvancePrediction(int64_t PredictedTime)
{
	const int64_t BaseTick = PredictedTime / TickToTime(1);
	const int64_t NewTick = BaseTick + 1;
	m_PredIntraTick = static_cast<float>(PredictedTime - TickToTime(BaseTick)) / TickToTime(1);

	if(std::abs(NewTick - m_apSnapshots[SNAP_PREV]->m_Tick) > MAX_PREDICTION_TICKS)
	{
		m_pConsole->Print(IConsole::LEVEL_INFO, "client", "prediction time reset!");
		m_PredictedTime.Init(TickToTime(m_apSnapshots[SNAP_CURRENT]->m_Tick));
	}

	// Stopping short of the limit lets loops run up to and including the predicted tick.
	if(NewTick <= m_PredTick || NewTick >= INT_MAX)
		return false;
	m_PredTick = static_cast<int>(NewTick);
	SendInput();
	return true;
}

const int *CClient::GetInput(int Tick) const
{
	const CSentInputs::CRecord *pRecord = m_Inputs.FindLatest(Tick);
	return pRecord ? pRecord->m_aData : nullptr;
}

void CClient::SendInput()
{
	if(m_PredTick <= 0)
		return;
	int *pInput = m_Inputs.NextData();
	const int Size = m_pGameClient->OnSnapInput(pInput);
	if(Size == 0)
		return;

	const int64_t Now = time_get();
	m_Inputs.Push(m_PredTick, m_PredictedTime.Get(Now), Now);
	SendInputMsg(pInput, Size, MSGFLAG_FLUSH);
}

void CClient::DirectInput(const int *pInput, int Size)
{
	SendInputMsg(pInput, Size, 0);
}

void CClient::SendInputMsg(const int *pInput, int Size, int Flags)
{
	CMsgPacker Msg(Sys_Input);
	Msg.AddInt(m_AckGameTick);
	Msg.AddInt(m_PredTick);
	Msg.AddInt(Size);
	for(const int Value : std::span(pInput, Size / sizeof(int)))
		Msg.AddInt(Value);
	SendMsgEx(&Msg, Flags, true);
}

void CClient::OnInputTiming(CUnpacker *pUnpacker)
{
	const int Tick = pUnpacker->GetInt();
	const int TimeLeft = pUnpacker->GetInt();
	const CSentInputs::CRecord *pInput = m_Inputs.Find(Tick);
	if(pUnpacker->Error() || !pInput)
		return;

	// Where the clock would be now, had that input arrived with exactly the margin.
	const int64_t Surplus = ms_to_time(TimeLeft - INPUT_MARGIN_MS);
	const int64_t Target = pInput->m_PredictedTime + (time_get() - pInput->m_SendTime) - Surplus;
	m_PredictedTime.Update(&m_InputtimeMarginGraph, Target, TimeLeft, CSmoothTime::ADJUST_UP);
}
