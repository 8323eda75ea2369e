/*
 * Draws through the client's render helpers onto a fake graphics device and compares the recorded
 * quads by position, texture coordinate and colour. The fixture connects the fakes to the UI and
 * the tools and maps a screen of 96 by 32 units. Envelopes, the view and animation need no device,
 * so their tests call the functions directly with input that can be worked out by hand.
 */
#include "engine/shared/config.h"
#include "game/client/anim_state.h"
#include "game/client/render_tools.h"
#include "game/client/ui.h"
#include "support/devices/fake_text_render.h"

#include <gtest/gtest.h>

namespace
{
class CRenderToolsTest : public testing::Test
{
protected:
	CRenderToolsTest()
	{
		m_Ui.SetGraphics(&m_Graphics, &m_TextRender);
		m_Tools.Init(&m_Graphics, &m_Ui);
		m_Graphics.MapScreen(0, 0, 96, 32);
	}

	const std::vector<CDrawnQuad> &Quads() const { return m_Graphics.Quads(); }

	CFakeGraphics m_Graphics;
	// Declared after m_Graphics, whose address it takes, since members are built in the order of
	// declaration.
	CFakeTextRender m_TextRender{&m_Graphics};
	CUI m_Ui;
	CRenderTools m_Tools;
};
} // namespace

TEST_F(CRenderToolsTest, ASpriteKeepsItsShapeAndAnUnknownIdChangesNothing)
{
	m_Graphics.QuadsBegin();
	m_Tools.SelectSprite(SPRITE_BIX_FOOT, SPRITE_FLAG_FLIP_X);
	// NUM_SPRITES is one past the last id, so the flipped foot must stay selected.
	m_Tools.SelectSprite(NUM_SPRITES);
	m_Tools.DrawSprite(0, 0, 64);
	m_Tools.SelectSprite(SPRITE_WEAPON_HAMMER_PROJ);
	m_Tools.DrawSprite(0, 0, 64);
	m_Graphics.QuadsEnd();
	// The flip puts the larger x, 1.0, at the left corner and 0.75 at the right.
	EXPECT_EQ(Quads()[0].m_aTexCoords[0], vec2(1.0f, 0.25f));
	EXPECT_EQ(Quads()[0].m_aTexCoords[2], vec2(0.75f, 0.5f));
	// The 64 passed to DrawSprite is the diagonal: a sprite twice as wide as high gets 57.2 by
	// 28.6, and the squares of these add up to 64 squared.
	EXPECT_LT(distance(Quads()[0].Bounds().Size(), vec2(57.2f, 28.6f)), 0.1f);
	// This sprite has no extent. A division by its zero diagonal would give NaN, which compares
	// unequal to zero.
	EXPECT_EQ(Quads()[1].Bounds().Size(), vec2());
}

TEST_F(CRenderToolsTest, ARoundedRectangleLosesOnlyItsRoundedCorners)
{
	m_Graphics.QuadsBegin();
	m_Tools.DrawRoundRectExt(0, 0, 40, 30, 10, CORNER_TL | CORNER_BR);
	m_Graphics.QuadsEnd();
	float Area = 0;
	for(const CDrawnQuad &Quad : Quads())
	{
		// A and B are the diagonals of the quad; half their cross product is its area, also when
		// it is not a rectangle.
		const vec2 A = Quad.m_aPositions[2] - Quad.m_aPositions[0];
		const vec2 B = Quad.m_aPositions[3] - Quad.m_aPositions[1];
		Area += std::abs(A.x * B.y - A.y * B.x) / 2;
		EXPECT_EQ(std::ranges::count(Quad.m_aPositions, vec2(0, 0)), 0);
	}
	// A rounded corner of radius 10 loses 100 - 25 * PI, about 21.5, so two leave about 1157 of
	// 1200. The tolerance covers arcs built from straight pieces.
	EXPECT_NEAR(Area, 40 * 30 - 2 * (100 - 25 * PI), 2);
}

