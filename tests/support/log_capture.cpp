/*
 * Feeds the program's log lines to every live capture through one shared callback. The set of
 * captures and their line buffers share a mutex, so threads that log and tests that read take
 * turns.
 */
#include "support/log_capture.h"

#include "base/log.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

static std::mutex gs_Mutex;
static std::set<CLogCapture *> gs_Captures;

CLogCapture::CLogCapture()
{
	static std::once_flag s_Registered;
	// Registered once per process; with no capture alive, OnLine just walks an empty set.
	std::call_once(s_Registered, dbg_logger, OnLine);
	const std::lock_guard Lock(gs_Mutex);
	gs_Captures.insert(this);
}

CLogCapture::~CLogCapture()
{
	const std::lock_guard Lock(gs_Mutex);
	gs_Captures.erase(this);
}

void CLogCapture::OnLine(const char *pLine)
{
	const std::lock_guard Lock(gs_Mutex);
	// Cutting after the first ']' drops the time.
	for(CLogCapture *pCapture : gs_Captures)
		pCapture->m_Lines.emplace_back(strchr(pLine, ']') + 1);
}

std::vector<std::string> CLogCapture::Lines() const
{
	const std::lock_guard Lock(gs_Mutex);
	return m_Lines;
}

int CLogCapture::Count(const std::string &Text) const
{
	const std::lock_guard Lock(gs_Mutex);
	return static_cast<int>(std::count_if(
		m_Lines.begin(), m_Lines.end(), [&](const std::string &Line) { return Line.find(Text) != std::string::npos; }));
}

void CLogCapture::Clear()
{
	const std::lock_guard Lock(gs_Mutex);
	m_Lines.clear();
}
