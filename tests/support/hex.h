// Bytes written out as text, "8a 1b", so that a test shows the bytes it expects and a failure the ones it got.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

inline std::string ToHex(const std::string &Bytes)
{
	std::string Text;
	for(const unsigned char Byte : Bytes)
	{
		char aDigits[4];
		snprintf(aDigits, sizeof(aDigits), Text.empty() ? "%02x" : " %02x", Byte);
		Text += aDigits;
	}
	return Text;
}

inline std::string AsBytes(const void *pData, size_t Size)
{
	return {static_cast<const char *>(pData), Size};
}

inline std::string ToHex(const void *pData, size_t Size)
{
	return ToHex(AsBytes(pData, Size));
}

inline std::string FromHex(const std::string &Text)
{
	std::istringstream Stream(Text);
	std::string Bytes;
	for(unsigned Byte; Stream >> std::hex >> Byte;)
		Bytes += static_cast<char>(Byte);
	return Bytes;
}
