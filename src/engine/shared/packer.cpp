/*
 * Both classes move through a buffer from front to back and check the space before each step. The
 * bytes hold no field types or names, so a reader has to ask for the same fields in the same order
 * as they were added.
 */
#include "engine/shared/packer.h"

#include "base/mem.h"
#include "base/str.h"
#include "engine/shared/variable_int.h"

#include <algorithm>

void CPacker::Reset()
{
	m_Size = 0;
	m_Error = false;
}

bool CPacker::Require(int Size)
{
	// Once set, the error also refuses smaller fields that would still fit, so a message never has
	// a hole in the middle.
	if(Size > BUFFER_SIZE - m_Size)
		m_Error = true;
	return !m_Error;
}

// Integers and raw blocks deliberately leave one byte to spare; only a string may fill the buffer to the end.

void CPacker::AddInt(int Value)
{
	// Asks for the longest encoding whatever the value, so even a small number is refused close to
	// the end.
	if(Require(CVariableInt::MAX_SIZE + 1))
		m_Size = static_cast<int>(CVariableInt::Pack(m_aBuffer + m_Size, Value) - m_aBuffer);
}

void CPacker::AddRaw(const void *pData, int Size)
{
	// The cap keeps the + 1 from overflowing: a huge Size becomes 2049, which never fits in 2048.
	if(!Require(std::min(Size, BUFFER_SIZE) + 1) || Size <= 0)
		return;
	mem_copy(m_aBuffer + m_Size, pData, Size);
	m_Size += Size;
}

void CPacker::AddString(const char *pText, int Limit)
{
	int Length = 0;
	// With a limit of 3, "hello" is stored as "hel" and a terminator, 4 bytes in all. The limit
	// counts bytes, so it can split a multi-byte character.
	while((Limit <= 0 || Length < Limit) && pText[Length])
		Length++;
	if(!Require(Length + 1))
		return;
	mem_copy(m_aBuffer + m_Size, pText, Length);
	m_Size += Length;
	m_aBuffer[m_Size++] = 0;
}

void CUnpacker::Reset(const void *pData, int Size)
{
	m_pCurrent = static_cast<const unsigned char *>(pData);
	m_pEnd = m_pCurrent + std::max(Size, 0);
	m_Error = false;
}

int CUnpacker::GetInt()
{
	if(m_Error)
		return 0;

	int Value = 0;
	if(const unsigned char *pNext = CVariableInt::Unpack(m_pCurrent, m_pEnd, &Value))
		m_pCurrent = pNext;
	else
		m_Error = true;
	return Value;
}

const char *CUnpacker::GetString(int Flags)
{
	if(m_Error || AtEnd())
		return "";

	// Searching only up to m_pEnd keeps an unterminated string from being read past the input.
	const unsigned char *pTerminator = std::find(m_pCurrent, m_pEnd, 0);
	if(pTerminator == m_pEnd)
	{
		m_Error = true;
		return "";
	}
	char *pText = reinterpret_cast<char *>(const_cast<unsigned char *>(m_pCurrent));
	m_pCurrent = pTerminator + 1;

	if(Flags & SANITIZE)
		str_sanitize(pText);
	else if(Flags & SANITIZE_CC)
		str_sanitize_cc(pText);
	return Flags & SKIP_START_WHITESPACES ? str_skip_whitespaces(pText) : pText;
}

const unsigned char *CUnpacker::GetRaw(int Size)
{
	// Compares with what is left instead of adding to the pointer, so a huge Size cannot overflow.
	if(Size < 0 || Size > m_pEnd - m_pCurrent)
		m_Error = true;
	if(m_Error)
		return nullptr;

	const unsigned char *pData = m_pCurrent;
	m_pCurrent += Size;
	return pData;
}
