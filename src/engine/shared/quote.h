// Puts free text into a console line so that it comes out of the parser as one argument, whatever it contains.
#pragma once

// The most bytes that AppendQuoted adds for a text held in an array of this size.
constexpr int MaxQuotedLength(int TextSize)
{
	return 2 * (TextSize - 1) + 2;
}

// Appends the text in double quotes, with a backslash before each double quote and backslash in it. A line feed or a
// carriage return becomes a space. When the whole does not fit, the line is left as it was and the result is false.
bool AppendQuoted(char *pLine, int LineSize, const char *pText);
