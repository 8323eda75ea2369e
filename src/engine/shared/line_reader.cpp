/*
 * Cuts lines out of a fixed buffer that Peek refills once it is used up, so a line or a CR LF pair
 * may straddle two reads.
 */
#include "engine/shared/line_reader.h"

void CLineReader::Init(IOINTERNAL *pFile)
{
	m_pFile = pFile;
	m_Position = 0;
	m_Fill = 0;
}

char *CLineReader::Get()
{
	if(Peek() == END_OF_FILE)
		return nullptr;

	int Length = 0;
	// Tested before the length, so a line of exactly 4095 bytes still consumes its line end.
	while(!SkipLineEnd() && Length < MAX_LINE_LENGTH)
		m_aLine[Length++] = static_cast<char>(m_aBuffer[m_Position++]);
	m_aLine[Length] = '\0';
	return m_aLine;
}

int CLineReader::Peek()
{
	if(m_Position == m_Fill)
	{
		m_Position = 0;
		m_Fill = static_cast<int>(io_read(m_pFile, m_aBuffer, sizeof(m_aBuffer)));
	}
	return m_Position < m_Fill ? m_aBuffer[m_Position] : END_OF_FILE;
}

bool CLineReader::SkipLineEnd()
{
	const int Byte = Peek();
	if(Byte != '\n' && Byte != '\r')
		return Byte == END_OF_FILE;

	m_Position++;
	if(Byte == '\r' && Peek() == '\n')
		m_Position++;
	return true;
}
