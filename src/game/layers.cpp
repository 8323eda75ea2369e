/*
 * Has the reader parse a map, then walks its groups once to keep pointers into the reader's own
 * arrays, which the next Init() or Clear() drops.
 */
#include "game/layers.h"

#include "engine/map.h"

bool CLayers::Init(IKernel *pKernel)
{
	return Init(pKernel->RequestInterface<IMap>());
}

bool CLayers::Init(IDataFile *pMap)
{
	Clear();
	m_pMap = pMap;
	if(!m_Reader.Read(pMap))
		return false;
	for(CMapItemGroup &Group : m_Reader.m_aGroups)
		FindSpecialLayers(Group);
	return true;
}

void CLayers::Clear()
{
	m_pMap = nullptr;
	m_Reader.Clear();
	m_pGameGroup = nullptr;
	m_pGameLayer = m_pTeleLayer = m_pSpeedupLayer = nullptr;
}

void CLayers::FindSpecialLayers(CMapItemGroup &Group)
{
	for(const CMapLayer &Layer : m_Reader.LayersOf(Group))
	{
		if(Layer.m_TilemapFlags & TILEMAPFLAG_GAME)
		{
			m_pGameLayer = &Layer;
			m_pGameGroup = &Group;
			// Fields not named here return to their defaults: no offset, parallax 100, no
			// clipping. The layer range must survive.
			Group = {
				.m_Version = Group.m_Version, .m_StartLayer = Group.m_StartLayer, .m_NumLayers = Group.m_NumLayers};
		}
		if(Layer.m_TilemapFlags & TILEMAPFLAG_TELE)
			m_pTeleLayer = &Layer;
		if(Layer.m_TilemapFlags & TILEMAPFLAG_SPEEDUP)
			m_pSpeedupLayer = &Layer;
	}
}
