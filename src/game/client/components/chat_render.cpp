/*
 * Draws the line being typed and the lines received, in units of a screen that is 300 high.
 * OnRender sets up that mapping first, because both passes lay out their text in it. The input's
 * scroll offset is worked out again only when m_InputUpdate is set. Received lines are stacked
 * upwards until one is empty, expired or too tall for the room left. Their heights are cached in
 * the lines themselves, one for each layout, so a slot that gets new text needs both heights set
 * back to NOT_MEASURED.
 */
#include "game/client/components/chat.h"

#include "base/clock.h"
#include "base/color.h"
#include "base/utf8.h"
#include "engine/text_render.h"
#include "game/client/components/scoreboard.h"
#include "game/localization.h"

#include <algorithm>

static constexpr float SCREEN_HEIGHT = 300.0f;
static constexpr float LEFT = 5.0f;

static constexpr float INPUT_TOP = 280.0f;
static constexpr float INPUT_FONT_SIZE = 8.0f;
static constexpr float INPUT_SPARED_WIDTH = 190.0f; // left to the HUD
static constexpr int INPUT_MAX_LINES = 2;

static constexpr float LINES_BOTTOM = 272.0f;
static constexpr float LINE_FONT_SIZE = 6.0f;
static constexpr int64_t LINE_SHOW_TIME = 16 * time_freq();
static constexpr int64_t LINE_FADE_TIME = 2 * time_freq(); // the last of that time

// The room that the lines have.
struct CChatArea
{
	float m_Width;
	float m_Top;
};
static constexpr CChatArea AREA_NORMAL = {200.0f, 200.0f};
// The width must stay equal to the normal one: both areas use LAYOUT_NORMAL and so share one
// cached height, which depends on where the text wraps.
static constexpr CChatArea AREA_SHOW_ALL = {AREA_NORMAL.m_Width, 50.0f};
static constexpr CChatArea AREA_BESIDE_SCOREBOARD = {90.0f, 230.0f};

static constexpr vec3 SERVER_COLOR = {1.0f, 1.0f, 0.5f};

vec3 CChat::CLine::NameColor() const
{
	if(m_ClientID == SERVER_ID)
		return SERVER_COLOR;
	if(m_Team)
		return {0.45f, 0.9f, 0.45f};
	switch(m_NameColor)
	{
	case TEAM_RED: return {1.0f, 0.5f, 0.5f};
	case TEAM_BLUE: return {0.7f, 0.7f, 1.0f};
	case TEAM_SPECTATORS: return {0.75f, 0.5f, 0.75f};
	default: return {0.8f, 0.8f, 0.8f};
	}
}

vec3 CChat::CLine::TextColor() const
{
	if(m_ClientID == SERVER_ID)
		return SERVER_COLOR;
	// Being named outranks team chat here but not in NameColor, so a team line that names the
	// player has a green name and red text.
	if(m_Highlighted)
		return {1.0f, 0.5f, 0.5f};
	if(m_Team)
		return {0.65f, 1.0f, 0.65f};
	return {1.0f, 1.0f, 1.0f};
}

void CChat::OnRender()
{
	const float ScreenWidth = Graphics()->MapScreenToHeight(SCREEN_HEIGHT);
	if(IsActive())
		RenderInput(ScreenWidth);
	RenderLines();
	// RenderLine leaves its last colour and fade set, and the input line of the next frame sets no
	// colour of its own.
	TextRender()->SetColor(COLOR_WHITE);
}

void CChat::RenderInput(float ScreenWidth)
{
	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, LEFT, INPUT_TOP, INPUT_FONT_SIZE, TEXTFLAG_RENDER);
	Cursor.m_LineWidth = ScreenWidth - INPUT_SPARED_WIDTH;
	Cursor.m_MaxLines = INPUT_MAX_LINES;
	TextRender()->TextEx(&Cursor, m_Mode == MODE_ALL ? Localize("All") : Localize("Team"), -1);
	TextRender()->TextEx(&Cursor, ": ", -1);

	// The cursor already stands behind the "All: " or "Team: " label, so the label's width counts
	// when the text is measured.
	if(m_InputUpdate)
		ScrollToCaret(Cursor);
	m_InputUpdate = false;
	TextRender()->TextWithCaret(&Cursor, m_Input.Text() + m_ChatStringOffset, m_Input.Cursor() - m_ChatStringOffset);
}

