// The lines entered into the chat or a console, which the up and down keys bring back. When it is full the oldest go.
#pragma once

#include "engine/shared/ring_buffer.h"

class CLineInput;

class CLineHistory
{
public:
	// Both also stop the browsing.
	void Add(const char *pLine);
	void Clear();

	// Replaces the input with an older or a newer line; beyond the newest lies the empty line. Returns false, having
	// done nothing, for a key other than up and down.
	bool Browse(int Key, CLineInput *pInput);
	void StopBrowsing() { m_pHistoryEntry = nullptr; }

private:
	CRingBuffer<char, 64 * 1024, CRingBufferBase::FLAG_RECYCLE> m_Lines;
	const char *m_pHistoryEntry = nullptr; // the line that was brought back last
};
