/*
 * Builds the table of key names at compile time in three passes: every code first gets a numbered
 * fallback, then the world range and the named keys overwrite theirs. A later pass wins, so the
 * order matters.
 */
#include "engine/keys.h"

// The table is built by the compiler, which cannot call str_format.
static constexpr char *AppendText(char *pOut, const char *pText)
{
	while(*pText)
		*pOut++ = *pText++;
	*pOut = '\0';
	return pOut;
}

static constexpr char *AppendNumber(char *pOut, int Number)
{
	// The higher digits go first: 123 is written as 1, then 2, then 3.
	if(Number >= 10)
		pOut = AppendNumber(pOut, Number / 10);
	const char aDigit[] = {static_cast<char>('0' + Number % 10), '\0'};
	return AppendText(pOut, aDigit);
}

static constexpr std::array<char[KEY_NAME_SIZE], NUM_KEY_NAMES> MakeKeyNames()
{
	std::array<char[KEY_NAME_SIZE], NUM_KEY_NAMES> aaNames = {};
	for(int Key = 0; Key < NUM_KEY_NAMES; Key++)
		AppendNumber(AppendText(aaNames[Key], "&"), Key);
	for(int Key = KEY_WORLD_FIRST; Key <= KEY_WORLD_LAST; Key++)
		AppendNumber(AppendText(aaNames[Key], "world_"), Key - KEY_WORLD_FIRST);
#define NAME_KEY(Enumerator, Code, Name) AppendText(aaNames[Code], Name);
	FOR_EACH_NAMED_KEY(NAME_KEY)
#undef NAME_KEY
	return aaNames;
}

constinit const std::array<char[KEY_NAME_SIZE], NUM_KEY_NAMES> g_aaKeyStrings = MakeKeyNames();