void CChat::ScrollToCaret(const CTextCursor &Start)
{
	const char *pText = m_Input.Text();
	const int Caret = m_Input.Cursor();
	const auto CaretIsVisible = [&] {
		CTextCursor Cursor = Start;
		// Without TEXTFLAG_RENDER the copied cursor only measures.
		Cursor.m_Flags = 0;
		TextRender()->TextEx(&Cursor, pText + m_ChatStringOffset, Caret - m_ChatStringOffset);
		// The caret takes up room too and can itself be what wraps onto a third line.
		TextRender()->TextEx(&Cursor, "|", -1);
		return Cursor.m_LineCount <= INPUT_MAX_LINES;
	};

	// Erasing at the end brings the beginning back.
	const int NumErased = std::max(m_OldChatStringLength - m_Input.Length(), 0);
	// With an offset of 10, going from 40 bytes to 37 gives 7. The upper bound brings the start
	// back to a caret that has moved to the left of it.
	m_ChatStringOffset = std::clamp(m_ChatStringOffset - NumErased, 0, Caret);
	// Back to the first byte of the code point that the offset is in.
	if(m_ChatStringOffset < Caret)
		m_ChatStringOffset = str_utf8_rewind(pText, m_ChatStringOffset + 1);

	// Drops one code point at a time from the front. The loop ends at the caret at the latest, so
	// the caret's position relative to the offset is never negative.
	while(m_ChatStringOffset < Caret && !CaretIsVisible())
		m_ChatStringOffset = std::min(str_utf8_forward(pText, m_ChatStringOffset), Caret);
}

// From the newest upwards.
void CChat::RenderLines()
{
	const int Layout = m_pClient->m_pScoreboard->Active() ? LAYOUT_BESIDE_SCOREBOARD : LAYOUT_NORMAL;
	const CChatArea &FreeArea = m_Show ? AREA_SHOW_ALL : AREA_NORMAL;
	const CChatArea &Area = Layout == LAYOUT_NORMAL ? FreeArea : AREA_BESIDE_SCOREBOARD;

	const int64_t Now = time_get();
	float y = LINES_BOTTOM;
	for(int i = 0; i < MAX_LINES; i++)
	{
		// MAX_LINES is added because the remainder of a negative number is negative in C++: with
		// the newest line in slot 2, i = 5 gives (2 - 5 + 25) % 25 = 22.
		CLine &Line = m_aLines[(m_CurrentLine - i + MAX_LINES) % MAX_LINES];
		// When old lines are shown too, each counts as new, so none expires or fades.
		const int64_t TimeLeft = m_Show ? LINE_SHOW_TIME : Line.m_Time + LINE_SHOW_TIME - Now;
		if(Line.m_Time == 0 || TimeLeft < 0)
			break;

		float &Height = Line.m_YOffset[Layout];
		if(Height < 0.0f)
			Height = MeasureLine(Line, Area.m_Width);
		y -= Height;
		// A line that would stick out at the top is left out whole, and so are all older ones.
		if(y < Area.m_Top)
			break;
		// With one second left the alpha is 1 / 2 = 0.5; above two seconds it is capped at 1.
		RenderLine(Line, y, Area.m_Width, std::min(static_cast<float>(TimeLeft) / LINE_FADE_TIME, 1.0f));
	}
}

float CChat::MeasureLine(const CLine &Line, float LineWidth) const
{
	// Font size, width and order of the texts must match RenderLine, or lines would overlap or
	// leave gaps. Starting at y = 0 makes the last row's y plus one font size the total height.
	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, LEFT, 0.0f, LINE_FONT_SIZE, 0);
	Cursor.m_LineWidth = LineWidth;
	TextRender()->TextEx(&Cursor, Line.m_aName, -1);
	TextRender()->TextEx(&Cursor, Line.m_aText, -1);
	return Cursor.m_Y + Cursor.m_FontSize;
}

void CChat::RenderLine(const CLine &Line, float y, float LineWidth, float Alpha) const
{
	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, LEFT, y, LINE_FONT_SIZE, TEXTFLAG_RENDER);
	Cursor.m_LineWidth = LineWidth;
	TextRender()->SetColor(with_alpha(Line.NameColor(), Alpha));
	TextRender()->TextEx(&Cursor, Line.m_aName, -1);
	TextRender()->SetColor(with_alpha(Line.TextColor(), Alpha));
	TextRender()->TextEx(&Cursor, Line.m_aText, -1);
}
