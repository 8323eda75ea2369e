// A fixture with the collision of a map that is drawn in the test.
#pragma once

#include "game/collision.h"
#include "game/layers.h"
#include "support/engine/map_layout.h"
#include "support/engine/test_engine.h"

#include <gtest/gtest.h>

class CTileWorld : public testing::Test, public CTestEngine
{
protected:
	void Load(const CMapLayout &Layout)
	{
		ASSERT_TRUE(WriteMapLayout(Storage(), "maps/layout.map", Layout));
		ASSERT_TRUE(Map()->Load("maps/layout.map"));
		ASSERT_TRUE(m_Layers.Init(Kernel()));
		m_Collision.Init(&m_Layers);
	}

	CLayers m_Layers;
	CCollision m_Collision;
};

inline void PrintTo(const vec2 &Vector, std::ostream *pStream)
{
	*pStream << '(' << Vector.x << ", " << Vector.y << ')';
}
