/*
 * Checks the layer that holds free quads: their default shape, and how they are grabbed into a
 * brush, placed, turned and measured. Points are stored in fixed point with 1024 to the world
 * unit, while the rectangles and mouse positions are in world units. Grabbing copies quads
 * relative to the rectangle's corner, and placing adds the mouse position back, so the two must
 * agree on that origin.
 */
#include "model_fixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class CQuadLayerTest : public CModelTest
{
protected:
	CQuadLayerTest() : m_pLayer(Add<CLayerQuads>(Group())) {}

	// A default quad with its pivot moved to a place in world units.
	CQuad *QuadAt(int x, int y)
	{
		CQuad *pQuad = m_pLayer->NewQuad();
		// Only the pivot moves: the four corners stay on the default square at the origin, which
		// the checks on TOP_LEFT rely on.
		pQuad->m_aPoints[CQuad::PIVOT] = {x * FIXED_ONE, y * FIXED_ONE};
		return pQuad;
	}

	static std::vector<int32_t> Coordinates(const CQuad &Quad)
	{
		// Ten values come out, x at the even places and y at the odd ones, with the pivot last.
		std::vector<int32_t> Values;
		for(const CPoint &Point : Quad.m_aPoints)
			Values.insert(Values.end(), {Point.x, Point.y});
		return Values;
	}

	CLayerQuads *m_pLayer;
	CLayerGroup m_Brush{&m_Map};
};
} // namespace

TEST_F(CQuadLayerTest, NewQuadIsAWhiteSquareWithItsPivotInTheMiddle)
{
	m_Map.m_Modified = false;
	const CQuad &Quad = *m_pLayer->NewQuad();
	EXPECT_TRUE(m_Map.m_Modified);
	// A side is 65536 / 1024 = 64 units, and the pivot lies at 32768 / 1024 = 32.
	EXPECT_THAT(Coordinates(Quad), ElementsAre(0, 0, 65536, 0, 0, 65536, 65536, 65536, 32768, 32768));
	for(const CColor &Color : Quad.m_aColors)
		EXPECT_EQ(PackColor(Color), static_cast<int>(0xffffffff));
	EXPECT_EQ(Quad.m_aTexCoords[CQuad::TOP_RIGHT].x, 1024);
	EXPECT_EQ(Quad.m_aTexCoords[CQuad::BOTTOM_RIGHT].y, 1024);
	EXPECT_EQ(Quad.m_PosEnvelope, -1);
	EXPECT_EQ(Quad.m_ColorEnvelope, -1);

	float Width, Height;
	m_pLayer->GetSize(&Width, &Height);
	EXPECT_EQ(Width, 64.0f);
	EXPECT_EQ(Height, 64.0f);
}

TEST_F(CQuadLayerTest, QuadsAreGrabbedByAPivotStrictlyInside)
{
	m_pLayer->m_Image = 3;
	QuadAt(100, 150);
	// The right edge is at 90 + 10 = 100, exactly on the pivot, so the quad is not taken. An empty
	// layer still goes into the brush, which is why it is cleared before the next grab.
	EXPECT_EQ(m_pLayer->BrushGrab(&m_Brush, {90, 140, 10, 20}), 0);
	ASSERT_EQ(m_Brush.m_Layers.size(), 1);
	EXPECT_TRUE(static_cast<const CLayerQuads &>(*m_Brush.m_Layers[0]).m_Quads.empty());

	m_Brush.Clear();
	m_Map.m_Modified = false;
	EXPECT_EQ(m_pLayer->BrushGrab(&m_Brush, {90.5f, 140, 10, 20.5f}), 1);
	const auto &Grabbed = static_cast<const CLayerQuads &>(*m_Brush.m_Layers[0]);
	EXPECT_EQ(Grabbed.m_Image, 3);
	ASSERT_EQ(Grabbed.m_Quads.size(), 1);
	// The corner of the rectangle becomes the brush's origin, truncated in fixed point.
	EXPECT_EQ(Grabbed.m_Quads[0].m_aPoints[CQuad::PIVOT].x, (100 - 90) * 1024 - 512);
	// The corner was at 0, so the whole quad has moved and not just its pivot.
	EXPECT_EQ(Grabbed.m_Quads[0].m_aPoints[CQuad::TOP_LEFT].y, -140 * 1024);
	// The grab copies: the quad stays in its layer and the map is unchanged.
	EXPECT_EQ(m_pLayer->m_Quads.size(), 1);
	EXPECT_FALSE(m_Map.m_Modified);
}

TEST_F(CQuadLayerTest, PlacingMovesTheBrushsQuadsToTheMouse)
{
	QuadAt(150, 150);
	ASSERT_EQ(m_pLayer->BrushGrab(&m_Brush, {100, 100, 100, 100}), 1);
	CLayer *pBrushLayer = m_Brush.m_Layers[0].get();
	m_Map.m_Modified = false;
	m_pLayer->BrushPlace(pBrushLayer, 200, 50);
	EXPECT_TRUE(m_Map.m_Modified);
	ASSERT_EQ(m_pLayer->m_Quads.size(), 2);
	const std::vector<int32_t> Before = Coordinates(m_pLayer->m_Quads[0]);
	const std::vector<int32_t> After = Coordinates(m_pLayer->m_Quads[1]);
	// The grab took off (100, 100) and placing added (200, 50), which makes 100 to the right and
	// 50 up for every point.
	for(size_t i = 0; i < Before.size(); i++)
		EXPECT_EQ(After[i] - Before[i], i % 2 == 0 ? 100 * 1024 : -50 * 1024) << i;

	// A tile brush has no quads to place.
	const auto pTiles = Brush({{1}});
	m_pLayer->BrushPlace(pTiles.get(), 0, 0);
	EXPECT_EQ(m_pLayer->m_Quads.size(), 2);
}

TEST_F(CQuadLayerTest, BrushTurnsAboutTheMiddleOfItsBox)
{
	CQuad *pQuad = m_pLayer->NewQuad();
	pQuad->m_aTexCoords[CQuad::TOP_LEFT] = {7, 9};
	const std::vector<int32_t> Before = Coordinates(*pQuad);

	m_pLayer->BrushRotate(PI / 2);
	// The box runs from 0 to 65536, so the turn is about 32768: the top left corner (0, 0) goes to
	// (65536, 0) and the pivot stays.
	EXPECT_THAT(Coordinates(*pQuad), ElementsAre(65536, 0, 65536, 65536, 0, 0, 0, 65536, 32768, 32768));
	EXPECT_EQ(pQuad->m_aTexCoords[CQuad::TOP_LEFT].x, 7);

	m_pLayer->BrushRotate(PI * 1.5f);
	const std::vector<int32_t> After = Coordinates(*pQuad);
	// A quarter and three quarters make a full turn. Rounding to fixed point may leave a
	// difference of up to 2.
	for(size_t i = 0; i < Before.size(); i++)
		EXPECT_NEAR(After[i], Before[i], 2) << i;
}

TEST_F(CQuadLayerTest, SizeCountsOnlyWhatLiesRightAndBelowTheOrigin)
{
	CQuad *pQuad = m_pLayer->NewQuad();
	for(CPoint &Point : pQuad->m_aPoints)
		Point = {-5000, -5000};
	// This is the one positive coordinate: 2048 / 1024 gives a width of 2. No y is above 0, so the
	// height is 0 and not negative.
	pQuad->m_aPoints[CQuad::TOP_RIGHT].x = 2048;
	float Width, Height;
	m_pLayer->GetSize(&Width, &Height);
	EXPECT_EQ(Width, 2.0f);
	EXPECT_EQ(Height, 0.0f);
}
