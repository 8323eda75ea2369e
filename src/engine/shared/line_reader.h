// Splits an open file into lines. A line ends at LF, at CR LF, at a lone CR or at the end of the file.
#pragma once

#include "base/io.h"

class CLineReader
{
public:
	// A longer line is delivered in pieces of this length.
	static constexpr int MAX_LINE_LENGTH = 4095;

	// The file stays the caller's to close.
	void Init(IOINTERNAL *pFile);
	// The next line without its line end, valid until the next call; null at the end of the file.
	char *Get();

private:
	static constexpr int END_OF_FILE = -1;

	int Peek();
	bool SkipLineEnd();

	IOINTERNAL *m_pFile = nullptr;
	unsigned char m_aBuffer[4096];
	int m_Position = 0;
	int m_Fill = 0;
	char m_aLine[MAX_LINE_LENGTH + 1];
};
