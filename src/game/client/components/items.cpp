/*
 * Each frame this walks the items of the current snapshot and draws every projectile, laser,
 * pickup and flag by its type. Pickups and flags are placed between the previous snapshot and the
 * current one, while projectiles are computed from their start, velocity and tuning, and lasers
 * from their two end points. Projectiles announced early wait in a small array, filled by
 * AddExtraProjectile and emptied while drawing. They go through the same drawing code as the ones
 * from the snapshot.
 */
#include "game/client/components/items.h"

#include "game/client/components/effects.h"
#include "game/geometry.h"
#include "game/tables/content.h"

static constexpr float PROJECTILE_SIZE = 32.0f;
static constexpr float GRENADE_SPIN = 4 * PI; // radians a second

static constexpr float PICKUP_SIZE = 64.0f;
static constexpr float NINJA_PICKUP_SIZE = 128.0f;
static constexpr vec2 NINJA_PICKUP_SHIFT = {-10.0f, 0.0f};
static constexpr vec2 NINJA_SHINE_SIZE = {96.0f, 18.0f};
// An item circles its place at this rate, so one round takes PI seconds.
static constexpr float BOB_SPEED = 2.0f; // radians a second
static constexpr float BOB_RADIUS = 2.5f;

// A dark beam with a light one inside it.
static constexpr struct
{
	vec4 m_Color;
	// At full thickness the beams are 14 and 10 units wide, which leaves a dark rim of 2 units on
	// each side. The dark layer has to come first, since the layers are drawn in this order.
	float m_HalfWidth;
	float m_HeadSize;
} LASER_LAYERS[] = {{{0.075f, 0.075f, 0.25f, 1.0f}, 7.0f, 24.0f}, {{0.5f, 0.5f, 1.0f, 1.0f}, 5.0f, 20.0f}};

static constexpr vec2 FLAG_SIZE = {42.0f, 84.0f};
static constexpr float FLAG_LIFT = 31.5f;

// Gives the position Time seconds after the start. The path is the same function for all weapons
// and only curvature and speed differ, so the switch just picks the pair from the tuning. An
// unknown type gets zero for both.
static vec2 PositionAfter(const CNetObj_Projectile &Projectile, const CTuningParams &Tuning, float Time)
{
	const auto Fly = [&](float Curvature, float Speed) {
		const vec2 Velocity = vec2(Projectile.m_VelX, Projectile.m_VelY) / NET_PROJECTILE_SCALE;
		return ProjectilePosition(ObjectPosition(Projectile), Velocity, Curvature, Speed, Time);
	};
	switch(Projectile.m_Type)
	{
	case WEAPON_GUN: return Fly(Tuning.GunCurvature(), Tuning.GunSpeed());
	case WEAPON_SHOTGUN: return Fly(Tuning.ShotgunCurvature(), Tuning.ShotgunSpeed());
	case WEAPON_GRENADE: return Fly(Tuning.GrenadeCurvature(), Tuning.GrenadeSpeed());
	default: return Fly(0.0f, 0.0f);
	}
}

void CItems::OnRender()
{
	if(!m_pClient->HasWorld())
		return;

	m_pClient->ForEachItem([this](const IClient::CSnapItem &Item, const void *pData) {
		if(Item.m_Type == NETOBJTYPE_PROJECTILE)
			RenderProjectile(*static_cast<const CNetObj_Projectile *>(pData), Item.m_ID);
		else if(Item.m_Type == NETOBJTYPE_LASER)
			RenderLaser(*static_cast<const CNetObj_Laser *>(pData));
		else if(Item.m_Type == NETOBJTYPE_PICKUP)
		{
			// A pickup is drawn only if the previous snapshot has it too, because its position is
			// mixed from both.
			if(const auto *pPrev = m_pClient->FindObject<CNetObj_Pickup>(IClient::SNAP_PREV, Item.m_ID))
				RenderPickup(*pPrev, *static_cast<const CNetObj_Pickup *>(pData));
		}
	});
	// Flags get a pass of their own, so that they cover the other items of the snapshot whatever
	// their order in it.
	m_pClient->ForEachItem([this](const IClient::CSnapItem &Item, const void *pData) {
		if(Item.m_Type != NETOBJTYPE_FLAG)
			return;
		if(const auto *pPrev = m_pClient->FindObject<CNetObj_Flag>(IClient::SNAP_PREV, Item.m_ID))
			RenderFlag(*pPrev, *static_cast<const CNetObj_Flag *>(pData));
	});
	RenderExtraProjectiles();
}

