#include "game/client/components/download_meter.h"

#include "base/clock.h"
#include "base/math.h"

static constexpr float MIN_SPEED = 0.1f;

void CDownloadMeter::Start()
{
	*this = {};
	m_DownloadLastCheckTime = time_get();
}

void CDownloadMeter::Update(int Amount)
{
	const int64_t Now = time_get();
	if(Now - m_DownloadLastCheckTime < time_freq())
		return;
	if(Amount < m_DownloadLastCheckSize) // another download has begun
		m_DownloadLastCheckSize = 0;

	// The faster the download, the less one second counts; below 1 KiB/s it is all that counts.
	const float Received = static_cast<float>(Amount - m_DownloadLastCheckSize) / KIB;
	const float Weight = 1.0f / std::max(m_DownloadSpeed, 1.0f);
	m_DownloadSpeed = std::max(mix(m_DownloadSpeed, Received, Weight), MIN_SPEED);
	m_DownloadLastCheckTime = Now;
	m_DownloadLastCheckSize = Amount;
}

int CDownloadMeter::SecondsLeft(int Amount, int Total) const
{
	return truncate_to_int(std::max(saturating_sub(Total, Amount), 0) / (m_DownloadSpeed * KIB) + 1.0f);
}
