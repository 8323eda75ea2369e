// The smoothed speed of a map download, and the time that the rest will take at that speed.
#pragma once

#include <cstdint>

class CDownloadMeter
{
public:
	static constexpr int KIB = 1024;

	void Start();
	// Takes the bytes received so far. It measures once a second, however often it is called.
	void Update(int Amount);

	// In KiB/s, and always above 0.
	float Speed() const { return m_DownloadSpeed; }
	// At least 1.
	int SecondsLeft(int Amount, int Total) const;

private:
	int64_t m_DownloadLastCheckTime = 0;
	int m_DownloadLastCheckSize = 0;
	float m_DownloadSpeed = 1.0f;
};