void CItems::AddExtraProjectile(const CNetObj_Projectile *pProj)
{
	// Stores a copy, so the caller's object needn't outlive the call. When the array is full, the
	// projectile is dropped and will be seen once a snapshot has it.
	if(m_NumExtraProjectiles < MAX_EXTRA_PROJECTILES)
		m_aExtraProjectiles[m_NumExtraProjectiles++] = *pProj;
}

void CItems::RenderExtraProjectiles()
{
	// The last entry fills the place of a removed one, so the order isn't kept. If the removed one
	// is itself the last, it is copied onto itself and the smaller count ends the loop.
	for(int i = 0; i < m_NumExtraProjectiles; i++)
	{
		// The one that takes a removed one's place misses a frame.
		if(m_aExtraProjectiles[i].m_StartTick < Client()->m_CurGameTick)
			m_aExtraProjectiles[i] = m_aExtraProjectiles[--m_NumExtraProjectiles];
		else
			RenderProjectile(m_aExtraProjectiles[i], 0);
	}
}

void CItems::RenderProjectile(const CNetObj_Projectile &Projectile, int ItemID) const
{
	constexpr float MOMENT = 0.001f;
	const float Time = m_pClient->SecondsSinceTick(Projectile.m_StartTick);
	// It has not been fired yet at the moment being drawn.
	if(Time < 0.0f)
		return;
	const vec2 Pos = PositionAfter(Projectile, m_pClient->m_Tuning, Time);
	// The way covered in the last thousandth of a second. On a curved path this gives the present
	// direction, which the starting velocity would not.
	const vec2 Motion = Pos - PositionAfter(Projectile, m_pClient->m_Tuning, Time - MOMENT);

	RenderTools()->BeginImage(IMAGE_GAME);
	RenderTools()->SelectSprite(ClampedWeaponSpec(Projectile.m_Type).m_pSpriteProj);
	if(Projectile.m_Type == WEAPON_GRENADE)
	{
		m_pClient->m_pEffects->SmokeTrail(Pos, -Motion);
		// Two turns a second. The item's ID shifts the angle, so that grenades in the air together
		// don't turn in step.
		Graphics()->QuadsSetRotation(m_pClient->AnimationTime() * GRENADE_SPIN + static_cast<float>(ItemID));
	}
	else
	{
		m_pClient->m_pEffects->BulletTrail(Pos);
		Graphics()->QuadsSetRotation(GetAngle(Motion));
	}
	Graphics()->DrawQuad(Pos.x, Pos.y, PROJECTILE_SIZE, PROJECTILE_SIZE);
	Graphics()->QuadsEnd();
}

void CItems::RenderPickup(const CNetObj_Pickup &Prev, const CNetObj_Pickup &Current) const
{
	// The type is added to a sprite index below, so one out of range must not get through.
	if(Current.m_Type < 0 || Current.m_Type >= NUM_PICKUPS)
		return;
	vec2 Pos = MixPositions(Prev, Current, Client()->m_GameIntraTick);
	// Relies on the pickup sprites standing in the order of the pickup types, beginning with
	// health. Weapons replace this sprite with their own.
	const SPRITE *pSprite = &g_pData->m_aSprites[SPRITE_PICKUP_HEALTH + Current.m_Type];
	float Size = PICKUP_SIZE;
	if(Current.m_Type == PICKUP_WEAPON)
	{
		pSprite = ClampedWeaponSpec(Current.m_Subtype).m_pSpriteBody;
		Size = static_cast<float>(ClampedWeaponSpec(Current.m_Subtype).m_VisualSize);
	}
	else if(Current.m_Type == PICKUP_NINJA)
	{
		// The shine is centred on the pickup's real place, so it comes before the shift, which
		// only moves the sprite.
		m_pClient->m_pEffects->PowerupShine(Pos, NINJA_SHINE_SIZE);
		Pos += NINJA_PICKUP_SHIFT;
		Size = NINJA_PICKUP_SIZE;
	}

	// The phase depends on the place, so that neighbours don't bob in step.
	Pos += GetDirection(BOB_SPEED * m_pClient->AnimationTime() + (Pos.x + Pos.y) / TILE_SIZE) * BOB_RADIUS;
	RenderTools()->BeginImage(IMAGE_GAME);
	RenderTools()->SelectSprite(pSprite);
	RenderTools()->DrawSprite(Pos.x, Pos.y, Size);
	Graphics()->QuadsEnd();
}

