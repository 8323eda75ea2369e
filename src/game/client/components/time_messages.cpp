/*
 * Finish times announced in the chat go into a fixed ring of entries, which is drawn from the
 * oldest to the newest until each one expires. A parsed finish moves m_Newest on and overwrites
 * the slot there; a record line that comes after it only fills in the difference of that newest
 * slot. Rendering walks the ring from the slot behind m_Newest, and each entry is laid out from
 * right to left, every piece ending where the previous one began.
 */
#include "game/client/components/time_messages.h"

#include "base/clock.h"
#include "base/color.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"
#include "game/client/anim_state.h"
#include "game/client/finish_line.h"
#include "game/client/race_time.h"

// In units of time_get(). The lifetime includes the fade: 8 seconds opaque, then 2 fading.
static constexpr int64_t LIFETIME = 10 * time_freq();
static constexpr int64_t FADE_TIME = 2 * time_freq();

static constexpr float SCREEN_HEIGHT = 1485.0f;
static constexpr float RIGHT_MARGIN = 10.0f;
static constexpr float TOP = 20.0f;
static constexpr float TOP_BELOW_FPS = 60.0f;
static constexpr float LINE_HEIGHT = 46.0f;
static constexpr float FONT_SIZE = 36.0f;
static constexpr float DIFF_GAP = 16.0f;
static constexpr float FLAG_SIZE = 52.0f;
static constexpr float NAME_GAP = 10.0f;
static constexpr vec2 BIX_OFFSET = {-28.0f, 28.0f}; // from the top left of the name

static constexpr vec4 COLOR_RECORD = {0.0f, 0.5f, 1.0f, 1.0f};
static constexpr vec4 COLOR_FASTER = {0.5f, 1.0f, 0.5f, 1.0f};
static constexpr vec4 COLOR_SLOWER = {0.7f, 0.7f, 0.7f, 1.0f};

void CTimeMessages::OnReset()
{
	std::ranges::fill(m_aEntries, CEntry());
	m_Newest = 0;
}

void CTimeMessages::OnMessage(int MsgId, const void *pRawMsg)
{
	const auto *pChat = MessageAs<CNetMsg_Sv_Chat>(MsgId, pRawMsg);
	if(!m_pClient->m_IsRace || !pChat || IsClientID(pChat->m_ClientID))
		return;

	if(const std::optional<CFinishLine> Finish = ParseFinishLine(pChat->m_pMessage))
		AddFinish(*Finish);

	// This line follows the finish that it belongs to.
	constexpr char NEW_RECORD[] = "New record: ";
	if(str_starts_with(pChat->m_pMessage, NEW_RECORD))
	{
		const float Diff = str_tofloat(pChat->m_pMessage + str_length(NEW_RECORD));
		// 0 stands for no record, so a value that is not finite leaves RenderEntry with the
		// player's own difference.
		m_aEntries[m_Newest].m_RecordDiff = std::isfinite(Diff) ? Diff : 0.0f;
	}
}

void CTimeMessages::AddFinish(const CFinishLine &Finish)
{
	const int ClientID = m_pClient->FindClientByName(Finish.m_aName);
	if(ClientID < 0)
		return;
	const CGameClient::CClientData &Player = m_pClient->m_aClients[ClientID];

	// Wraps from 6 to 0 and so reuses the oldest slot.
	m_Newest = (m_Newest + 1) % MAX_ENTRIES;
	CEntry &Entry = m_aEntries[m_Newest];
	Entry = {
		.m_Time = Finish.Time(), .m_ClientID = ClientID, .m_RenderInfo = Player.m_RenderInfo, .m_Arrival = time_get()};
	// Name and looks are copies, so the line stays the same when the player leaves or changes
	// them.
	str_copy(Entry.m_aName, Player.m_aName);
	// Without an earlier best the difference stays 0. A best of 63.0 and a finish of 61.5 give
	// -1.5, which is faster.
	if(Player.m_RaceTime > 0.0f)
		Entry.m_Diff = Finish.Time() - Player.m_RaceTime;
}

void CTimeMessages::OnRender()
{
	if(!m_pClient->m_IsRace)
		return;

	const float Right = Graphics()->MapScreenToHeight(SCREEN_HEIGHT) - RIGHT_MARGIN;
	float y = g_Config.m_ClShowfps ? TOP_BELOW_FPS : TOP;
	for(int i = 1; i <= MAX_ENTRIES; i++)
	{
		// With m_Newest at 2 the order is 3, 4, 5, 6, 0, 1, 2.
		const CEntry &Entry = m_aEntries[(m_Newest + i) % MAX_ENTRIES];
		const int64_t TimeLeft = Entry.m_Arrival + LIFETIME - time_get();
		// An expired entry takes up no line, so those after it move up.
		if(TimeLeft < 0)
			continue;
		// One second left gives an alpha of 0.5; two or more give 1.
		RenderEntry(Entry, Right, y, std::min(static_cast<float>(TimeLeft) / FADE_TIME, 1.0f));
		y += LINE_HEIGHT;
	}
}

float CTimeMessages::RenderLeftwards(const char *pText, float Right, float y) const
{
	const float Left = Right - TextRender()->Width(FONT_SIZE, pText);
	TextRender()->TextLeft(Left, y, FONT_SIZE, pText);
	return Left;
}

void CTimeMessages::RenderEntry(const CEntry &Entry, float Right, float y, float Alpha) const
{
	float x = Right;
	vec4 Color = COLOR_WHITE;
	const bool IsRecord = Entry.m_RecordDiff != 0.0f;
	if(const float Diff = IsRecord ? Entry.m_RecordDiff : Entry.m_Diff; Diff != 0.0f)
	{
		const vec4 DiffColor = IsRecord ? COLOR_RECORD : Diff < 0.0f ? COLOR_FASTER : COLOR_SLOWER;
		char aDiff[32];
		str_format(aDiff, sizeof(aDiff), "(%+5.3f)", Diff);
		TextRender()->SetColor(with_alpha(DiffColor, Alpha));
		x = RenderLeftwards(aDiff, x, y) - DIFF_GAP;
		// Only the local player's own time takes the colour of the difference.
		if(Entry.m_ClientID == Snap().m_LocalClientID)
			Color = DiffColor;
	}

	TextRender()->SetColor(with_alpha(Color, Alpha));
	// Now the left edge of the flag, which fills the space up to the time.
	x = RenderLeftwards(CRaceTimeText(Entry.m_Time).m_aText, x, y) - FLAG_SIZE;

	RenderTools()->BeginImage(IMAGE_RACEFLAG);
	RenderTools()->SetColor(with_alpha(COLOR_WHITE, Alpha));
	Graphics()->DrawQuadTL(x, y, FLAG_SIZE, FLAG_SIZE);
	Graphics()->QuadsEnd();

	x = RenderLeftwards(Entry.m_aName, x - NAME_GAP, y);
	TextRender()->SetColor(COLOR_WHITE);

	CBixRenderInfo Info = Entry.m_RenderInfo;
	Info.m_ColorBody.a = Alpha;
	Info.m_ColorFeet.a = Alpha;
	// This looks at the player's own difference even when the record's is the one shown.
	const int Emote = Entry.m_Diff < 0.0f ? EMOTE_HAPPY : EMOTE_NORMAL;
	RenderTools()->RenderBix(CAnimState::GetIdle(), Info, Emote, vec2(-1.0f, 0.0f), vec2(x, y) + BIX_OFFSET, true);
}
