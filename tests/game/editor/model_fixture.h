// The editor's model on a bare editor: constructed, never initialised, so without a window, input or client. The
// engine's storage and console are lent to it for the map files, and what it prints is in Log().
//
//   TEST_F(CModelTest, FillsWithThePattern)
//   {
//       CLayerTiles *pLayer = AddTiles(Group(), 3, 2);
//       pLayer->FillSelection(false, Brush({{1, 2}}).get(), Tiles(0, 0, 2, 1));
//       EXPECT_EQ(Indexes(*pLayer), (CRows{{1, 2, 1}, {1, 2, 1}}));
//   }
#pragma once

#include "game/editor/editor.h"
#include "support/engine/test_engine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

using CRows = std::vector<std::vector<int>>;

class CModelTest : public testing::Test, public CTestEngine
{
protected:
	CModelTest()
	{
		m_Editor.m_pStorage = Storage();
		m_Editor.m_pConsole = Console();
	}

	// The first group, made when it is first asked for.
	CLayerGroup *Group()
	{
		if(m_Map.m_Groups.empty())
			m_Map.NewGroup();
		return m_Map.m_Groups[0].get();
	}

	template<class TLayer, class... TArgs>
	TLayer *Add(CLayerGroup *pGroup, TArgs... Args)
	{
		auto pLayer = std::make_unique<TLayer>(&m_Editor, Args...);
		TLayer *pAdded = pLayer.get();
		pGroup->AddLayer(std::move(pLayer));
		return pAdded;
	}

	CLayerTiles *AddTiles(CLayerGroup *pGroup, int Width, int Height)
	{
		return Add<CLayerTiles>(pGroup, Width, Height);
	}

	// The game group with the game layer and, when asked, the tele and speed-up layers, all of one size.
	void AddGameLayers(int Width, int Height, bool Race = false)
	{
		CLayerGroup *pGroup = m_Map.NewGroup();
		m_Map.MakeGameGroup(pGroup);
		m_Map.MakeGameLayer(Add<CLayerGame>(pGroup, Width, Height));
		if(Race)
		{
			m_Map.MakeTeleLayer(Add<CLayerTele>(pGroup, Width, Height));
			m_Map.MakeSpeedupLayer(Add<CLayerSpeedup>(pGroup, Width, Height));
		}
	}

	// Makes the layer the selected one, as the layers panel would.
	void Select(const CLayer *pLayer)
	{
		for(int g = 0; g < m_Map.m_Groups.size(); g++)
		{
			for(int l = 0; l < m_Map.m_Groups[g]->m_Layers.size(); l++)
			{
				if(m_Map.m_Groups[g]->m_Layers[l].get() == pLayer)
				{
					m_Editor.m_SelectedGroup = g;
					m_Editor.m_SelectedLayer = l;
				}
			}
		}
	}

	// A plain tile brush with these indexes, row by row.
	template<class TLayer = CLayerTiles>
	std::unique_ptr<TLayer> Brush(const CRows &Rows)
	{
		auto pBrush =
			std::make_unique<TLayer>(&m_Editor, static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()));
		for(int y = 0; y < pBrush->m_Height; y++)
		{
			for(int x = 0; x < pBrush->m_Width; x++)
				pBrush->TileAt(x, y)->m_Index = static_cast<uint8_t>(Rows[y][x]);
		}
		return pBrush;
	}

	static CRows Indexes(const CLayerTiles &Layer)
	{
		return Cells(Layer, [&](int i) { return static_cast<int>(Layer.m_pTiles[i].m_Index); });
	}

	static CRows Flags(const CLayerTiles &Layer)
	{
		return Cells(Layer, [&](int i) { return static_cast<int>(Layer.m_pTiles[i].m_Flags); });
	}

	static CRows TeleNumbers(const CLayerTele &Layer)
	{
		return Cells(Layer, [&](int i) { return static_cast<int>(Layer.m_pTeleTiles[i].m_Number); });
	}

	template<class FCell>
	static CRows Cells(const CLayerTiles &Layer, FCell Cell)
	{
		CRows Rows(Layer.m_Height, std::vector<int>(Layer.m_Width));
		for(int y = 0; y < Layer.m_Height; y++)
		{
			for(int x = 0; x < Layer.m_Width; x++)
				Rows[y][x] = Cell(y * Layer.m_Width + x);
		}
		return Rows;
	}

	// A rectangle in world units, given in tiles.
	static CUIRect Tiles(float x, float y, float w, float h)
	{
		return {x * TILE_SIZE, y * TILE_SIZE, w * TILE_SIZE, h * TILE_SIZE};
	}

	CEditor m_Editor;
	CEditorMap &m_Map = m_Editor.m_Map;
};
