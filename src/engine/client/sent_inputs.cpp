/*
 * A ring of records: the caller fills NextData, then Push stamps that record and moves on,
 * overwriting the oldest once all are used. Lookups scan every record, so they need no order.
 */
#include "engine/client/sent_inputs.h"

void CSentInputs::Clear()
{
	for(CRecord &Record : m_aRecords)
		Record.m_Tick = NO_TICK;
	m_Next = 0;
}

void CSentInputs::Push(int Tick, int64_t PredictedTime, int64_t SendTime)
{
	CRecord &Record = m_aRecords[m_Next];
	Record.m_Tick = Tick;
	Record.m_PredictedTime = PredictedTime;
	Record.m_SendTime = SendTime;
	m_Next = (m_Next + 1) % NUM_RECORDS;
}

const CSentInputs::CRecord *CSentInputs::Find(int Tick) const
{
	const CRecord *pRecord = FindLatest(Tick);
	// FindLatest can return a cleared record, which would match a search for NO_TICK.
	return pRecord && pRecord->m_Tick == Tick && Tick != NO_TICK ? pRecord : nullptr;
}

const CSentInputs::CRecord *CSentInputs::FindLatest(int Tick) const
{
	const CRecord *pLatest = nullptr;
	for(const CRecord &Record : m_aRecords)
	{
		if(Record.m_Tick <= Tick && (!pLatest || Record.m_Tick > pLatest->m_Tick))
			pLatest = &Record;
	}
	return pLatest;
}
