// The console's syntax:
//
//   command word "quoted \"text\" with ; and #"; next_command # a comment
//
// The splitter and the argument parser must agree on where a quoted text ends. Otherwise a name that another player
// chose could, once saved, end its quotes early and be run as a command.
#include "engine/shared/console.h"

#include "base/mem.h"
#include "base/str.h"

#include <algorithm>

static bool IsQuotedEscape(const char *pText)
{
	return pText[0] == '\\' && (pText[1] == '"' || pText[1] == '\\');
}

// The ';' or '#' that ends the statement, or the end of the line.
static const char *FindStatementEnd(const char *pText)
{
	bool InQuotes = false;
	for(; *pText; pText++)
	{
		if(InQuotes ? IsQuotedEscape(pText) : pText[0] == '\\' && pText[1] == '"')
			pText++;
		else if(*pText == '"')
			InQuotes = !InQuotes;
		else if(!InQuotes && (*pText == ';' || *pText == '#'))
			break;
	}
	return pText;
}

// Terminates the word and returns the text behind it.
static char *CutWord(char *pWord)
{
	char *pEnd = str_skip_to_whitespace(pWord);
	if(!*pEnd)
		return pEnd;
	*pEnd = '\0';
	return pEnd + 1;
}

// Decodes, in place, the text behind an opening quote. Returns the text behind the closing one, or null without one.
static char *Unquote(char *pText)
{
	char *pOut = pText;
	while(*pText != '"')
	{
		if(!*pText)
			return nullptr;
		if(IsQuotedEscape(pText))
			pText++;
		*pOut++ = *pText++;
	}
	*pOut = '\0';
	return pText + 1;
}

const char *CConsole::CResult::TakeStatement(const char *pLine)
{
	const char *pEnd = FindStatementEnd(pLine);
	const int Length = static_cast<int>(std::min<ptrdiff_t>(pEnd - pLine, MAX_STATEMENT_LENGTH));
	mem_copy(m_aText, pLine, Length);
	m_aText[Length] = '\0';

	char *pCommand = str_skip_whitespaces(m_aText);
	m_Command = static_cast<int>(pCommand - m_aText);
	m_ArgumentText = static_cast<int>(CutWord(pCommand) - m_aText);
	m_NumArguments = 0;

	return pEnd[0] == ';' && pEnd[1] ? pEnd + 1 : nullptr;
}

bool CConsole::CResult::ParseArguments(const char *pParams, int Stroke)
{
	if(IsStrokeCommand())
	{
		m_aText[STROKE_OFFSET] = Stroke ? '1' : '0';
		AddArgument(m_aText + STROKE_OFFSET);
	}

	bool Optional = false;
	for(char *pText = m_aText + m_ArgumentText; *pParams; pParams++)
	{
		if(*pParams == '?')
		{
			Optional = true;
			continue;
		}

		pText = str_skip_whitespaces(pText);
		if(!*pText)
			return Optional;

		if(*pText == '"')
		{
			AddArgument(pText + 1);
			pText = Unquote(pText + 1);
			if(!pText)
				return false;
			continue;
		}

		AddArgument(pText);
		if(*pParams == 'r')
			break;
		pText = CutWord(pText);
	}
	return true;
}

void CConsole::CResult::AddArgument(const char *pArgument)
{
	m_aArguments[m_NumArguments++] = static_cast<int>(pArgument - m_aText);
}

int CConsole::CResult::GetInteger(unsigned Index) const
{
	return str_toint(GetString(Index));
}

float CConsole::CResult::GetFloat(unsigned Index) const
{
	return str_tofloat(GetString(Index));
}

const char *CConsole::CResult::GetString(unsigned Index) const
{
	return Index < static_cast<unsigned>(m_NumArguments) ? m_aText + m_aArguments[Index] : "";
}
