// Zero-terminated byte strings. Every copy, append and format takes the size of the destination in bytes, cuts
// what does not fit and always terminates. Case folding knows the ASCII letters only; code points are in utf8.h.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>

// Fills the rest of the destination with zeros, so that a record holding it can be compared or stored bytewise.
void str_copy(char *pDest, const char *pSource, int DestSize);
void str_append(char *pDest, const char *pSource, int DestSize);

template<size_t N>
void str_copy(char (&aDest)[N], const char *pSource)
{
	str_copy(aDest, pSource, N);
}

template<size_t N>
void str_append(char (&aDest)[N], const char *pSource)
{
	str_append(aDest, pSource, N);
}

std::unique_ptr<char[]> str_duplicate(const char *pText);

// For a text field read from outside, which may lack its terminator.
template<size_t N>
void str_terminate(char (&aText)[N])
{
	aText[N - 1] = '\0';
}

// Returns the length that the whole text would have had, which is BufferSize or more when it was cut.
[[gnu::format(printf, 3, 4)]] int str_format(char *pBuffer, int BufferSize, const char *pFormat, ...);
[[gnu::format(printf, 3, 0)]] int str_format_list(char *pBuffer, int BufferSize, const char *pFormat, va_list Args);

int str_length(const char *pText);

// The local time as it appears in file names: 2031-04-09_17-05-00.
void str_timestamp(char *pBuffer, int BufferSize);

// Two upper-case digits and a space for each byte, for at most BufferSize / 4 - 4 bytes.
void str_hex(char *pBuffer, int BufferSize, const void *pData, int DataSize);

int str_comp(const char *pA, const char *pB);
int str_comp_num(const char *pA, const char *pB, int Count);
int str_comp_nocase(const char *pA, const char *pB);

// Orders runs of digits by length first, so that "demo9" comes before "demo10".
int str_comp_filenames(const char *pA, const char *pB);

// The first occurrence, or null. An empty haystack holds nothing, not even the empty needle.
const char *str_find(const char *pHaystack, const char *pNeedle);
const char *str_find_nocase(const char *pHaystack, const char *pNeedle);

bool str_starts_with(const char *pText, const char *pPrefix);
bool str_ends_with(const char *pText, const char *pSuffix);

// Stops at a space, tab, line feed or the terminator; deliberately not at a carriage return.
const char *str_skip_to_whitespace(const char *pText);
char *str_skip_to_whitespace(char *pText);

// Skips spaces, tabs, line feeds and carriage returns.
const char *str_skip_whitespaces(const char *pText);
char *str_skip_whitespaces(char *pText);

// The number that the text starts with, or 0. An integer beyond the range of int becomes the nearest limit.
int str_toint(const char *pText);
float str_tofloat(const char *pText);

// Space, tab or line feed.
bool str_isspace(char Char);
bool str_isdigit(char Char);
char str_uppercase(char Char);
char str_lowercase(char Char);

// Reduces the text to 7 bits and turns control characters into spaces.
void str_sanitize_strong(char *pText);
// Turns every control character into a space.
void str_sanitize_cc(char *pText);
// Turns control characters other than tab, line feed and carriage return into spaces.
void str_sanitize(char *pText);

unsigned str_quickhash(const char *pText);
