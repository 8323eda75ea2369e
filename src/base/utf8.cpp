#include "base/utf8.h"

// 0xxxxxxx                              up to U+007F
// 110xxxxx 10xxxxxx                     up to U+07FF
// 1110xxxx 10xxxxxx 10xxxxxx            up to U+FFFF
// 11110xxx 10xxxxxx 10xxxxxx 10xxxxxx   up to U+10FFFF
static constexpr int CONTINUATION_MARK = 0x80;
static constexpr int CONTINUATION_BITS = 6;
static constexpr int CONTINUATION_MASK = (1 << CONTINUATION_BITS) - 1;
static constexpr int LEAD_MARKS[UTF8_MAX_BYTES] = {0x00, 0xc0, 0xe0, 0xf0};
static constexpr int LEAD_MASKS[UTF8_MAX_BYTES] = {0x7f, 0x1f, 0x0f, 0x07};
static constexpr int LAST_CODE_POINTS[UTF8_MAX_BYTES] = {0x7f, 0x7ff, 0xffff, 0x10ffff};

static bool IsContinuation(char Byte)
{
	return (static_cast<unsigned char>(Byte) & ~CONTINUATION_MASK) == CONTINUATION_MARK;
}

// How many bytes follow this one in its sequence; -1 when no sequence starts like that.
static int NumContinuations(char Lead)
{
	for(int Count = 0; Count < UTF8_MAX_BYTES; Count++)
	{
		if((static_cast<unsigned char>(Lead) & ~LEAD_MASKS[Count]) == LEAD_MARKS[Count])
			return Count;
	}
	return -1;
}

int str_utf8_decode(const char **ppCursor)
{
	const char *&pCursor = *ppCursor;
	const char Lead = *pCursor++;
	const int Count = NumContinuations(Lead);
	if(Count < 0)
		return -1;

	int CodePoint = Lead & LEAD_MASKS[Count];
	for(int i = 0; i < Count; i++)
	{
		if(*pCursor == '\0')
			return -1;
		CodePoint = CodePoint << CONTINUATION_BITS | (*pCursor++ & CONTINUATION_MASK);
	}
	// An over-long zero must not pass for the terminator.
	return Count > 0 && CodePoint == 0 ? -1 : CodePoint;
}

int str_utf8_encode(char *pBuffer, int CodePoint)
{
	if(CodePoint < 0 || CodePoint > LAST_CODE_POINTS[UTF8_MAX_BYTES - 1])
		return 0;
	int Count = 0;
	while(CodePoint > LAST_CODE_POINTS[Count])
		Count++;

	for(int i = Count; i > 0; i--, CodePoint >>= CONTINUATION_BITS)
		pBuffer[i] = static_cast<char>(CONTINUATION_MARK | (CodePoint & CONTINUATION_MASK));
	pBuffer[0] = static_cast<char>(LEAD_MARKS[Count] | CodePoint);
	return Count + 1;
}

bool str_utf8_check(const char *pText)
{
	while(*pText)
	{
		const int Count = NumContinuations(*pText++);
		if(Count < 0)
			return false;
		for(int i = 0; i < Count; i++)
		{
			if(!IsContinuation(*pText++))
				return false;
		}
	}
	return true;
}

int str_utf8_rewind(const char *pText, int Index)
{
	while(Index > 0)
	{
		if(!IsContinuation(pText[--Index]))
			break;
	}
	return Index;
}

int str_utf8_forward(const char *pText, int Index)
{
	const char *pCursor = pText + Index;
	if(*pCursor)
		str_utf8_decode(&pCursor);
	return static_cast<int>(pCursor - pText);
}
