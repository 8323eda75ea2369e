/*
 * Keeps the browsing position as a pointer into the ring buffer itself; null means that no line is
 * being browsed. Add and Clear drop that pointer before they touch the buffer, since its entry may
 * be recycled or reset.
 */
#include "game/client/line_history.h"

#include "base/str.h"
#include "game/client/line_input.h"

void CLineHistory::Add(const char *pLine)
{
	StopBrowsing();
	const int Size = str_length(pLine) + 1;
	if(char *pEntry = m_Lines.Allocate(Size))
		str_copy(pEntry, pLine, Size);
}

void CLineHistory::Clear()
{
	StopBrowsing();
	m_Lines.Init();
}

bool CLineHistory::Browse(int Key, CLineInput *pInput)
{
	if(Key == KEY_UP)
	{
		// Without an older line the position stays where it is.
		if(const char *pOlder = m_pHistoryEntry ? m_Lines.Prev(m_pHistoryEntry) : m_Lines.Last())
			m_pHistoryEntry = pOlder;
		if(m_pHistoryEntry)
			pInput->Set(m_pHistoryEntry);
		return true;
	}
	if(Key == KEY_DOWN)
	{
		if(m_pHistoryEntry)
			m_pHistoryEntry = m_Lines.Next(m_pHistoryEntry);
		pInput->Set(m_pHistoryEntry ? m_pHistoryEntry : "");
		return true;
	}
	return false;
}
