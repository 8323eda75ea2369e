#include "game/client/components/ghost.h"

#include "base/color.h"
#include "engine/shared/config.h"
#include "game/client/anim_state.h"
#include "game/client/components/skins.h"
#include "game/geometry.h"
#include "game/packed_text.h"

static constexpr float GHOST_ALPHA = 0.5f;

void CGhost::StartRender()
{
	m_Rendering = true;
	m_StartRenderTick = Client()->m_PredTick;
}

void CGhost::RenderGhosts()
{
	const int Position = saturating_sub(Client()->m_PredTick, m_StartRenderTick);
	m_Rendering = false;
	for(const CGhostItem &Ghost : m_aGhosts)
		m_Rendering |= Ghost.m_Path.has_index(Position);
}
