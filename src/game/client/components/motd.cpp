/*
 * Keeps the server's message in a fixed buffer and one deadline on the clock; the panel counts as
 * shown while the current time is below that deadline. An arriving message sets both, while input
 * and rendering only ask whether the deadline has passed. Setting it to 0 is therefore enough to
 * hide the panel.
 */
#include "game/client/components/motd.h"

#include "base/clock.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"

static constexpr float SCREEN_HEIGHT = 1200.0f;
static constexpr float PANEL_TOP = 150.0f;
static constexpr float PANEL_WIDTH = 650.0f;
static constexpr float PANEL_HEIGHT = 800.0f;
static constexpr float PANEL_ROUNDING = 40.0f;
static constexpr vec4 PANEL_COLOR = {0.0f, 0.0f, 0.0f, 0.5f};
static constexpr float MARGIN = 40.0f;
static constexpr float FONT_SIZE = 32.0f;

// A server's settings can't hold a line break, so they spell it as a backslash and an n.
static void DecodeLineBreaks(char *pText)
{
	for(; *pText; pText++)
	{
		if(pText[0] == '\\' && pText[1] == 'n')
		{
			// Two characters replace two, so the text can be decoded in place: a backslash and an
			// n between two words become a space and a line feed, and the length stays the same.
			pText[0] = ' ';
			pText[1] = '\n';
		}
	}
}

bool CMotd::IsActive() const
{
	return time_get() < m_ServerMotdTime;
}

void CMotd::OnStateChange(int, int OldState)
{
	if(OldState == IClient::STATE_OFFLINE || OldState == IClient::STATE_ONLINE)
		Clear();
}

void CMotd::OnMessage(int MsgId, const void *pRawMsg)
{
	const auto *pMotd = MessageAs<CNetMsg_Sv_Motd>(MsgId, pRawMsg);
	if(!pMotd || m_pClient->IsDemoPlayback())
		return;
	str_copy(m_aServerMotd, pMotd->m_pMessage);
	DecodeLineBreaks(m_aServerMotd);
	// An empty message or a display time of 0 also hides a panel that an earlier message opened.
	const bool Show = m_aServerMotd[0] && g_Config.m_ClMotdTime > 0;
	m_ServerMotdTime = Show ? time_get() + g_Config.m_ClMotdTime * time_freq() : 0;
}

bool CMotd::OnInput(IInput::CEvent Event)
{
	// The key counts as handled only when it closed the panel.
	if(!IsActive() || !(Event.m_Flags & IInput::FLAG_PRESS) || Event.m_Key != KEY_ESCAPE)
		return false;
	Clear();
	return true;
}

void CMotd::OnRender()
{
	if(!IsActive())
		return;
	const float Left = (Graphics()->MapScreenToHeight(SCREEN_HEIGHT) - PANEL_WIDTH) / 2;

	Graphics()->BlendNormal();
	RenderTools()->BeginSolid(PANEL_COLOR);
	RenderTools()->DrawRoundRect(Left, PANEL_TOP, PANEL_WIDTH, PANEL_HEIGHT, PANEL_ROUNDING);
	Graphics()->QuadsEnd();

	constexpr int TEXT_WIDTH = static_cast<int>(PANEL_WIDTH - 2 * MARGIN);
	TextRender()->Text(nullptr, Left + MARGIN, PANEL_TOP + MARGIN, FONT_SIZE, m_aServerMotd, TEXT_WIDTH);
}