TEST_F(CRenderToolsTest, ASpentAirJumpDarkensTheFeetButNotTheirOutlines)
{
	g_Config.m_ClAirjumpindicator = 1;
	m_Tools.RenderBix(CAnimState::GetIdle(), {.m_Size = 64, .m_GotAirJump = false}, EMOTE_BLINK, {-1, 0}, {});
	std::vector<float> Brightness;
	for(const CDrawnQuad &Quad : Quads())
		Brightness.push_back(Quad.Color().r);
	// Only the fourth and the last quad, the fills of the two feet, are at half brightness.
	ASSERT_EQ(Brightness, (std::vector<float>{1, 1, 1, 0.5f, 1, 1, 1, 0.5f}));
	EXPECT_EQ(Quads()[0].Bounds().Center(), vec2(-7, 10));
	// Quad 5 is an eye. Blinking flattens it to 0.15 * 64 = 9.6. The look to the left moves it by
	// 8, and its distance from the middle of the pair adds 4.16, giving -12.16.
	EXPECT_NEAR(Quads()[5].Bounds().Size().y, 0.15f * 64, 0.01f);
	EXPECT_NEAR(Quads()[5].Bounds().Center().x, -(0.125f + 0.065f) * 64, 0.01f);
}

TEST_F(CRenderToolsTest, ALabelWithAWrappingWidthIsMeasuredOnlyToItsEnd)
{
	// The array holds exactly three bytes, so a memory checker can notice a read past the
	// terminator even though the wrapping width is 500.
	const std::unique_ptr<char[]> pText(new char[]{"ab"});
	m_Ui.DoLabel({0, 0, 96, 32}, pText.get(), 10, ALIGN_RIGHT, 500);
	EXPECT_NEAR(m_TextRender.Texts()[0].m_Bounds.m_Max.x, 96, 0.5f);
}

TEST_F(CRenderToolsTest, TilesAreFlippedThenTurnedAndTheBorderExtendsOnRequest)
{
	// Tile 17 is column 1, row 1 of a 16 by 16 sheet. The transparent pass skips the second tile
	// because of its opaque flag.
	const CTile aTiles[] = {{17, TILEFLAG_VFLIP | TILEFLAG_ROTATE}, {1, TILEFLAG_OPAQUE}};
	m_Tools.RenderTilemap(aTiles, 2, 1, 32, {}, LAYERRENDER_TRANSPARENT);
	ASSERT_EQ(Quads().size(), 1u);
	const CBox Cell = Quads()[0].Subset();
	EXPECT_TRUE(Cell.m_Min.x > 1 / 16.0f && Cell.m_Max.y < 2 / 16.0f);
	// Flipping moves the bottom right of the picture to the bottom left, and the quarter turn
	// carries it on to the top left, which is corner 0.
	EXPECT_EQ(Quads()[0].m_aTexCoords[0], Cell.m_Max);
	EXPECT_EQ(Quads()[0].m_aTexCoords[1], vec2(Cell.m_Max.x, Cell.m_Min.y));

	m_Graphics.EndFrame();
	m_Tools.RenderTilemap(aTiles, 2, 1, 32, {}, LAYERRENDER_OPAQUE | LAYERRENDER_EXTEND);
	// The opaque tile is the last column, and the border repeats it to the right and its row up
	// and down, one tile beyond the screen.
	EXPECT_EQ(Quads().size(), 3u * 3u);
}

