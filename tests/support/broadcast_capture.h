// No test program ever broadcasts: such datagrams end at the socket call. While one of these objects lives, it
// collects the IPv4 ones.
#pragma once

#include <string>
#include <vector>

class CBroadcastCapture
{
public:
	struct CDatagram
	{
		int m_Port;
		std::string m_Bytes;
	};

	CBroadcastCapture();
	~CBroadcastCapture();
	CBroadcastCapture(const CBroadcastCapture &) = delete;
	CBroadcastCapture &operator=(const CBroadcastCapture &) = delete;

	std::vector<CDatagram> m_Datagrams;
};