// The beam thins to nothing in the time until it bounces on.
void CItems::RenderLaser(const CNetObj_Laser &Laser) const
{
	const vec2 From(Laser.m_FromX, Laser.m_FromY);
	const vec2 To = ObjectPosition(Laser);
	// A beam without length gets a zero direction. Its quads then have no area, and only the head
	// is seen.
	const vec2 Dir = normalize_or(To - From, vec2());
	const int Tick = Client()->m_CurGameTick;
	const float Ticks = static_cast<float>(saturating_sub(Tick, Laser.m_StartTick)) + Client()->m_GameIntraTick;
	const float LifeTicks = m_pClient->m_Tuning.LaserBounceDelay() * SERVER_TICK_SPEED / 1000.0f;
	// With a bounce delay of 150 ms and 50 ticks a second the beam lives 7.5 ticks, so after 3
	// ticks its thickness is 0.6. A delay of zero would divide by zero, and gives no beam instead.
	const float Thickness = LifeTicks > 0.0f ? 1.0f - std::clamp(Ticks / LifeTicks, 0.0f, 1.0f) : 0.0f;

	Graphics()->BlendNormal();
	Graphics()->TextureSet(IGraphics::NO_TEXTURE);
	Graphics()->QuadsBegin();
	for(const auto &Layer : LASER_LAYERS)
	{
		// At right angles to the beam, so adding and subtracting it at both ends gives the four
		// corners.
		const vec2 Out = vec2(Dir.y, -Dir.x) * (Layer.m_HalfWidth * Thickness);
		const IGraphics::CFreeformItem Beam = {From.x - Out.x, From.y - Out.y, From.x + Out.x, From.y + Out.y,
			To.x - Out.x, To.y - Out.y, To.x + Out.x, To.y + Out.y};
		RenderTools()->SetColor(Layer.m_Color);
		Graphics()->QuadsDrawFreeform(&Beam, 1);
	}
	Graphics()->QuadsEnd();

	// The head needs a texture and the beam has none, so it takes a second batch. It keeps its
	// size while the beam thins.
	RenderTools()->BeginImage(IMAGE_PARTICLES);
	RenderTools()->SelectSprite(CEffects::SplatSprite(Tick));
	// Sprite and angle both follow the tick, which makes the head flicker.
	Graphics()->QuadsSetRotation(static_cast<float>(Tick));
	for(const auto &Layer : LASER_LAYERS)
	{
		RenderTools()->SetColor(Layer.m_Color);
		Graphics()->DrawQuad(To.x, To.y, Layer.m_HeadSize, Layer.m_HeadSize);
	}
	Graphics()->QuadsEnd();
}

vec2 CItems::FlagPosition(const CNetObj_Flag &Prev, const CNetObj_Flag &Current) const
{
	const CNetObj_GameData *pData = Snap().m_pGameDataObj;
	if(pData && IsPlayingTeam(Current.m_Team))
	{
		// A pointer to the member lets the checks below serve both teams.
		const auto pCarrier =
			Current.m_Team == TEAM_RED ? &CNetObj_GameData::m_FlagCarrierRed : &CNetObj_GameData::m_FlagCarrierBlue;
		// A flag that the local player carries sticks to the character's own position, as the one
		// mixed from the snapshots could drift away from it.
		if(Snap().m_pLocalInfo && pData->*pCarrier == Snap().m_LocalClientID)
			return m_pClient->m_LocalCharacterPos;
		// A flag that was captured or returned jumps home instead of sliding across the map.
		const auto *pPrevData = m_pClient->FindObject<CNetObj_GameData>(IClient::SNAP_PREV, Snap().m_GameDataSnapID);
		// Any change of carrier ends the mixing for this step, a pickup or a drop as well.
		if(pPrevData && pPrevData->*pCarrier != pData->*pCarrier)
			return ObjectPosition(Current);
	}
	return MixPositions(Prev, Current, Client()->m_GameIntraTick);
}

void CItems::RenderFlag(const CNetObj_Flag &Prev, const CNetObj_Flag &Current) const
{
	const vec2 Pos = FlagPosition(Prev, Current);
	Graphics()->BlendNormal();
	RenderTools()->BeginImage(IMAGE_GAME);
	RenderTools()->SelectSprite(Current.m_Team == TEAM_RED ? SPRITE_FLAG_RED : SPRITE_FLAG_BLUE);
	// The quad is centred on the point given, so the flag reaches from 73.5 units above its
	// position to 10.5 below.
	Graphics()->DrawQuad(Pos.x, Pos.y - FLAG_LIFT, FLAG_SIZE.x, FLAG_SIZE.y);
	Graphics()->QuadsEnd();
}
