/*
 * Turns game events and the movement of each frame into short-lived particles and world sounds.
 * One-off effects such as an air jump or an explosion release their whole burst in a single call.
 * The trails instead look first at m_AddTrails, which OnRender sets from the clock, so their
 * density doesn't depend on the frame rate. Finished particles go through Spawn to the particle
 * component, and sounds go through PlaySound. DamageIndicator makes nothing itself and passes its
 * arguments on.
 */
#include "game/client/components/effects.h"

#include "base/clock.h"
#include "base/color.h"
#include "game/client/components/damage_ind.h"
#include "game/client/components/flow.h"
#include "game/client/components/particles.h"
#include "game/client/components/skins.h"
#include "game/client/components/sounds.h"
#include "game/tables/content.h"

static constexpr float FULL_TURN = 2 * PI;
static constexpr vec4 LIGHT_SMOKE = {0.75f, 0.75f, 0.75f, 1.0f};
static constexpr vec4 DARK_SMOKE = {0.5f, 0.5f, 0.5f, 1.0f};
// Channels from 0 to 255 brought into the range 0 to 1, so 181 becomes about 0.71.
static constexpr vec4 SPAWN_COLOR = vec4(181, 80, 203, 255) / 255;

static float Random(float Min, float Max)
{
	return mix(Min, Max, random_fraction());
}

// Picks a point in a square around the origin and stretches it to length 1. The centre itself has
// no direction, so the fallback there points right.
static vec2 RandomDirection()
{
	return normalize_or(vec2(Random(-0.5f, 0.5f), Random(-0.5f, 0.5f)), {1.0f, 0.0f});
}

// A rising puff, as the trails are made of.
static CParticle Smoke(vec2 Pos, vec2 Vel, float Size)
{
	// The gravity is zero or negative, which pulls the puff up because y grows downwards.
	return {.m_Pos = Pos,
		.m_Vel = Vel + RandomDirection() * 50,
		.m_Spr = SPRITE_PART_SMOKE,
		.m_LifeSpan = Random(0.5f, 1.0f),
		.m_StartSize = Size,
		.m_Gravity = Random(0, -500),
		.m_Friction = 0.7f};
}

// One big sprite that stays where it is.
static CParticle Flash(vec2 Pos, int Sprite, float LifeSpan, float Size)
{
	return {.m_Pos = Pos, .m_Spr = Sprite, .m_LifeSpan = LifeSpan, .m_StartSize = Size, .m_Rot = Random(0, FULL_TURN)};
}

int CEffects::SplatSprite(unsigned Number)
{
	// The splat sprites have to follow one another without gaps. The remainder is taken on an
	// unsigned number, so it can't be negative: 5 % 3 is 2, the last of the splats.
	constexpr unsigned NUM_SPLATS = SPRITE_PART_SPLAT03 - SPRITE_PART_SPLAT01 + 1;
	return SPRITE_PART_SPLAT01 + static_cast<int>(Number % NUM_SPLATS);
}

void CEffects::OnRender()
{
	constexpr float TRAIL_INTERVAL = time_freq() / 100.0f;
	// The interval is a hundredth of a second in clock ticks. Scaling by the playback speed keeps
	// the trails as dense in slow motion: at half speed, 20 ms have to pass instead of 10, and at
	// a speed of 0 no trail grows. The answer holds until the next call.
	m_AddTrails = static_cast<float>(time_get() - m_LastTrailTime) * m_pClient->PlaybackSpeed() > TRAIL_INTERVAL;
	if(!m_AddTrails)
		return;
	// Counting restarts from now, so time lost in a slow frame isn't made up: after 50 ms each
	// trail call adds one particle, not five.
	m_LastTrailTime = time_get();
	m_pClient->m_pFlow->Update();
}

// The particle comes by value, so setting the end size here leaves the caller's own unchanged. It
// replaces whatever end size the recipe gave.
void CEffects::Spawn(int Group, CParticle Part)
{
	Part.m_EndSize = 0.0f;
	m_pClient->m_pParticles->Add(Group, &Part);
}

void CEffects::PlaySound(int SetId, vec2 Pos)
{
	m_pClient->m_pSounds->Play(CSounds::CHN_WORLD, SetId, 1.0f, Pos);
}

void CEffects::BulletTrail(vec2 Pos)
{
	if(!m_AddTrails)
		return;
	Spawn(CParticles::GROUP_PROJECTILE_TRAIL,
		{.m_Pos = Pos,
			.m_Spr = SPRITE_PART_BALL,
			.m_LifeSpan = Random(0.25f, 0.5f),
			.m_StartSize = 8,
			.m_Friction = 0.7f});
}

void CEffects::SmokeTrail(vec2 Pos, vec2 Vel)
{
	if(m_AddTrails)
		Spawn(CParticles::GROUP_PROJECTILE_TRAIL, Smoke(Pos, Vel, Random(12, 20)));
}

void CEffects::SkidTrail(vec2 Pos, vec2 Vel)
{
	if(!m_AddTrails)
		return;
	// Smoke sets no colour, so the dust gets its light grey afterwards.
	CParticle Dust = Smoke(Pos, Vel, Random(24, 36));
	Dust.m_Color = LIGHT_SMOKE;
	Spawn(CParticles::GROUP_GENERAL, Dust);
}

