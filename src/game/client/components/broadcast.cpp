/*
 * Shows the server's latest broadcast, centred. OnMessage stores the text, sets its end time and
 * measures it once; OnRender draws it at the stored offset until then, except while the scoreboard
 * or the motd is active.
 */
#include "game/client/components/broadcast.h"

#include "base/clock.h"
#include "base/str.h"
#include "engine/text_render.h"
#include "game/client/components/motd.h"
#include "game/client/components/scoreboard.h"

static constexpr float SCREEN_HEIGHT = 300.0f;
static constexpr float TOP = 40.0f;
static constexpr float FONT_SIZE = 12.0f;
static constexpr int64_t SHOW_TIME = 10 * time_freq();

void CBroadcast::OnMessage(int MsgId, const void *pRawMsg)
{
	const auto *pBroadcast = MessageAs<CNetMsg_Sv_Broadcast>(MsgId, pRawMsg);
	if(!pBroadcast)
		return;
	str_copy(m_aBroadcastText, pBroadcast->m_pMessage);
	m_BroadcastTime = time_get() + SHOW_TIME;

	// Text must be measured under the mapping that it is drawn in.
	const float Width = Graphics()->MapScreenToHeight(SCREEN_HEIGHT);
	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, 0.0f, 0.0f, FONT_SIZE, TEXTFLAG_STOP_AT_END);
	Cursor.m_LineWidth = Width;
	TextRender()->TextEx(&Cursor, m_aBroadcastText, -1);
	// Measuring began at 0, so m_X is the text's width. On a screen 400 wide, a text of 100 gets
	// the offset 150, which leaves 150 on each side.
	m_BroadcastRenderOffset = (Width - Cursor.m_X) / 2;
}

void CBroadcast::OnRender()
{
	if(time_get() >= m_BroadcastTime || m_pClient->m_pScoreboard->Active() || m_pClient->m_pMotd->IsActive())
		return;
	const float Width = Graphics()->MapScreenToHeight(SCREEN_HEIGHT);
	TextRender()->TextCut(m_BroadcastRenderOffset, TOP, FONT_SIZE, m_aBroadcastText, Width - m_BroadcastRenderOffset);
}
