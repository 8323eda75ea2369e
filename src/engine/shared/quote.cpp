/*
 * The text is gone through twice: the first pass measures the quoted result, so that one that does
 * not fit is refused before the line changes.
 */
#include "engine/shared/quote.h"

#include "base/str.h"

static bool NeedsEscape(char Char)
{
	return Char == '"' || Char == '\\';
}

bool AppendQuoted(char *pLine, int LineSize, const char *pText)
{
	const int Start = str_length(pLine);
	// An empty text still takes three bytes, the two quotes and the terminator; a"b takes seven.
	int SizeNeeded = Start + sizeof("\"\"");
	for(const char *pChar = pText; *pChar; pChar++)
		SizeNeeded += NeedsEscape(*pChar) ? 2 : 1;
	if(SizeNeeded > LineSize)
		return false;

	char *pOut = pLine + Start;
	*pOut++ = '"';
	for(; *pText; pText++)
	{
		if(NeedsEscape(*pText))
			*pOut++ = '\\';
		*pOut++ = *pText == '\n' || *pText == '\r' ? ' ' : *pText;
	}
	*pOut++ = '"';
	*pOut = '\0';
	return true;
}
