/*
 * Ages, moves and draws the stars of hits. Create does nothing when all slots are taken, and
 * OnRender works out each star's place, angle and fade from the life it has left.
 */
#include "game/client/components/damage_ind.h"

#include "game/tables/content.h"

// In seconds.
static constexpr float LIFE = 0.75f;
static constexpr float FLIGHT_TIME = 0.15f;
static constexpr float FADE_TIME = 0.1f;

static constexpr float FLIGHT_DISTANCE = 75.0f;
static constexpr float STAR_SIZE = 48.0f;
static constexpr float SPIN = 2.0f; // radians a second

void CDamageInd::Create(vec2 Pos, vec2 Dir)
{
	if(CItem *pItem = CreateI())
		*pItem = {Pos, -Dir, LIFE, (random_fraction() - 1.0f) * 2 * PI};
}

void CDamageInd::OnRender()
{
	RenderTools()->BeginImage(IMAGE_GAME);
	RenderTools()->SelectSprite(SPRITE_STAR1);
	for(int i = 0; i < m_NumItems;)
	{
		CItem &Item = m_aItems[i];
		// With 0.675 seconds left, 0.075 / 0.15 = 0.5 of the flight is done, which is 37.5 units;
		// after the flight the star stays in place.
		const float Flown = std::clamp((LIFE - Item.m_Life) / FLIGHT_TIME, 0.0f, 1.0f);
		const vec2 Pos = Item.m_Pos + Item.m_Dir * (FLIGHT_DISTANCE * Flown);
		Item.m_Life -= Client()->m_RenderFrameTime;
		if(Item.m_Life < 0.0f)
		{
			// The last star moves into this slot, so i must not advance, or that star would be
			// missed in this frame.
			DestroyI(&Item);
			continue;
		}
		Graphics()->SetColor(1.0f, 1.0f, 1.0f, std::min(Item.m_Life / FADE_TIME, 1.0f));
		Graphics()->QuadsSetRotation(Item.m_StartAngle + SPIN * Item.m_Life);
		RenderTools()->DrawSprite(Pos.x, Pos.y, STAR_SIZE);
		i++;
	}
	Graphics()->QuadsEnd();
}
