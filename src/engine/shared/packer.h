// Writing and reading the fields of a message: variable-length integers, zero-terminated strings and raw bytes.
// The error flag is sticky and turns every later call into a no-op, so callers handle a whole message and check once.
#pragma once

class CPacker
{
public:
	static constexpr int BUFFER_SIZE = 2048;

	void Reset();
	void AddInt(int Value);

	// Adds at most Limit bytes of the text (all of it when Limit is not positive) and a terminator.
	void AddString(const char *pText, int Limit);

	void AddRaw(const void *pData, int Size);

	const unsigned char *Data() const { return m_aBuffer; }
	int Size() const { return m_Size; }
	bool Error() const { return m_Error; }

private:
	// Sets the error flag unless that many bytes are free.
	bool Require(int Size);

	unsigned char m_aBuffer[BUFFER_SIZE];
	int m_Size = 0;
	bool m_Error = false;
};

class CUnpacker
{
public:
	enum
	{
		SANITIZE = 1, // control characters other than tab and line ends become spaces
		SANITIZE_CC = 2, // all control characters become spaces; yields to SANITIZE
		SKIP_START_WHITESPACES = 4,
	};

	// The input is borrowed: strings point into it, and sanitising them rewrites it in place.
	void Reset(const void *pData, int Size);

	// After an error these give 0, the empty string and null.
	int GetInt();
	const char *GetString(int Flags = SANITIZE);
	const unsigned char *GetRaw(int Size);

	bool Error() const { return m_Error; }

	// A string read at the very end is empty and no error. Callers that require the field ask this first.
	bool AtEnd() const { return m_pCurrent == m_pEnd; }

private:
	const unsigned char *m_pCurrent = nullptr;
	const unsigned char *m_pEnd = nullptr;
	bool m_Error = false;
};
