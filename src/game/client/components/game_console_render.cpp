// From the top of the screen down: the heading, the backlog, the prompt with the input, a line of candidates or help,
// and the bar at the lower edge. All but the heading is placed from that edge, and slides with it.
#include "game/client/components/game_console.h"

#include "base/color.h"
#include "base/str.h"
#include "engine/text_render.h"
#include "game/localization.h"
#include "game/tables/content.h"

#include <algorithm>

static constexpr float FONT_SIZE = 10.0f;
static constexpr float LEFT = 3.0f; // of the prompt and the candidates
static constexpr float MARGIN = 10.0f;
static constexpr float HEADING_HEIGHT = 12.5f;
static constexpr float ENTRY_SPACING = 1.0f;
static constexpr float CANDIDATE_SPACING = 7.0f;

// Above the lower edge.
static constexpr float BAR_HEIGHT = 10.0f;
static constexpr float CANDIDATES_RISE = 25.0f;
// With the lower edge at 300, the prompt is at 260.5, the candidates at 275 and the bar at 290.
static constexpr float PROMPT_RISE = 39.5f;

static constexpr float SHADOW_HEIGHT = 10.0f;
static constexpr vec4 LOCAL_COLOR = {0.2f, 0.2f, 0.2f, 0.9f};
static constexpr vec4 REMOTE_COLOR = {0.4f, 0.2f, 0.2f, 0.9f};
static constexpr vec4 BAR_COLOR = {1.0f, 1.0f, 1.0f, 0.9f};
static constexpr vec4 MATCH_COLOR = {229 / 255.0f, 185 / 255.0f, 4 / 255.0f, 1.0f};
static constexpr vec4 CHOSEN_BOX_COLOR = with_alpha(MATCH_COLOR, 0.85f);
static constexpr vec4 CHOSEN_TEXT_COLOR = {0.05f, 0.05f, 0.05f, 1.0f};
static constexpr vec4 CANDIDATE_COLOR = {0.5f, 0.5f, 0.5f, 1.0f};
static constexpr vec4 SYNTAX_COLOR = {0.75f, 0.75f, 0.75f, 1.0f};

void CGameConsole::Render(float Width, float Height)
{
	RenderBackground(Width, Height);

	TextRender()->SetColor(COLOR_WHITE);
	// The input comes before the backlog, because its top, which moves up with each further line,
	// is where the backlog has to end.
	const float InputTop = RenderInput(Width, Height - PROMPT_RISE);
	if(CurrentConsole().m_Input.Length() > 0 && !CurrentConsole().AsksForPassword())
		RenderCandidates(Width, Height - CANDIDATES_RISE);

	// The candidates leave their own colours behind, so white is set again.
	TextRender()->SetColor(COLOR_WHITE);
	RenderBacklog(Width - MARGIN, InputTop);
	// Drawn last, so that it stays on top of an entry tall enough to reach up to it.
	RenderHeading(Width);
}

void CGameConsole::RenderBackground(float Width, float Height) const
{
	// Repeats of the textures per unit.
	constexpr vec2 BACKGROUND_TILING = {0.075f * 0.5f, 0.075f};
	constexpr float BAR_TILING = 0.015f;
	constexpr float BAR_TRIM = 0.1f; // keeps the bar's top and bottom from bleeding into each other

	Graphics()->BlendNormal();
	// Lies below the console and fades out downwards, while the second shadow darkens towards the
	// bar.
	RenderShadow(Height, Width, 0.5f, 0.0f);

	RenderTools()->BeginImage(IMAGE_CONSOLE_BG);
	RenderTools()->SetColor(m_ConsoleType == CONSOLETYPE_REMOTE ? REMOTE_COLOR : LOCAL_COLOR);
	// The vertical coordinate ends at 0 on the lower edge whatever the height, so the pattern
	// moves with the sliding console instead of being uncovered by it.
	Graphics()->QuadsSetSubset(0.0f, -Height * BACKGROUND_TILING.y, Width * BACKGROUND_TILING.x, 0.0f);
	Graphics()->DrawQuadTL(0.0f, 0.0f, Width, Height);
	Graphics()->QuadsEnd();

	RenderShadow(Height - BAR_HEIGHT - SHADOW_HEIGHT, Width, 0.0f, 0.25f);

	RenderTools()->BeginImage(IMAGE_CONSOLE_BAR);
	RenderTools()->SetColor(BAR_COLOR);
	Graphics()->QuadsSetSubset(0.0f, BAR_TRIM, Width * BAR_TILING, 1.0f - BAR_TRIM);
	Graphics()->DrawQuadTL(0.0f, Height - BAR_HEIGHT, Width, BAR_HEIGHT);
	Graphics()->QuadsEnd();
}