void CEffects::PowerupShine(vec2 Pos, vec2 Size)
{
	if(!m_AddTrails)
		return;
	// Size is the full extent of the area around Pos: a width of 64 spreads the sparks from 32
	// left of it to 32 right.
	Spawn(CParticles::GROUP_GENERAL,
		{.m_Pos = Pos + vec2(Random(-0.5f, 0.5f) * Size.x, Random(-0.5f, 0.5f) * Size.y),
			.m_Spr = SPRITE_PART_SLICE,
			.m_FlowAffected = 0,
			.m_LifeSpan = 0.5f,
			.m_StartSize = 16,
			.m_Rot = Random(0, FULL_TURN),
			.m_Rotspeed = FULL_TURN,
			.m_Gravity = 500,
			.m_Friction = 0.9f});
}

void CEffects::AirJump(vec2 Pos)
{
	// Drawn once, before the loop, so that both puffs start at the same angle and turn alike.
	const float Rotation = Random(0, FULL_TURN);
	for(const vec2 Foot : {vec2(-6, 16), vec2(6, 16)})
	{
		Spawn(CParticles::GROUP_GENERAL,
			{.m_Pos = Pos + Foot,
				.m_Vel = {0, -200},
				.m_Spr = SPRITE_PART_AIRJUMP,
				.m_FlowAffected = 0,
				.m_LifeSpan = 0.5f,
				.m_StartSize = 48,
				.m_Rot = Rotation,
				.m_Rotspeed = FULL_TURN,
				.m_Gravity = 500,
				.m_Friction = 0.7f});
	}
	PlaySound(SOUND_PLAYER_AIRJUMP, Pos);
}

void CEffects::HammerHit(vec2 Pos)
{
	Spawn(CParticles::GROUP_EXPLOSIONS, Flash(Pos, SPRITE_PART_HIT01, 0.3f, 120));
	PlaySound(SOUND_HAMMER_HIT, Pos);
}

void CEffects::PlayerSpawn(vec2 Pos)
{
	constexpr int NUM_SHELLS = 32;
	for(int i = 0; i < NUM_SHELLS; i++)
	{
		// Cubing the fraction favours low speeds and leaves a few fast shells: 0.5 becomes 0.125,
		// a speed of 75 rather than 300.
		Spawn(CParticles::GROUP_GENERAL,
			{.m_Pos = Pos,
				.m_Vel = RandomDirection() * (std::pow(random_fraction(), 3.0f) * 600),
				.m_Spr = SPRITE_PART_SHELL,
				.m_LifeSpan = Random(0.3f, 0.6f),
				.m_StartSize = Random(64, 96),
				.m_Rot = Random(0, FULL_TURN),
				.m_Rotspeed = Random(0, 1),
				.m_Gravity = Random(0, -400),
				.m_Friction = 0.7f,
				.m_Color = SPAWN_COLOR});
	}
	PlaySound(SOUND_PLAYER_SPAWN, Pos);
}

void CEffects::Explosion(vec2 Pos)
{
	// Only the particles are made here; unlike the hammer hit, this plays no sound.
	constexpr int NUM_PUFFS = 24;
	Spawn(CParticles::GROUP_EXPLOSIONS, Flash(Pos, SPRITE_PART_EXPL01, 0.4f, 150));
	for(int i = 0; i < NUM_PUFFS; i++)
	{
		Spawn(CParticles::GROUP_GENERAL,
			{.m_Pos = Pos,
				.m_Vel = RandomDirection() * Random(1000, 1200),
				.m_Spr = SPRITE_PART_SMOKE,
				.m_LifeSpan = Random(0.5f, 0.9f),
				.m_StartSize = Random(32, 40),
				.m_Gravity = Random(0, -800),
				.m_Friction = 0.4f,
				.m_Color = mix(LIGHT_SMOKE, DARK_SMOKE, random_fraction())});
	}
}

vec3 CEffects::BloodColor(int ClientID) const
{
	// This has to come before the id is used as an index. An id that belongs to no client gives
	// white.
	if(!IsClientID(ClientID))
		return {1.0f, 1.0f, 1.0f};
	const CGameClient::CClientData &Victim = m_pClient->m_aClients[ClientID];
	if(Victim.m_UseCustomColor)
		return CSkins::GetColorV3(Victim.m_ColorBody);
	return m_pClient->m_pSkins->Get(Victim.m_SkinID)->m_BloodColor;
}

void CEffects::PlayerDeath(vec2 Pos, int ClientID)
{
	constexpr int NUM_SPLASHES = 64;
	const vec4 Blood = with_alpha(BloodColor(ClientID), 1.0f);
	for(int i = 0; i < NUM_SPLASHES; i++)
	{
		// The random factor dims the alpha along with the colour, so the alpha is set again
		// afterwards. The splashes differ in brightness but share an opacity of 0.75.
		Spawn(CParticles::GROUP_GENERAL,
			{.m_Pos = Pos,
				.m_Vel = RandomDirection() * Random(90, 990),
				.m_Spr = SplatSprite(random_int()),
				.m_LifeSpan = Random(0.3f, 0.6f),
				.m_StartSize = Random(24, 40),
				.m_Rot = Random(0, FULL_TURN),
				.m_Rotspeed = Random(-PI / 2, PI / 2),
				.m_Gravity = 800,
				.m_Friction = 0.8f,
				.m_Color = with_alpha(Blood * Random(0.75f, 1.0f), 0.75f)});
	}
}

void CEffects::DamageIndicator(vec2 Pos, vec2 Dir)
{
	m_pClient->m_pDamageInd->Create(Pos, Dir);
}
