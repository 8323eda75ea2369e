/*
 * Makes a console command of each configuration variable. Given an argument, the command stores
 * it; without one, it prints the current value. Integers are clamped to the variable's range, and
 * strings are cut to its buffer and kept as UTF-8.
 */
#include "engine/shared/console.h"

#include "base/mem.h"
#include "base/str.h"
#include "base/utf8.h"
#include "engine/shared/config.h"

#include <algorithm>

static int ClampToRange(int Value, const CConfigVariable &Variable)
{
	// Equal limits mean no range at all. Otherwise a maximum of 0 means no upper limit: with
	// limits 1 and 0, -5 becomes 1 and 500 stays 500.
	if(Variable.m_Min == Variable.m_Max)
		return Value;
	Value = std::max(Value, Variable.m_Min);
	return Variable.m_Max == 0 ? Value : std::min(Value, Variable.m_Max);
}

// Stops before a character that does not fit: half of one would make the saved text read back as Latin-1.
static void CopyUtf8(char *pDest, const char *pText, int DestSize)
{
	int Length = str_length(pText);
	if(Length >= DestSize)
		Length = str_utf8_rewind(pText, DestSize);
	str_copy(pDest, pText, Length + 1);
}

static void CopyLatin1(char *pDest, const char *pText, int DestSize)
{
	int Length = 0;
	for(; *pText; pText++)
	{
		char aEncoded[UTF8_MAX_BYTES];
		// The cast keeps a byte such as 0xE9 at 233, which encodes to two bytes. As a signed char
		// it would be negative.
		const int Size = str_utf8_encode(aEncoded, static_cast<unsigned char>(*pText));
		if(Length + Size >= DestSize)
			break;
		mem_copy(pDest + Length, aEncoded, Size);
		Length += Size;
	}
	pDest[Length] = '\0';
}

void CConsole::RegisterVariables()
{
	for(const CConfigVariable &Variable : ConfigVariables())
	{
		// A callback gets a single pointer, so the binding carries both the console to print to
		// and the variable.
		CVariableBinding *pBinding = Keep(m_Records, CVariableBinding{this, &Variable});
		if(Variable.m_pInteger)
			Register(Variable.m_pName, "?i", Variable.m_Flags, Con_IntegerVariable, pBinding, Variable.m_pHelp);
		else
			Register(Variable.m_pName, "?r", Variable.m_Flags, Con_StringVariable, pBinding, Variable.m_pHelp);
	}
}

void CConsole::Con_IntegerVariable(IResult *pResult, void *pUserData)
{
	const auto [pConsole, pVariable] = *static_cast<CVariableBinding *>(pUserData);
	if(pResult->NumArguments())
		*pVariable->m_pInteger = ClampToRange(pResult->GetInteger(0), *pVariable);
	else
		pConsole->Printf(LEVEL_STANDARD, "Console", "Value: %d", *pVariable->m_pInteger);
}

void CConsole::Con_StringVariable(IResult *pResult, void *pUserData)
{
	const auto [pConsole, pVariable] = *static_cast<CVariableBinding *>(pUserData);
	// An empty quoted text counts as an argument, so "" clears the variable instead of printing
	// it.
	if(!pResult->NumArguments())
	{
		// Whatever is printed is also logged.
		const bool Hide = pVariable->m_Secret && pVariable->m_pString[0];
		pConsole->Printf(LEVEL_STANDARD, "Console", "Value: %s", Hide ? "********" : pVariable->m_pString);
	}
	else if(str_utf8_check(pResult->GetString(0)))
		CopyUtf8(pVariable->m_pString, pResult->GetString(0), pVariable->m_Size);
	else
		CopyLatin1(pVariable->m_pString, pResult->GetString(0), pVariable->m_Size);
}
