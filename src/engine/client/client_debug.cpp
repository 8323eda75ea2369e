/*
 * Draws the debug text and graphs on top of the screen. DebugRender selects the font and maps the
 * screen first, which the text of the other methods relies on. The frame time average and the two
 * traffic samples live on between frames, and advance only while the debug display is on.
 */
#include "engine/client/client.h"

#include "base/clock.h"
#include "base/math.h"
#include "base/mem.h"
#include "base/str.h"
#include "engine/game_client.h"
#include "engine/graphics.h"
#include "engine/shared/config.h"

static constexpr float TEXT_LEFT = 2.0f;
static constexpr float TEXT_SIZE = 16.0f;
static constexpr float LINE_HEIGHT = 12.0f;
static constexpr float SUMMARY_TOP = 2.0f;
static constexpr float TRAFFIC_TOP = SUMMARY_TOP + LINE_HEIGHT;
static constexpr float PREDICTION_TOP = 70.0f;
static constexpr float ITEM_RATES_TOP = 100.0f;

static constexpr int KILOBYTE = 1024;
static constexpr int BITS_PER_BYTE = 8;
static constexpr int PACKET_OVERHEAD = 42; // the Ethernet, IPv4 and UDP headers
static constexpr float NEWEST_FRAME_WEIGHT = 0.1f;

// The attribute has the compiler check the arguments from the fourth on against the format in the
// third.
[[gnu::format(printf, 3, 4)]] static void DrawText(IGraphics *pGraphics, float y, const char *pFormat, ...)
{
	char aText[256];
	va_list Args;
	va_start(Args, pFormat);
	str_format_list(aText, sizeof(aText), pFormat, Args);
	va_end(Args);
	pGraphics->QuadsText(TEXT_LEFT, y, TEXT_SIZE, 1.0f, 1.0f, 1.0f, 1.0f, aText);
}

void CClient::DebugRender()
{
	if(!g_Config.m_Debug)
		return;

	const int64_t Now = time_get();
	m_pGraphics->TextureSet(m_DebugFont);
	m_pGraphics->MapScreen(0.0f, 0.0f, m_pGraphics->m_ScreenWidth, m_pGraphics->m_ScreenHeight);

	RenderDebugSummary();
	RenderDebugTraffic(Now);
	RenderDebugItemRates();
	// Both clocks are read at the same moment, so the time spent drawing does not enter the
	// difference.
	DrawText(m_pGraphics, PREDICTION_TOP, "pred: %d ms",
		saturate_to_int(time_to_ms(m_PredictedTime.Get(Now) - m_GameTime.Get(Now))));
	if(g_Config.m_DbgGraphs)
		RenderDebugGraphs();
}

void CClient::RenderDebugSummary()
{
	// A moving average keeps the shown rate readable. With an average of 10 ms, a frame of 20 ms
	// raises it to 11 ms.
	m_AverageFrameTime = mix(m_AverageFrameTime, m_RenderFrameTime, NEWEST_FRAME_WEIGHT);
	DrawText(m_pGraphics, SUMMARY_TOP, "ticks: %8d %8d mem %dk %d  gfxmem: %dk  fps: %3d", m_CurGameTick, m_PredTick,
		mem_stats()->m_AllocatedBytes / KILOBYTE, mem_stats()->m_TotalAllocations.load(),
		m_pGraphics->MemoryUsage() / KILOBYTE, truncate_to_int(1.0f / m_AverageFrameTime));
}

// One direction's figures. Without any packet it shows one, so that there is an average.
static void FormatTraffic(char *pBuffer, int BufferSize, int Packets, int Bytes)
{
	// The product is computed in 64 bits, so a huge packet count ends at the limit of int and does
	// not overflow.
	const int Total = saturate_to_int(Bytes + static_cast<int64_t>(Packets) * PACKET_OVERHEAD);
	const int ShownPackets = std::max(Packets, 1);
	const int Overhead = saturate_to_int(static_cast<int64_t>(ShownPackets) * PACKET_OVERHEAD);
	// A kilobit is 1024 / 8 = 128 bytes. For 10 packets with 1000 bytes, the overhead is 420, the
	// total 1420, the rate 1420 / 128 = 11 and the average 100.
	str_format(pBuffer, BufferSize, "%3d %5d+%4d=%5d (%3d kbps) avg: %5d", ShownPackets, Bytes, Overhead, Total,
		Total / (KILOBYTE / BITS_PER_BYTE), Bytes / ShownPackets);
}

void CClient::RenderDebugTraffic(int64_t Now)
{
	// Samples are taken just over a second apart, so their difference serves as a rate per second
	// and stays still between samples.
	if(Now - m_TrafficSampleTime > time_freq())
	{
		m_TrafficSampleTime = Now;
		// The old sample must be saved before net_stats overwrites it.
		m_PrevTraffic = m_CurTraffic;
		net_stats(&m_CurTraffic);
	}

	char aSent[96];
	// The counters may wrap around, and a wrapping difference still gives the right amount.
	FormatTraffic(aSent, sizeof(aSent), wrapping_sub(m_CurTraffic.m_SentPackets, m_PrevTraffic.m_SentPackets),
		wrapping_sub(m_CurTraffic.m_SentBytes, m_PrevTraffic.m_SentBytes));
	char aReceived[96];
	FormatTraffic(aReceived, sizeof(aReceived),
		wrapping_sub(m_CurTraffic.m_ReceivedPackets, m_PrevTraffic.m_ReceivedPackets),
		wrapping_sub(m_CurTraffic.m_ReceivedBytes, m_PrevTraffic.m_ReceivedBytes));
	DrawText(m_pGraphics, TRAFFIC_TOP, "send: %s\nrecv: %s", aSent, aReceived);
}

void CClient::RenderDebugItemRates()
{
	float y = ITEM_RATES_TOP;
	for(int Type = 0; Type < CSnapshotDelta::NUM_COUNTED_TYPES; Type++)
	{
		const auto [Bits, Updates] = m_SnapshotDelta.Traffic(Type);
		if(Bits == 0)
			continue;
		// The columns are bytes, updates and bytes per update. For example, 4000 bits in 10
		// updates show as 500, 10 and 50.
		DrawText(m_pGraphics, y, "%4d %20s: %8d %8d %8d", Type, m_pGameClient->GetItemName(Type),
			saturate_to_int(Bits / BITS_PER_BYTE), saturate_to_int(Updates),
			saturate_to_int(Bits / Updates / BITS_PER_BYTE));
		// Skipped types do not get here, so the list has no gaps.
		y += LINE_HEIGHT;
	}
}

void CClient::RenderDebugGraphs()
{
	const float ScreenWidth = m_pGraphics->m_ScreenWidth;
	const float w = ScreenWidth / 4.0f;
	const float h = m_pGraphics->m_ScreenHeight / 6.0f;
	const float Spacing = ScreenWidth / 100.0f;
	const float x = ScreenWidth - w - Spacing;
	// On a screen of 800 by 600, the spacing is 8 and a graph is 100 high, which puts the rows at
	// 40, 148 and 256.
	const auto RowTop = [&](int Row) { return 5.0f * Spacing + Row * (h + Spacing); };

	m_FpsGraph.ScaleMax();
	m_FpsGraph.ScaleMin();
	m_FpsGraph.Render(m_pGraphics, m_DebugFont, x, RowTop(0), w, h, "FPS");
	m_InputtimeMarginGraph.Render(m_pGraphics, m_DebugFont, x, RowTop(1), w, h, "Prediction Margin");
	m_GametimeMarginGraph.Render(m_pGraphics, m_DebugFont, x, RowTop(2), w, h, "Gametime Margin");
}
