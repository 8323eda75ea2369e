// The race's part of the display. The server reports the time once a second, and the fraction is counted here.
#include "game/client/components/hud.h"

#include "base/color.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"
#include "game/client/finish_line.h"
#include "game/client/race_time.h"
#include "game/localization.h"

static constexpr int HUNDREDTHS_PER_SECOND = 100;

void CHud::OnReset()
{
	m_RaceState = RACE_IDLE;
	m_RaceTime = 0;
	m_CheckpointTick = 0;
	m_CheckpointDiff = 0.0f;
	m_ServerRecord = 0.0f;
}

void CHud::OnMessage(int MsgId, const void *pRawMsg)
{
	if(const auto *pTime = MessageAs<CNetMsg_Sv_RaceTime>(MsgId, pRawMsg))
	{
		m_RaceState = RACE_STARTED;
		// A negative time counts as zero, and RenderTime shows no clock for a zero time.
		m_RaceTime = std::max(pTime->m_Time, 0);
		m_RaceHundredths = 0;
		// The starting point for CountHundredths, so that the fraction grows only by ticks that
		// pass after this report.
		m_LastChangeTick = Client()->m_PredTick;
		// A report without a difference leaves the last one alone, so it stays up for its full
		// time while later reports arrive.
		if(pTime->m_CheckpointDiff != 0)
		{
			m_CheckpointTick = Client()->m_CurGameTick;
			// The message carries hundredths of a second: -125 becomes -1.25, a gain on the time
			// compared with.
			m_CheckpointDiff = static_cast<float>(pTime->m_CheckpointDiff) / HUNDREDTHS_PER_SECOND;
		}
	}
	else if(const auto *pRecord = MessageAs<CNetMsg_Sv_Record>(MsgId, pRawMsg))
		m_ServerRecord = static_cast<float>(pRecord->m_Time) / 1000.0f;
	else if(IsOwnDeath(*m_pClient, MsgId, pRawMsg))
	{
		m_RaceState = RACE_IDLE;
		m_RaceTime = 0;
		// Zero marks that there is no checkpoint to show, so the difference itself can stay as it
		// is. The server's record outlives the death too.
		m_CheckpointTick = 0;
	}
	else if(const std::optional<CFinishLine> Finish = FinishLineOf(MsgId, pRawMsg))
	{
		// Unlike the recorders, the display accepts a longer name that is the player's when cut to size.
		const CGameClient::CClientData *pLocal = m_pClient->LocalClient();
		if(!pLocal || str_comp_num(Finish->m_aName, pLocal->m_aName, MAX_NAME_LENGTH - 1) != 0)
			return;
		m_RaceState = RACE_FINISHED;
		m_FinishTime = Finish->Time();
	}
}

void CHud::RenderTime()
{
	constexpr float LINE = 20.0f, FONT_SIZE = 12.0f;
	if(!m_pClient->m_IsRace)
		return;

	char aText[128];
	if(m_RaceState == RACE_FINISHED)
	{
		str_format(aText, sizeof(aText), "%s: %s", Localize("Finish time"), CRaceTimeText(m_FinishTime).m_aText);
		TextRender()->TextCentered(m_Width / 2, LINE, FONT_SIZE, aText);
	}
	else if(m_RaceState == RACE_STARTED && m_RaceTime != 0)
	{
		// Centred by a fixed text, so that the digits stay where they are.
		str_format(aText, sizeof(aText), "%02d:%02d.%d", m_RaceTime / SECONDS_PER_MINUTE,
			m_RaceTime % SECONDS_PER_MINUTE, m_RaceHundredths / 10);
		TextRender()->TextLeft((m_Width - TextRender()->Width(FONT_SIZE, "00:00.0")) / 2, LINE, FONT_SIZE, aText);
	}
	// The finish leaves m_RaceTime as it was, so the last checkpoint's difference can still fade
	// out beneath the finish time.
	if(m_RaceTime != 0)
		RenderCheckpointDiff();
	// Runs in each race frame, whatever the state, so that m_LastChangeTick keeps up. The clock
	// drawn above therefore shows the count of the frame before.
	CountHundredths();
}

void CHud::RenderCheckpointDiff() const
{
	constexpr float SECONDS_SHOWN = 6.0f, SECONDS_FADING = 2.0f;
	constexpr float LINE = 33.0f, FONT_SIZE = 10.0f;
	constexpr vec4 COLOR_SLOWER = {1.0f, 0.5f, 0.5f, 1.0f}, COLOR_FASTER = {0.5f, 1.0f, 0.5f, 1.0f};
	const int Age = saturating_sub(Client()->m_CurGameTick, m_CheckpointTick);
	// At 50 ticks a second, a difference that is 250 ticks old has 1 second left and is drawn at
	// half opacity.
	const float SecondsLeft = SECONDS_SHOWN - static_cast<float>(Age) / static_cast<float>(Client()->m_GameTickSpeed);
	if(!g_Config.m_ClShowCheckpointDiff || m_CheckpointTick == 0 || SecondsLeft <= 0.0f)
		return;

	char aText[32];
	str_format(aText, sizeof(aText), "%+5.2f", m_CheckpointDiff);
	const vec4 Color = m_CheckpointDiff > 0.0f ? COLOR_SLOWER : COLOR_FASTER;
	TextRender()->SetColor(with_alpha(Color, std::min(SecondsLeft / SECONDS_FADING, 1.0f)));
	TextRender()->TextCentered(m_Width / 2, LINE, FONT_SIZE, aText);
	TextRender()->SetColor(COLOR_WHITE);
}

void CHud::CountHundredths()
{
	// A slow frame spans several ticks.
	const int TickSpeed = Client()->m_GameTickSpeed;
	// The exchange stores the present tick and hands back the previous one, so no tick is counted
	// twice.
	const int Ticks = saturating_sub(Client()->m_PredTick, std::exchange(m_LastChangeTick, Client()->m_PredTick));
	// A prediction tick that moved backwards adds nothing, and a long stall adds one second at
	// most. At 50 ticks a second each tick is worth 2 hundredths, so 3 ticks add 6.
	m_RaceHundredths += std::clamp(Ticks, 0, TickSpeed) * (HUNDREDTHS_PER_SECOND / TickSpeed);
	// The fraction wraps without a carry, because the whole seconds change only by the server's
	// report: 98 and 4 more give 2.
	m_RaceHundredths %= HUNDREDTHS_PER_SECOND;
}

void CHud::RenderRecord() const
{
	constexpr float LINE = 40.0f, FONT_SIZE = 6.0f;
	// Zero is what OnReset leaves, and stands for no record received.
	if(!m_pClient->m_IsRace || m_ServerRecord <= 0.0f || !g_Config.m_ClShowRecords || !g_Config.m_ClShowServerRecord)
		return;

	char aText[128];
	str_format(aText, sizeof(aText), "%s: %s", Localize("Server best"), CRaceTimeText(m_ServerRecord).m_aText);
	TextRender()->TextLeft(MARGIN, LINE, FONT_SIZE, aText);
}
