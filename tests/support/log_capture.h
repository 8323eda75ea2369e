// Collects the log lines of all threads for as long as it lives, as "[system]: text" without the time.
#pragma once

#include <string>
#include <vector>

class CLogCapture
{
public:
	CLogCapture();
	~CLogCapture();
	CLogCapture(const CLogCapture &) = delete;
	CLogCapture &operator=(const CLogCapture &) = delete;

	std::vector<std::string> Lines() const;

	// The number of lines that contain the text.
	int Count(const std::string &Text) const;
	bool Has(const std::string &Text) const { return Count(Text) > 0; }

	void Clear();

private:
	static void OnLine(const char *pLine);

	std::vector<std::string> m_Lines;
};
