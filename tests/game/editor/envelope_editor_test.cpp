#include "map_view_fixture.h"

#include <optional>

namespace
{
// The envelope editor at its largest.
class CEnvelopeEditorTest : public CMapViewTest
{
protected:
	void SetUp() override
	{
		CMapViewTest::SetUp();
		Editor().m_ShowEnvelopeEditor = 3;
		RunFrames(1);
	}

	// A position envelope with a point at each time, its channels at 0, 0.5 and 1.
	CEnvelope &PosEnvelope(std::initializer_list<int> Times)
	{
		CEnvelope &Envelope = *Map().NewEnvelope(3);
		for(const int Time : Times)
			Envelope.AddPoint(Time, 0, FIXED_ONE / 2, FIXED_ONE, 0);
		Map().m_Modified = false;
		RunFrames(1);
		return Envelope;
	}

	CEnvelope &Envelope(int Index = 0) const { return *Map().m_Envelopes[Index]; }

	// Where the curves are drawn: the dark checkered area.
	std::optional<CUIRect> CurveView() const
	{
		for(const CDrawnQuad &Quad : QuadsWith(CEditor::ms_CheckerTexture))
		{
			if(Quad.Color() == vec4(0.1f, 0.1f, 0.1f, 1.0f))
			{
				const CBox Box = Quad.Bounds();
				return CUIRect{Box.m_Min.x, Box.m_Min.y, Box.Size().x, Box.Size().y};
			}
		}
		return std::nullopt;
	}

	// A point's handle for a channel, in a view that shows one second and the values from 0 to 1.
	vec2 Handle(int Point, int Channel = 0) const
	{
		const CUIRect View = *CurveView();
		const CEnvPoint &Shown = Envelope().m_Points[Point];
		return {
			View.x + Shown.m_Time / 1000.0f * View.w, View.y + View.h - FromFixed(Shown.m_aValues[Channel]) * View.h};
	}

	// The text drawn last over a place.
	std::string LabelAt(vec2 Pos) const
	{
		std::string Label;
		for(const CDrawnText &Text : TextRender().Texts())
		{
			if(Text.m_Bounds.Contains(Pos))
				Label = Text.m_Text;
		}
		return Label;
	}

	std::vector<int> Times() const
	{
		std::vector<int> Times;
		for(const CEnvPoint &Point : Envelope().m_Points)
			Times.push_back(Point.m_Time);
		return Times;
	}
};
} // namespace

TEST_F(CEnvelopeEditorTest, WithoutEnvelopesOnlyTheButtonsToCreateOneShow)
{
	EXPECT_TRUE(Shows("0/0"));
	EXPECT_TRUE(Shows("Color+"));
	EXPECT_TRUE(Shows("Pos.+"));
	EXPECT_FALSE(Shows("Delete"));
	EXPECT_FALSE(Shows("Name:"));
	EXPECT_TRUE(CurveView());
	EXPECT_EQ(Editor().m_SelectedEnvelope, -1);
}

TEST_F(CEnvelopeEditorTest, NewEnvelopesHaveTwoPointsASecondApart)
{
	struct CCase
	{
		const char *m_pButton;
		int m_Channels;
		int m_Value;
		const char *m_pSelector;
	};
	// A new envelope does not change the selection.
	const CCase aCases[] = {{"Color+", 4, FIXED_ONE, "1/1"}, {"Pos.+", 3, 0, "1/2"}};
	for(const CCase &Case : aCases)
	{
		SCOPED_TRACE(Case.m_pButton);
		Map().m_Modified = false;
		ClickOn(Case.m_pButton);
		const CEnvelope &New = Envelope(Map().m_Envelopes.size() - 1);
		EXPECT_EQ(New.m_Channels, Case.m_Channels);
		ASSERT_EQ(New.m_Points.size(), 2);
		for(const int i : {0, 1})
		{
			EXPECT_EQ(New.m_Points[i].m_Time, 1000 * i);
			EXPECT_EQ(New.m_Points[i].m_CurveType, CURVETYPE_LINEAR);
			for(const int Value : New.m_Points[i].m_aValues)
				EXPECT_EQ(Value, Case.m_Value);
		}
		EXPECT_TRUE(Map().m_Modified);
		EXPECT_TRUE(Shows(Case.m_pSelector));
		EXPECT_TRUE(Shows("Name:"));
	}
	EXPECT_EQ(TextRender().FindAll("Delete").size(), 2u);
	for(const char *pChannel : {"R", "G", "B", "A"})
		EXPECT_TRUE(Shows(pChannel)) << pChannel;
}