void CGameConsole::RenderShadow(float Top, float Width, float TopAlpha, float BottomAlpha) const
{
	const IGraphics::CColorVertex aLowerCorners[] = {{2, 0, 0, 0, BottomAlpha}, {3, 0, 0, 0, BottomAlpha}};
	// Gives all corners the top alpha; the next call then replaces it at the two lower ones, so
	// this order is needed. Black with differing alpha makes the gradient.
	RenderTools()->BeginSolid({0.0f, 0.0f, 0.0f, TopAlpha});
	Graphics()->SetColorVertex(aLowerCorners, std::size(aLowerCorners));
	Graphics()->DrawQuadTL(0.0f, Top, Width, SHADOW_HEIGHT);
	Graphics()->QuadsEnd();
}

const char *CGameConsole::Prompt() const
{
	if(m_ConsoleType == CONSOLETYPE_LOCAL)
		return "> ";
	// Having rights is tested first, so the other two prompts appear only without them.
	if(Client()->RconAuthed())
		return "rcon> ";
	return Client()->m_State == IClient::STATE_ONLINE ? "ENTER PASSWORD> " : "NOT CONNECTED> ";
}

// A long input grows upwards. Returns its top.
float CGameConsole::RenderInput(float Width, float PromptTop)
{
	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, LEFT, PromptTop, FONT_SIZE, TEXTFLAG_RENDER);
	TextRender()->TextEx(&Cursor, Prompt(), -1);
	// Drawing the prompt has moved the cursor to its end, which is where the input starts.
	const float Left = Cursor.m_X;
	const float LineWidth = Width - MARGIN - Left;

	const CLineInput &Typed = CurrentConsole().m_Input;
	// The asterisks go into a copy, so the real input stays as typed. One replaces each byte and
	// the terminator stays, so the caret's position fits both.
	char aShown[CLineInput::BUFFER_SIZE];
	str_copy(aShown, Typed.Text());
	if(CurrentConsole().AsksForPassword())
		std::fill_n(aShown, Typed.Length(), '*');

	// Counted after the masking, since asterisks can wrap differently from the letters behind
	// them. Three lines put the top 20 above the prompt.
	const int NumLines = TextRender()->TextLineCount(nullptr, FONT_SIZE, aShown, LineWidth);
	const float Top = PromptTop - static_cast<float>(NumLines - 1) * FONT_SIZE;
	TextRender()->SetCursor(&Cursor, Left, Top, FONT_SIZE, TEXTFLAG_RENDER);
	Cursor.m_LineWidth = LineWidth;
	TextRender()->TextWithCaret(&Cursor, aShown, Typed.Cursor());
	return Top;
}

void CGameConsole::RenderCandidates(float Width, float Top)
{
	CInstance &Shown = CurrentConsole();
	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, LEFT + Shown.m_CompletionRenderOffset, Top, FONT_SIZE, TEXTFLAG_RENDER);

	// The names are drawn as they are enumerated, each one starting where the last left the
	// cursor, with a gap between.
	const int NumCandidates = Shown.ForEachCandidate([&](int Index, const char *pName) {
		if(Index == Shown.m_CompletionChosen)
			RenderChosenCandidate(&Cursor, pName, Width);
		else
			RenderCandidate(&Cursor, pName);
		Cursor.m_X += CANDIDATE_SPACING;
	});
	// Help takes the place of the candidates once no name matches, for example when arguments
	// follow a command.
	if(NumCandidates == 0 && Shown.m_pCommandInfo)
		RenderHelp(&Cursor, *Shown.m_pCommandInfo);
}

// Also scrolls the line, from the next frame on, to bring this candidate into view.
void CGameConsole::RenderChosenCandidate(CTextCursor *pCursor, const char *pName, float Width)
{
	constexpr float BOX_OVERHANG = 3.0f;
	constexpr vec2 BOX_PADDING = {5.0f, 4.0f};

	// Saved before the text is drawn, because that moves the cursor and the scrolling below needs
	// the start.
	const float Left = pCursor->m_X;
	const float NameWidth = TextRender()->Width(FONT_SIZE, pName);
	RenderTools()->BeginSolid(CHOSEN_BOX_COLOR);
	RenderTools()->DrawRoundRect(
		Left - BOX_OVERHANG, pCursor->m_Y, NameWidth + BOX_PADDING.x, FONT_SIZE + BOX_PADDING.y, FONT_SIZE / 3);
	Graphics()->QuadsEnd();

	// The usual dark outline would only smudge dark letters.
	TextRender()->SetColor(CHOSEN_TEXT_COLOR);
	TextRender()->TextOutlineColor(0.0f, 0.0f, 0.0f, 0.0f);
	TextRender()->TextEx(pCursor, pName, -1);
	TextRender()->ResetColors();

	// A reference, so the change lasts beyond this frame. At a width of 400, a name that ends at
	// 430 moves the line left by 200 and then ends at 230. Stepping back to a name left of the
	// margin returns the line to its start.
	float &Offset = CurrentConsole().m_CompletionRenderOffset;
	if(Left < LEFT)
		Offset = 0.0f;
	else if(Left + NameWidth > Width)
		Offset -= Width / 2;
}

