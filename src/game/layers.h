// The groups and layers of the map that is being played, and among them the three that the rules care about: the game,
// tele and speed-up layers.
#pragma once

#include "game/map_reader.h"

class IKernel;

class CLayers
{
public:
	// Reads the kernel's map, which must stay loaded for as long as the layers are used. A map that is refused has no
	// groups or layers; Reader().Error() says why.
	bool Init(IKernel *pKernel);
	bool Init(IDataFile *pMap);
	void Clear();

	IDataFile *Map() const { return m_pMap; }
	const CMapReader &Reader() const { return m_Reader; }

	int NumGroups() const { return static_cast<int>(m_Reader.Groups().size()); }
	int NumLayers() const { return static_cast<int>(m_Reader.Layers().size()); }
	const CMapItemGroup *GetGroup(int Index) const { return &m_Reader.Groups()[Index]; }
	const CMapLayer *GetLayer(int Index) const { return &m_Reader.Layers()[Index]; }

	// Each is null when the map has none. Of several, the last counts. Whatever the file says, the game group moves
	// with the world and does not clip.
	const CMapItemGroup *GameGroup() const { return m_pGameGroup; }
	const CMapLayer *GameLayer() const { return m_pGameLayer; }
	const CMapLayer *TeleLayer() const { return m_pTeleLayer; }
	const CMapLayer *SpeedupLayer() const { return m_pSpeedupLayer; }

private:
	void FindSpecialLayers(CMapItemGroup &Group);

	IDataFile *m_pMap = nullptr;
	CMapReader m_Reader;
	const CMapItemGroup *m_pGameGroup = nullptr;
	const CMapLayer *m_pGameLayer = nullptr;
	const CMapLayer *m_pTeleLayer = nullptr;
	const CMapLayer *m_pSpeedupLayer = nullptr;
};
