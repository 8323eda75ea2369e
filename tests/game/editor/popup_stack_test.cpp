#include "editor_fixture.h"

namespace
{
// What the bodies of the test's popups were given, and what they answer.
struct CBody
{
	int m_Calls = 0;
	CUIRect m_View;
	int m_Result = 0;
};

CBody gs_aBodies[CEditor::MAX_POPUPS + 1];

template<int N>
int Body(CEditor *, CUIRect View)
{
	gs_aBodies[N].m_Calls++;
	gs_aBodies[N].m_View = View;
	return gs_aBodies[N].m_Result;
}

constexpr CEditor::FPopupFunc gs_apBodies[] = {
	Body<0>, Body<1>, Body<2>, Body<3>, Body<4>, Body<5>, Body<6>, Body<7>, Body<8>};
int gs_aPopupIDs[CEditor::MAX_POPUPS + 1];

// A body that ends its popup when a click ends, as a command inside it would.
int gs_ClosingBodyCalls = 0;
int ClosingOnRelease(CEditor *pEditor, CUIRect)
{
	static bool s_Pressed = false;
	gs_ClosingBodyCalls++;
	const bool Held = pEditor->UI()->MouseButton(CUI::BUTTON_LEFT);
	const bool Released = s_Pressed && !Held;
	s_Pressed = Held;
	return Released;
}

class CPopupStackTest : public CEditorTest
{
protected:
	void Open(int N, vec2 Pos, vec2 Size = {120.0f, 100.0f})
	{
		Editor().UiInvokePopupMenu(&gs_aPopupIDs[N], 0, Pos.x, Pos.y, Size.x, Size.y, gs_apBodies[N]);
	}
};
} // namespace

TEST_F(CPopupStackTest, OpensToTheLeftOrAboveWhereItWouldStickOut)
{
	struct CCase
	{
		vec2 m_Pos;
		vec2 m_Size;
		vec2 m_Content; // inside a frame of 1 and a margin of 4
	};
	const CCase aCases[] = {
		{{700.0f, 100.0f}, {200.0f, 100.0f}, {505.0f, 105.0f}}, {{100.0f, 550.0f}, {120.0f, 100.0f}, {105.0f, 455.0f}},
		{{100.0f, 100.0f}, {120.0f, 100.0f}, {105.0f, 105.0f}},
		{{680.0f, 500.0f}, {120.0f, 100.0f}, {685.0f, 505.0f}}, // touching the corner is not sticking out
	};
	for(const CCase &Case : aCases)
	{
		Open(0, Case.m_Pos, Case.m_Size);
		Frame();
		EXPECT_EQ(vec2(gs_aBodies[0].m_View.x, gs_aBodies[0].m_View.y), Case.m_Content);
		EXPECT_EQ(vec2(gs_aBodies[0].m_View.w, gs_aBodies[0].m_View.h), Case.m_Size - vec2(10.0f, 10.0f));
		Tap(KEY_ESCAPE);
		EXPECT_EQ(CEditor::NumPopups(), 0);
	}
}

TEST_F(CPopupStackTest, ReleasingOutsideClosesTheTopmostAndNothingBehindIsClicked)
{
	const vec2 Detail = WhereIs("HD");
	Open(0, {300.0f, 200.0f});
	Open(1, {500.0f, 300.0f});
	Frame();

	// Pressed outside, let go inside the topmost.
	DragFromTo({50.0f, 400.0f}, {550.0f, 350.0f});
	EXPECT_EQ(CEditor::NumPopups(), 2);

	// Pressed inside, let go outside.
	DragFromTo({550.0f, 350.0f}, {50.0f, 400.0f});
	EXPECT_EQ(CEditor::NumPopups(), 1);

	ClickAt(Detail);
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_TRUE(Editor().m_ShowDetail);
	const int Calls = gs_aBodies[0].m_Calls;
	ClickAt(Detail);
	EXPECT_FALSE(Editor().m_ShowDetail);
	EXPECT_EQ(gs_aBodies[0].m_Calls, Calls);
}

TEST_F(CPopupStackTest, APopupThatAReleaseOutsideClosesDoesNotCloseAnotherOne)
{
	Editor().UiInvokePopupMenu(&gs_aPopupIDs[0], 0, 300.0f, 200.0f, 120.0f, 100.0f, ClosingOnRelease);
	Frame();
	MoveTo({350.0f, 250.0f});
	Press();
	MoveTo({50.0f, 400.0f});
	const int Calls = gs_ClosingBodyCalls;
	Release();
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_EQ(gs_ClosingBodyCalls, Calls) << "the closed popup's body ran";

	// The stack is whole again: the next popup takes the first place.
	Open(1, {100.0f, 100.0f});
	Frame();
	EXPECT_EQ(CEditor::NumPopups(), 1);
	EXPECT_EQ(gs_aBodies[1].m_View.x, 105.0f);
}

TEST_F(CPopupStackTest, EscapeAndABodyCloseTheTopmostOnly)
{
	for(int i = 0; i < 3; i++)
		Open(i, {100.0f + 50.0f * i, 100.0f});
	Tap(KEY_ESCAPE);
	EXPECT_EQ(CEditor::NumPopups(), 2);

	// The lowest one's answer closes the one on top of it, before that one's turn.
	gs_aBodies[0].m_Result = 1;
	const int TopmostCalls = gs_aBodies[1].m_Calls;
	Frame();
	EXPECT_EQ(CEditor::NumPopups(), 1);
	EXPECT_EQ(gs_aBodies[1].m_Calls, TopmostCalls);
	Frame();
	EXPECT_EQ(CEditor::NumPopups(), 0);
}

TEST_F(CPopupStackTest, ANinthPopupIsNotOpened)
{
	for(int i = 0; i <= CEditor::MAX_POPUPS; i++)
		Open(i, {100.0f + 20.0f * i, 100.0f});
	Frame();
	EXPECT_EQ(CEditor::NumPopups(), CEditor::MAX_POPUPS);
	EXPECT_EQ(gs_aBodies[CEditor::MAX_POPUPS - 1].m_Calls, 1);
	EXPECT_EQ(gs_aBodies[CEditor::MAX_POPUPS].m_Calls, 0);
}
