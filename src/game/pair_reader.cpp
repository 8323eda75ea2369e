/*
 * Reads pairs of lines, a name and then its value after "== ", until a pair is complete or the
 * file ends. Empty lines and those that start with '#' are skipped before a name, but not between
 * a name and its value.
 */
#include "game/pair_reader.h"

#include "base/str.h"
#include "engine/console.h"

static constexpr const char *VALUE_PREFIX = "== ";

CPairReader::CPairReader(IOINTERNAL *pFile, EKind Kind, IConsole *pConsole, const char *pSystem) :
	m_Kind(Kind), m_pConsole(pConsole), m_pSystem(pSystem)
{
	m_Lines.Init(pFile);
}

bool CPairReader::NextName()
{
	while(const char *pLine = m_Lines.Get())
	{
		if(pLine[0] == '\0' || pLine[0] == '#')
			continue;
		str_copy(m_aName, pLine, m_Kind == INDEX ? INDEX_NAME_SIZE : TRANSLATION_NAME_SIZE);
		return true;
	}
	return false;
}

bool CPairReader::Next()
{
	while(NextName())
	{
		const char *pLine = m_Lines.Get();
		if(!pLine)
		{
			m_pConsole->Print(IConsole::LEVEL_INFO, m_pSystem,
				m_Kind == INDEX ? "unexpected end of index file" : "unexpected end of file");
			return false;
		}
		if(str_starts_with(pLine, VALUE_PREFIX))
		{
			m_pValue = pLine + str_length(VALUE_PREFIX);
			return true;
		}
		// The rejected line is used up and not tried as a name.
		m_pConsole->Printf(IConsole::LEVEL_INFO, m_pSystem,
			m_Kind == INDEX ? "malform replacement for index '%s'" : "malform replacement line for '%s'", m_aName);
	}
	return false;
}
