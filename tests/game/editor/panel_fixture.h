// The editor open on a map that the test builds, with the rows of its panels and popups found by their texts: a row's
// widgets stand beside its label, on the same line.
//
//   TEST_F(CPanelTest, OrdersTheGroups)
//   {
//       RightClickOn("#0 ");
//       ClickAt(InRowOf("Order", "+"));
//       EXPECT_EQ(Editor().m_SelectedGroup, 1);
//   }
#pragma once

#include "editor_fixture.h"

#include <cmath>
#include <limits>

class CPanelTest : public CEditorTest
{
protected:
	// The text on the line of the label, or the nearest to it.
	vec2 InRowOf(const std::string &Label, const std::string &Text) const
	{
		const vec2 Row = WhereIs(Label);
		vec2 Best(-1.0f, -1.0f);
		float BestDistance = std::numeric_limits<float>::max();
		for(const CDrawnText &Drawn : TextRender().FindAll(Text))
		{
			const vec2 Pos = Drawn.m_Bounds.Center();
			const float Distance = std::fabs(Pos.y - Row.y);
			if(Distance < BestDistance)
			{
				Best = Pos;
				BestDistance = Distance;
			}
		}
		EXPECT_LT(BestDistance, 4.0f) << "no \"" << Text << "\" beside \"" << Label << "\"";
		return Best;
	}

	// Presses on a value selector and drags it sideways, a few units a frame.
	void DragSideways(vec2 From, float Distance)
	{
		MoveTo(From);
		Press();
		MoveBy({Distance, 0.0f}, static_cast<int>(std::ceil(std::fabs(Distance) / 10.0f)));
		Release();
	}

	template<class TLayer, class... TArgs>
	TLayer *Add(CLayerGroup *pGroup, TArgs... Args)
	{
		auto pLayer = std::make_unique<TLayer>(&Editor(), Args...);
		TLayer *pAdded = pLayer.get();
		pGroup->AddLayer(std::move(pLayer));
		return pAdded;
	}

	// The default map's game group, with a tele layer of its size.
	CLayerTele *AddTeleLayer()
	{
		const CLayerGame *pGame = Map().m_pGameLayer;
		CLayerTele *pTele = Add<CLayerTele>(Map().m_pGameGroup, pGame->m_Width, pGame->m_Height);
		Map().MakeTeleLayer(pTele);
		return pTele;
	}

	// A picture without pixels, as an external image whose file is missing; only its size counts.
	CEditorImage *AddImage(const char *pName, int Width = 0, int Height = 0, bool External = true)
	{
		auto pImage = std::make_unique<CEditorImage>(&Editor());
		str_copy(pImage->m_aName, pName);
		pImage->m_Width = Width;
		pImage->m_Height = Height;
		pImage->m_External = External;
		CEditorImage *pAdded = pImage.get();
		Map().m_Images.add(std::move(pImage));
		return pAdded;
	}

	// Lets the frame show what the test changed behind the editor's back, and forgets that the map changed.
	void Settle()
	{
		Map().m_Modified = false;
		Frame();
	}
};
