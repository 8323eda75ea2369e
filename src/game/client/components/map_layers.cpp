/*
 * Walks the map's groups and layers in order and draws the tile and quad layers on this instance's
 * side of the game layer. OnRender sets up clipping and the screen mapping for a group,
 * RenderGroup picks its layers, and RenderLayer draws a picked layer in two passes. OnRender owns
 * the flag PassedGameLayer and hands it on by reference, so that what one group has found still
 * holds for the groups after it. The same walk can also write tile layers to files.
 */
#include "game/client/components/map_layers.h"

#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/storage.h"
#include "game/client/components/camera.h"
#include "game/client/components/map_images.h"

void CMapLayers::EnvelopeEval(float TimeOffset, int Envelope, float *pResult, void *pUser)
{
	// RenderQuads hands back the pointer that RenderLayer gave it, since a static callback has no
	// instance of its own.
	const CGameClient *pGame = static_cast<CMapLayers *>(pUser)->m_pClient;
	CRenderTools::RenderEvalEnvelope(pGame->m_Layers.Reader().EnvelopePoints(Envelope), CEnvPoint::MAX_CHANNELS,
		pGame->AnimationTime() + TimeOffset, pResult);
}

void CMapLayers::MapScreenToGroup(const CMapItemGroup &Group) const
{
	RenderTools()->MapScreenToGroup(m_pClient->m_pCamera->m_Center, Group);
}

// The clip rectangle is in the world's coordinates, whatever the group's own parallax.
void CMapLayers::ClipToGroup(const CMapItemGroup &Group) const
{
	MapScreenToGroup(CMapItemGroup());
	const CView World = RenderTools()->CurrentView();
	const auto ToPixels = [&](vec2 Pos) {
		// With a view 400 wide that starts at 100, x = 200 lies at 0.25, which is pixel 200 on a
		// screen 800 wide. Corners outside the view are clamped to its edge.
		return vec2(std::clamp((Pos.x - World.m_Left) / World.Width(), 0.0f, 1.0f) * Graphics()->m_ScreenWidth,
			std::clamp((Pos.y - World.m_Top) / World.Height(), 0.0f, 1.0f) * Graphics()->m_ScreenHeight);
	};
	const vec2 Corner(Group.m_ClipX, Group.m_ClipY);
	const vec2 Start = ToPixels(Corner);
	// The size comes from two clamped corners, so a rectangle that is partly off the screen
	// shrinks instead of moving, and one wholly beyond an edge gets no area.
	const vec2 Size = ToPixels(Corner + vec2(Group.m_ClipW, Group.m_ClipH)) - Start;
	Graphics()->ClipEnable(truncate_to_int(Start.x), truncate_to_int(Start.y), std::max(truncate_to_int(Size.x), 0),
		std::max(truncate_to_int(Size.y), 0));
}

void CMapLayers::OnRender()
{
	if(!m_pClient->HasWorld())
		return;

	bool PassedGameLayer = false;
	for(int i = 0; i < Layers()->NumGroups() && !(m_Type == TYPE_BACKGROUND && PassedGameLayer); i++)
	{
		const CMapItemGroup &Group = *Layers()->GetGroup(i);
		const bool Clip = Group.m_UseClipping && !g_Config.m_GfxNoclip;
		if(Clip)
			ClipToGroup(Group);
		// Has to follow ClipToGroup, which leaves the screen mapped to a default group.
		MapScreenToGroup(Group);
		RenderGroup(i, PassedGameLayer);
		if(Clip)
			Graphics()->ClipDisable();
	}
	// A default group moves with the world as the game group does, and is there even when the map has none.
	MapScreenToGroup(CMapItemGroup());
}

void CMapLayers::RenderGroup(int GroupIndex, bool &PassedGameLayer)
{
	const std::span<const CMapLayer> GroupLayers = Layers()->Reader().LayersOf(*Layers()->GetGroup(GroupIndex));
	for(int i = 0; i < std::ssize(GroupLayers); i++)
	{
		const CMapLayer &Layer = GroupLayers[i];
		// Compared by address, so the reader's span and GameLayer() must refer to the same array
		// of layers.
		const bool IsGameLayer = &Layer == Layers()->GameLayer();
		// Set before the tests below: the background returns at the game layer itself, and the
		// foreground begins with it.
		PassedGameLayer |= IsGameLayer;
		if(m_Type == TYPE_BACKGROUND && PassedGameLayer)
			return;
		// The game layer is exempt, so that it can still be dumped when details are off.
		if((Layer.m_Flags & LAYERFLAG_DETAIL) && !g_Config.m_GfxHighDetail && !IsGameLayer)
			continue;
		if(m_Type == TYPE_FOREGROUND && !PassedGameLayer)
			continue;

		if(Layer.m_Type == LAYERTYPE_TILES && IsDumpRequested())
			DumpTiles(Layer, GroupIndex, i);
		if(!IsGameLayer)
			RenderLayer(Layer);
	}
}

void CMapLayers::RenderLayer(const CMapLayer &Layer)
{
	const auto RenderPass = [&](int Pass) {
		if(Layer.m_Type == LAYERTYPE_TILES)
			RenderTools()->RenderTilemap(Layer.m_Tiles.data(), Layer.m_Width, Layer.m_Height, TILE_SIZE,
				Layer.m_Color.ToVec4(), Pass | LAYERRENDER_EXTEND);
		else if(Layer.m_Type == LAYERTYPE_QUADS)
			RenderTools()->RenderQuads(Layer.m_Quads, Pass, EnvelopeEval, this);
	};
	Graphics()->TextureSet(m_pClient->m_pMapImages->Get(Layer.m_Image));
	// Opaque parts go first without blending, then transparent ones are blended over them.
	Graphics()->BlendNone();
	RenderPass(LAYERRENDER_OPAQUE);
	Graphics()->BlendNormal();
	RenderPass(LAYERRENDER_TRANSPARENT);
}

bool CMapLayers::IsDumpRequested() const
{
	return Input()->KeyHeld(KEY_LCTRL) && Input()->KeyHeld(KEY_LSHIFT) && Input()->KeyWentDown(KEY_KP0);
}

// One byte for each tile, and a line feed after each row.
void CMapLayers::DumpTiles(const CMapLayer &Layer, int GroupIndex, int LayerIndex) const
{
	char aFilename[IStorage::MAX_PATH_LENGTH];
	// The group and the layer's index within it keep the names apart for layers of the same size.
	str_format(aFilename, sizeof(aFilename), "dumps/tilelayer_dump_%s-%d-%d-%dx%d.txt", Client()->GetCurrentMap(),
		GroupIndex, LayerIndex, Layer.m_Width, Layer.m_Height);
	const io_ptr File(Storage()->OpenFile(aFilename, IO_WRITE, IStorage::TYPE_SAVE));
	if(!File)
		return;
	for(int i = 0; i < std::ssize(Layer.m_Tiles); i++)
	{
		io_write(File.get(), &Layer.m_Tiles[i].m_Index, 1);
		// With a width of 50, i = 49 is the end of the first row. The tiles are raw bytes, not
		// digits.
		if((i + 1) % Layer.m_Width == 0)
			io_write(File.get(), "\n", 1);
	}
}
