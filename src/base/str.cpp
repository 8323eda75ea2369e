/*
 * Handles zero-terminated strings on top of the C library and keeps no state between calls.
 * str_duplicate, str_timestamp and str_hex rely on str_copy to bound and terminate their output,
 * and str_format hands its arguments to str_format_list. The comparing, searching and skipping
 * functions only read, and return an order or a pointer into the text they were given, while the
 * sanitizers rewrite text in place without changing its length.
 */
#include "base/str.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

void str_copy(char *pDest, const char *pSource, int DestSize)
{
	if(DestSize <= 0)
		return;
	// One byte is held back for the terminator: with DestSize 4, "hello" gives Length 3 and the
	// memset clears the last byte.
	const size_t Length = strnlen(pSource, DestSize - 1);
	memmove(pDest, pSource, Length);
	memset(pDest + Length, 0, DestSize - Length);
}

void str_append(char *pDest, const char *pSource, int DestSize)
{
	if(DestSize <= 0)
		return;
	const size_t Used = strnlen(pDest, DestSize - 1);
	const size_t Length = strnlen(pSource, DestSize - 1 - Used);
	memmove(pDest + Used, pSource, Length);
	pDest[Used + Length] = '\0';
	pDest[DestSize - 1] = '\0';
}

std::unique_ptr<char[]> str_duplicate(const char *pText)
{
	const int Size = str_length(pText) + 1;
	auto pCopy = std::make_unique<char[]>(Size);
	str_copy(pCopy.get(), pText, Size);
	return pCopy;
}

int str_format(char *pBuffer, int BufferSize, const char *pFormat, ...)
{
	va_list Args;
	va_start(Args, pFormat);
	const int Length = str_format_list(pBuffer, BufferSize, pFormat, Args);
	va_end(Args);
	return Length;
}

int str_format_list(char *pBuffer, int BufferSize, const char *pFormat, va_list Args)
{
	// A negative size would turn into a huge size_t, so it counts as 0; vsnprintf then writes
	// nothing but still returns the full length.
	const int Length = vsnprintf(pBuffer, std::max(BufferSize, 0), pFormat, Args);
	if(BufferSize > 0)
		pBuffer[BufferSize - 1] = '\0';
	return Length;
}

int str_length(const char *pText)
{
	return static_cast<int>(strlen(pText));
}

void str_timestamp(char *pBuffer, int BufferSize)
{
	const time_t Now = time(nullptr);
	tm Local{};
	localtime_r(&Now, &Local);
	char aStamp[32] = "";
	strftime(aStamp, sizeof(aStamp), "%Y-%m-%d_%H-%M-%S", &Local);
	str_copy(pBuffer, aStamp, BufferSize);
}

void str_hex(char *pBuffer, int BufferSize, const void *pData, int DataSize)
{
	constexpr int CHARS_PER_BYTE = 3;
	const auto *pBytes = static_cast<const unsigned char *>(pData);
	// A BufferSize of 64 allows 12 bytes, or 36 characters. Below 20 the count is zero or
	// negative, so the loop does not run and the text stays empty.
	const int Count = std::min(DataSize, BufferSize / 4 - 4);
	str_copy(pBuffer, "", BufferSize);
	// Each round's terminator is overwritten by the next round's first digit.
	for(int i = 0; i < Count; i++)
		str_format(pBuffer + i * CHARS_PER_BYTE, CHARS_PER_BYTE + 1, "%02X ", pBytes[i]);
}

int str_comp(const char *pA, const char *pB)
{
	return strcmp(pA, pB);
}

int str_comp_num(const char *pA, const char *pB, int Count)
{
	return strncmp(pA, pB, std::max(Count, 0));
}

int str_comp_nocase(const char *pA, const char *pB)
{
	return strcasecmp(pA, pB);
}

// Moves both cursors over their runs of digits. The longer run is the greater; the first difference breaks a tie.
static int CompareDigitRuns(const char *&pA, const char *&pB)
{
	// For 9 against 10 the loop records 8, but the leftover 0 makes the second run longer and the
	// result -1. For 12 against 15 both runs end together and -3 decides. Leading zeros count
	// towards the length, so 007 is greater than 10.
	int Difference = 0;
	for(; str_isdigit(*pA) && str_isdigit(*pB); pA++, pB++)
	{
		if(Difference == 0)
			Difference = *pA - *pB;
	}
	if(str_isdigit(*pA))
		return 1;
	if(str_isdigit(*pB))
		return -1;
	return Difference;
}