TEST_F(CEnvelopeEditorTest, TheSelectorStaysWithinTheEnvelopes)
{
	PosEnvelope({0, 1000});
	PosEnvelope({0, 1000});
	const std::pair<const char *, const char *> aSteps[] = {{"-", "1/2"}, {"+", "2/2"}, {"+", "2/2"}, {"-", "1/2"}};
	for(const auto &[pButton, pShown] : aSteps)
	{
		ClickOn(pButton);
		EXPECT_TRUE(Shows(pShown)) << pButton;
	}

	Editor().m_SelectedEnvelope = 7;
	RunFrames(1);
	EXPECT_TRUE(Shows("2/2"));
	ClickOn("Delete");
	EXPECT_EQ(Map().m_Envelopes.size(), 1);
	EXPECT_TRUE(Shows("1/1"));
	EXPECT_TRUE(Map().m_Modified);
}

TEST_F(CEnvelopeEditorTest, TypingANameMarksTheMapAsModified)
{
	PosEnvelope({0, 1000});
	ClickAt(WhereIs("Name:") + vec2(60.0f, 0.0f));
	Type("sky");
	EXPECT_STREQ(Envelope().m_aName, "sky");
	EXPECT_TRUE(Map().m_Modified);
}

TEST_F(CEnvelopeEditorTest, ARightClickAddsAPointWithTheEnvelopesValueThere)
{
	CEnvelope &Linear = PosEnvelope({0, 1000});
	Linear.m_Points[1].m_aValues[0] = FIXED_ONE;
	RunFrames(1);
	const CUIRect View = *CurveView();
	ClickAt({View.x + View.w / 2, View.y + View.h / 4}, KEY_MOUSE2);

	ASSERT_EQ(Times(), (std::vector<int>{0, 500, 1000}));
	EXPECT_EQ(Linear.m_Points[1].m_aValues[0], 512);
	EXPECT_EQ(Linear.m_Points[1].m_CurveType, CURVETYPE_LINEAR);
	EXPECT_TRUE(Map().m_Modified);
}

TEST_F(CEnvelopeEditorTest, ACurveButtonGoesRoundTheFiveTypes)
{
	PosEnvelope({0, 1000});
	const vec2 Button = WhereIs("L");
	const std::pair<int, const char *> aSteps[] = {{CURVETYPE_SLOW, "S"}, {CURVETYPE_FAST, "F"},
		{CURVETYPE_SMOOTH, "M"}, {CURVETYPE_STEP, "N"}, {CURVETYPE_LINEAR, "L"}};
	for(const auto &[Type, pLetter] : aSteps)
	{
		Map().m_Modified = false;
		ClickAt(Button);
		EXPECT_EQ(Envelope().m_Points[0].m_CurveType, Type);
		EXPECT_EQ(LabelAt(Button), pLetter);
		EXPECT_TRUE(Map().m_Modified) << pLetter;
	}

	// A type that the map brought but that has no button is shown as the linear it works as.
	Envelope().m_Points[0].m_CurveType = 77;
	RunFrames(1);
	EXPECT_EQ(LabelAt(Button), "L");
	ClickAt(Button);
	EXPECT_EQ(Envelope().m_Points[0].m_CurveType, CURVETYPE_SLOW);
}

TEST_F(CEnvelopeEditorTest, DraggedPointsStayBetweenTheirNeighbours)
{
	PosEnvelope({0, 500, 1000});
	MoveTo(Handle(1));
	EXPECT_TRUE(Shows("0.500 0.000"));

	// Without shift only the value changes, and with ctrl by a thousandth for each unit.
	Press(KEY_LCTRL);
	Press();
	MoveBy({100.0f, -50.0f});
	Release();
	Release(KEY_LCTRL);
	const int Precise = truncate_to_int(50 * 0.001f * FIXED_ONE);
	EXPECT_EQ(Envelope().m_Points[1].m_aValues[0], Precise);
	EXPECT_EQ(Envelope().m_Points[1].m_Time, 500);
	EXPECT_TRUE(Map().m_Modified);

	// Far to the right, with shift: the time stops short of the next point.
	DragWith(KEY_LSHIFT, Handle(1), Handle(1) + vec2(400.0f, 0.0f));
	EXPECT_EQ(Times(), (std::vector<int>{0, 999, 1000}));
	EXPECT_EQ(Envelope().m_Points[1].m_aValues[0], Precise);

	// The first point keeps its time.
	DragWith(KEY_LSHIFT, Handle(0), Handle(0) + vec2(100.0f, -50.0f));
	EXPECT_EQ(Times(), (std::vector<int>{0, 999, 1000}));
	EXPECT_EQ(Envelope().m_Points[0].m_aValues[0], truncate_to_int(50.0f / CurveView()->h * FIXED_ONE));
}

TEST_F(CEnvelopeEditorTest, AHeldRightClickDeletesOnePoint)
{
	// Two points in one place: the second takes the first one's place in the list and under the mouse.
	PosEnvelope({0, 500, 500, 1000});
	MoveTo(Handle(1));
	Press(KEY_MOUSE2);
	RunFrames(5);
	Release(KEY_MOUSE2);
	EXPECT_EQ(Times(), (std::vector<int>{0, 500, 1000}));
	EXPECT_TRUE(Map().m_Modified);
}
