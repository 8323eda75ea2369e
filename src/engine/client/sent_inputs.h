// The inputs that were last sent to the server. Prediction replays them, and the server's word on when one arrived
// steers the predicted clock.
#pragma once

#include "engine/shared/protocol.h"

#include <cstdint>

class CSentInputs
{
public:
	struct CRecord
	{
		int m_aData[MAX_INPUT_SIZE] = {};
		int m_Tick = NO_TICK;
		int64_t m_PredictedTime = 0; // the two clocks at the moment of sending
		int64_t m_SendTime = 0;
	};

	// The records keep their data.
	void Clear();

	// Where the next input is to be written; Push then makes it count.
	int *NextData() { return m_aRecords[m_Next].m_aData; }
	void Push(int Tick, int64_t PredictedTime, int64_t SendTime);

	const CRecord *Find(int Tick) const;
	// The record with the greatest tick up to this one. A cleared record deliberately counts, so that prediction has
	// an input before any was sent.
	const CRecord *FindLatest(int Tick) const;

private:
	static constexpr int NO_TICK = -1;
	static constexpr int NUM_RECORDS = 200;

	CRecord m_aRecords[NUM_RECORDS];
	int m_Next = 0;
};