int str_comp_filenames(const char *pA, const char *pB)
{
	for(;; pA++, pB++)
	{
		if(str_isdigit(*pA) && str_isdigit(*pB))
		{
			if(const int Order = CompareDigitRuns(pA, pB))
				return Order;
		}
		// After equal runs both cursors stand on the first byte behind them, which must be
		// compared before the loop steps on. The signed casts put bytes from 0x80 up before ASCII,
		// whether or not plain char is signed.
		if(*pA != *pB || *pA == '\0')
			return static_cast<signed char>(*pA) - static_cast<signed char>(*pB);
	}
}

const char *str_find(const char *pHaystack, const char *pNeedle)
{
	return *pHaystack ? strstr(pHaystack, pNeedle) : nullptr;
}

const char *str_find_nocase(const char *pHaystack, const char *pNeedle)
{
	const size_t Length = strlen(pNeedle);
	for(; *pHaystack; pHaystack++)
	{
		if(strncasecmp(pHaystack, pNeedle, Length) == 0)
			return pHaystack;
	}
	return nullptr;
}

bool str_starts_with(const char *pText, const char *pPrefix)
{
	return str_comp_num(pText, pPrefix, str_length(pPrefix)) == 0;
}

bool str_ends_with(const char *pText, const char *pSuffix)
{
	// Negative when the suffix is longer than the text, which must be ruled out before Start is
	// used as an offset.
	const int Start = str_length(pText) - str_length(pSuffix);
	return Start >= 0 && str_comp(pText + Start, pSuffix) == 0;
}

const char *str_skip_to_whitespace(const char *pText)
{
	return pText + strcspn(pText, " \t\n");
}

char *str_skip_to_whitespace(char *pText)
{
	// The cast to const selects the other overload; without it this function would call itself
	// forever.
	return const_cast<char *>(str_skip_to_whitespace(static_cast<const char *>(pText)));
}

const char *str_skip_whitespaces(const char *pText)
{
	return pText + strspn(pText, " \t\n\r");
}

char *str_skip_whitespaces(char *pText)
{
	return const_cast<char *>(str_skip_whitespaces(static_cast<const char *>(pText)));
}

int str_toint(const char *pText)
{
	// strtoll stops at its own limits, so even a number too long for long long is clamped to the
	// right end of int.
	return static_cast<int>(std::clamp<long long>(strtoll(pText, nullptr, 10), INT_MIN, INT_MAX));
}

float str_tofloat(const char *pText)
{
	return static_cast<float>(strtod(pText, nullptr));
}

bool str_isspace(char Char)
{
	return Char == ' ' || Char == '\t' || Char == '\n';
}

bool str_isdigit(char Char)
{
	return Char >= '0' && Char <= '9';
}

char str_uppercase(char Char)
{
	return Char >= 'a' && Char <= 'z' ? static_cast<char>(Char - 'a' + 'A') : Char;
}

char str_lowercase(char Char)
{
	return Char >= 'A' && Char <= 'Z' ? static_cast<char>(Char - 'A' + 'a') : Char;
}

static bool IsControl(char Char)
{
	// Unsigned, so that bytes from 0x80 up, as in UTF-8 sequences, do not count as control
	// characters.
	return static_cast<unsigned char>(Char) < ' ';
}

void str_sanitize_strong(char *pText)
{
	for(; *pText; pText++)
	{
		// The mask comes first: a byte 0x80 becomes 0, which the control test turns into a space
		// instead of a terminator that would cut the text.
		const char SevenBits = static_cast<char>(*pText & 0x7f);
		*pText = IsControl(SevenBits) ? ' ' : SevenBits;
	}
}

void str_sanitize_cc(char *pText)
{
	for(; *pText; pText++)
	{
		if(IsControl(*pText))
			*pText = ' ';
	}
}

void str_sanitize(char *pText)
{
	for(; *pText; pText++)
	{
		if(IsControl(*pText) && *pText != '\t' && *pText != '\n' && *pText != '\r')
			*pText = ' ';
	}
}

unsigned str_quickhash(const char *pText)
{
	// Unsigned arithmetic wraps on overflow. The signed cast below makes bytes from 0x80 up count
	// as negative on every platform, so "a" gives 5381 * 33 + 97 = 177670 and a byte 0xff
	// subtracts 1.
	unsigned Hash = 5381;
	for(; *pText; pText++)
		Hash = Hash * 33 + static_cast<signed char>(*pText);
	return Hash;
}
