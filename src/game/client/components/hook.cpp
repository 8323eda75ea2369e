/*
 * Draws the head as one quad and the chain as evenly spaced links from the head towards the
 * character, all in one batch with the same rotation.
 */
#include "game/client/components/hook.h"

#include "game/client/render_tools.h"
#include "game/geometry.h"
#include "game/tables/content.h"

static constexpr vec2 LINK_SIZE = {24.0f, 16.0f};
static constexpr int MAX_LINKS = 1024;

void DrawHook(CRenderTools *pRenderTools, vec2 HookPos, vec2 CharacterPos, float Alpha)
{
	IGraphics *pGraphics = pRenderTools->Graphics();
	const float Length = distance(HookPos, CharacterPos);
	// When both positions coincide there is no direction, so a fixed one is used; the chain is
	// then empty.
	const vec2 Back = normalize_or(CharacterPos - HookPos, {1.0f, 0.0f});

	pRenderTools->BeginImage(IMAGE_GAME);
	pGraphics->SetColor(1.0f, 1.0f, 1.0f, Alpha);
	pGraphics->QuadsSetRotation(GetAngle(Back) + PI);
	pRenderTools->SelectSprite(SPRITE_HOOK_HEAD);
	pGraphics->DrawQuad(HookPos.x, HookPos.y, LINK_SIZE.x, LINK_SIZE.y);

	pRenderTools->SelectSprite(SPRITE_HOOK_CHAIN);
	// The head takes place 0. At a length of 100, links follow at 24, 48, 72 and 96. The cap
	// bounds the work for positions that lie extremely far apart.
	for(int Link = 1; Link <= MAX_LINKS && static_cast<float>(Link) * LINK_SIZE.x < Length; Link++)
	{
		const vec2 Pos = HookPos + Back * (static_cast<float>(Link) * LINK_SIZE.x);
		pGraphics->DrawQuad(Pos.x, Pos.y, LINK_SIZE.x, LINK_SIZE.y);
	}
	pGraphics->QuadsEnd();
}