void CGameConsole::RenderCandidate(CTextCursor *pCursor, const char *pName)
{
	const char *pTyped = CurrentConsole().m_aCompletionBuffer;
	const char *pMatch = str_find_nocase(pName, pTyped);
	// A name without the typed text has nothing to highlight and is drawn in one colour.
	if(!pMatch)
	{
		TextRender()->SetColor(SYNTAX_COLOR);
		TextRender()->TextEx(pCursor, pName, -1);
		return;
	}

	// The name is drawn in three pieces. For "con" in "toggle_local_console" they are the 13
	// characters before it, the match, and "sole".
	const int MatchLength = str_length(pTyped);
	TextRender()->SetColor(CANDIDATE_COLOR);
	TextRender()->TextEx(pCursor, pName, static_cast<int>(pMatch - pName));
	TextRender()->SetColor(MATCH_COLOR);
	TextRender()->TextEx(pCursor, pMatch, MatchLength);
	TextRender()->SetColor(CANDIDATE_COLOR);
	TextRender()->TextEx(pCursor, pMatch + MatchLength, -1);
}

void CGameConsole::RenderHelp(CTextCursor *pCursor, const CConsoleCommand &Command) const
{
	char aText[512];
	// The blank at the end keeps the syntax apart, since both texts run on from the same cursor.
	str_format(aText, sizeof(aText), "Help: %s ", Command.m_pHelp);
	TextRender()->SetColor(COLOR_WHITE);
	TextRender()->TextEx(pCursor, aText, -1);

	str_format(aText, sizeof(aText), "Syntax: %s %s", Command.m_pName, Command.m_pParams);
	TextRender()->SetColor(SYNTAX_COLOR);
	TextRender()->TextEx(pCursor, aText, -1);
}

// Lines are counted, because the text cursor's height would miss the line breaks that a server can send.
float CGameConsole::EntryHeight(CBacklogEntry *pEntry, float LineWidth) const
{
	// Measured once and then kept in the entry, as the pages are worked out in every frame. Two
	// lines give a height of 21.
	if(pEntry->m_Height < 0.0f)
	{
		const int NumLines = TextRender()->TextLineCount(nullptr, FONT_SIZE, pEntry->Text(), LineWidth);
		pEntry->m_Height = static_cast<float>(NumLines) * FONT_SIZE + ENTRY_SPACING;
	}
	return pEntry->m_Height;
}

// From the newest entry of one page to that of the next older page, or to null. A page holds at least one entry,
// however tall.
CGameConsole::CBacklogEntry *CGameConsole::NextPage(CBacklogEntry *pNewest, float LineWidth, float Bottom)
{
	CBacklogEntry *pEntry = pNewest;
	for(; pEntry; pEntry = CurrentConsole().m_Backlog.Prev(pEntry))
	{
		// Bottom is this function's own copy. From 60, one-line entries of 11 reach 49, 38, 27 and
		// 16; the fifth would reach 5, inside the heading, and so begins the next page. With an
		// empty backlog the loop doesn't run and null comes back.
		Bottom -= EntryHeight(pEntry, LineWidth);
		if(Bottom <= HEADING_HEIGHT && pEntry != pNewest)
			break;
	}
	return pEntry;
}

void CGameConsole::RenderBacklog(float LineWidth, float Bottom)
{
	CInstance &Shown = CurrentConsole();
	CBacklogEntry *pEntry = Shown.m_Backlog.Last();
	CBacklogEntry *pPageEnd = NextPage(pEntry, LineWidth, Bottom);
	int Page = 0;
	// Pages have no stored positions, so they are walked from the newest entry each time.
	for(; Page < Shown.m_BacklogActPage && pPageEnd; Page++)
	{
		pEntry = pPageEnd;
		pPageEnd = NextPage(pEntry, LineWidth, Bottom);
	}
	// Takes back page-up presses that went too far: with three pages, a request for page 9 becomes
	// 2.
	Shown.m_BacklogActPage = Page;

	for(; pEntry != pPageEnd; pEntry = Shown.m_Backlog.Prev(pEntry))
	{
		// The height can be read directly, because NextPage has measured each entry of this page.
		// Subtracting it first gives the entry's top, so the page fills upwards.
		Bottom -= pEntry->m_Height;
		CTextCursor Cursor;
		TextRender()->SetCursor(&Cursor, 0.0f, Bottom, FONT_SIZE, TEXTFLAG_RENDER);
		Cursor.m_LineWidth = LineWidth;
		TextRender()->TextEx(&Cursor, pEntry->Text(), -1);
	}
}

void CGameConsole::RenderHeading(float Width)
{
	char aText[128];
	// Pages count from 0 inside and from 1 on the screen, so the newest is shown as page 1.
	str_format(aText, sizeof(aText), Localize("-Page %d-"), CurrentConsole().m_BacklogActPage + 1);
	TextRender()->TextLeft(MARGIN, 0.0f, FONT_SIZE, aText);
	str_format(aText, sizeof(aText), "v%s", m_pClient->Version());
	TextRender()->TextRight(Width - MARGIN, 0.0f, FONT_SIZE, aText);
}