TEST_F(CRenderToolsTest, AQuadTurnsAboutItsPivotAndDoesNotFlashAsItFades)
{
	CQuad Quad;
	Quad.m_aPoints[CQuad::TOP_LEFT] = {3 * FIXED_ONE, FIXED_ONE};
	Quad.m_aPoints[CQuad::PIVOT] = {FIXED_ONE, FIXED_ONE};
	Quad.m_PosEnvelope = 0;
	Quad.m_ColorEnvelope = 1;
	const auto Evaluate = [](float, int Envelope, float *pResult, void *) {
		std::ranges::copy(
			Envelope == 0 ? std::array{10.0f, 0.0f, 90.0f, 0.0f} : std::array{1.0f, 1.0f, 1.0f, 0.005f}, pResult);
	};
	m_Tools.RenderQuads({&Quad, 1}, LAYERRENDER_OPAQUE, Evaluate, nullptr);
	// The corner lies (2, 0) from the pivot. Turned by 90 degrees that is (0, 2), so it lands at
	// (1, 3), and the envelope's offset of 10 moves it to (11, 3).
	EXPECT_LT(distance(Quads()[0].m_aPositions[0], vec2(11, 3)), 0.01f);
	EXPECT_EQ(Quads()[0].Color().a, 0.0f);
}

TEST(Envelope, FollowsItsCurveAndSurvivesOddPoints)
{
	const auto At = [](float Time, std::vector<CEnvPoint> Points) {
		// The -1 shows whether a result was written at all.
		float aResult[CEnvPoint::MAX_CHANNELS] = {-1};
		CRenderTools::RenderEvalEnvelope(Points, 1, Time, aResult);
		return aResult[0];
	};
	const CEnvPoint End = {1000, CURVETYPE_LINEAR, {FIXED_ONE}};
	// The envelope lasts 1 s, so 2.25 wraps to 0.25. In order: a step, linear, 0.25^3, 1 - 0.75^3,
	// and 3 * 0.25^2 - 2 * 0.25^3.
	const float aAtAQuarter[NUM_CURVETYPES] = {0, 0.25f, 1 / 64.0f, 37 / 64.0f, 5 / 32.0f};
	for(int Curve = 0; Curve < NUM_CURVETYPES; Curve++)
		EXPECT_FLOAT_EQ(At(2.25f, {{0, Curve}, End}), aAtAQuarter[Curve]);
	EXPECT_EQ(At(1, {}), 0);
	// Points that share a time make a segment, or a whole envelope, of length zero, which must not
	// be divided by.
	EXPECT_EQ(At(0, {{0}, {0}, End}), 0);
	EXPECT_EQ(At(1, {{0}, {0, 0, {FIXED_ONE}}}), 1);
	// A negative time falls into no segment and gives the last point's value.
	EXPECT_EQ(At(-0.5f, {{0}, End}), 1);
}

TEST(View, KeepsItsAreaWithinTheLimits)
{
	// The area is 1150 * 1000. An aspect of 2 would need a width of 1517 and is held at 1500; 0.5
	// would need that as its height and is held at 1050.
	for(const auto &[Aspect, Size] :
		{std::pair(4 / 3.0f, vec2(1238.3f, 928.7f)), {2, {1500, 750}}, {0.5f, {525, 1050}}})
	{
		const CView View = CRenderTools::MapscreenToWorld({100, 0}, {0.5f, 1}, {7, 0}, Aspect, 1);
		EXPECT_LT(distance(vec2(View.Width(), View.Height()), Size), 0.1f);
		// The middle is 100 * 0.5 + 7 = 57: the parallax scales the position but not the offset.
		EXPECT_NEAR(View.m_Left + View.Width() / 2, 57, 0.01f);
	}
}

TEST(Animation, BlendsBetweenKeyframes)
{
	CAnimState Pose = CAnimState::GetIdle();
	Pose.Add(g_pData->m_aAnimations[ANIM_WALK], 0.5f, 1);
	// The idle pose supplies -7 and 10; the walk, halfway through, adds -9 and -6.
	EXPECT_NEAR(Pose.m_BackFoot.m_X, -7 - 9, 1e-4);
	EXPECT_NEAR(Pose.m_BackFoot.m_Y, 10 - 6, 1e-4);
	EXPECT_NEAR(Pose.m_BackFoot.m_Angle, 0.25f, 1e-4);
}
