/*
 * Draws a character's weapon in one of two ways: the hammer and the ninja blade are swung, and the
 * others are turned with the aim. RenderWeapon opens one batch of quads on the game image, and the
 * helpers draw into it with the sprite and rotation set before them, so their order matters. The
 * helpers that draw a weapon return its place, from which the shine, the flash and the hand are
 * positioned.
 */
#include "game/client/components/players.h"

#include "game/client/components/character_pose.h"
#include "game/client/components/effects.h"
#include "game/geometry.h"

static constexpr float SLASH_TICKS = 8.0f;
static constexpr float SLASH_SIZE = 160.0f;
static constexpr vec2 BLADE_SHINE_SIZE = {32.0f, 12.0f};

// The other weapons are drawn without a hand.
static constexpr struct
{
	int m_Weapon;
	float m_Angle;
	vec2 m_Offset; // from the weapon's centre
} GRIPS[] = {
	{WEAPON_GUN, -3 * PI / 4, {-15.0f, 4.0f}},
	{WEAPON_SHOTGUN, -PI / 2, {-5.0f, 4.0f}},
	{WEAPON_GRENADE, -PI / 2, {-4.0f, 7.0f}},
};

float CPlayers::TicksSinceAttack(const CFigure &Figure) const
{
	return static_cast<float>(saturating_sub(Client()->m_CurGameTick, Figure.m_Cur.m_AttackTick));
}

void CPlayers::RenderWeapon(const CFigure &Figure, const ANIM_KEYFRAME &Attach)
{
	const int Type = Figure.m_Cur.m_Weapon;
	const WEAPONSPEC &Weapon = ClampedWeaponSpec(Type);
	// The keyframe's angle is a share of a full turn: 0.25 becomes PI / 2.
	const float Swing = Attach.m_Angle * 2 * PI;

	RenderTools()->BeginImage(IMAGE_GAME);
	RenderTools()->SelectSprite(Weapon.m_pSpriteBody, Upright(Figure.FacesLeft()));
	// The hammer branch does not set this. Nothing reads it there, because GRIPS has no entry for
	// the hammer; a new entry would need the returned position.
	vec2 Pos;
	if(Type == WEAPON_HAMMER)
		DrawSwungWeapon(Figure, Weapon, Figure.m_Pos + vec2(Attach.m_X, Attach.m_Y), Swing);
	else if(Type == WEAPON_NINJA)
	{
		Pos = DrawSwungWeapon(Figure, Weapon, Figure.m_Pos, Swing);
		const float Behind = Figure.FacesLeft() ? BLADE_SHINE_SIZE.x : -BLADE_SHINE_SIZE.x;
		m_pClient->m_pEffects->PowerupShine(Pos + vec2(Behind, 0.0f), BLADE_SHINE_SIZE);
		DrawSlash(Figure, Weapon);
	}
	else
	{
		Pos = DrawAimedWeapon(Figure, Weapon, Swing);
		if(Type == WEAPON_GUN || Type == WEAPON_SHOTGUN)
			DrawMuzzleFlash(Figure, Weapon, Pos);
	}
	// The batch has to end before the hands, since RenderHand begins its own with the texture of
	// the skin.
	Graphics()->QuadsEnd();

	for(const auto &Grip : GRIPS)
	{
		if(Grip.m_Weapon == Type)
			RenderHand(Figure.m_Info, Pos, Figure.m_Aim, Grip.m_Angle, Grip.m_Offset);
	}
}

// Held upright, whatever the aim. Returns where it was drawn.
vec2 CPlayers::DrawSwungWeapon(const CFigure &Figure, const WEAPONSPEC &Weapon, vec2 Pos, float Swing) const
{
	Pos += vec2(Figure.FacesLeft() ? -Weapon.m_OffsetX : 0.0f, Weapon.m_OffsetY);
	// The swing changes sign with the facing, so that it goes forwards on both sides.
	Graphics()->QuadsSetRotation(-PI / 2 + (Figure.FacesLeft() ? -Swing : Swing));
	RenderTools()->DrawSprite(Pos.x, Pos.y, Weapon.m_VisualSize);
	return Pos;
}

// Trails behind the dash.
void CPlayers::DrawSlash(const CFigure &Figure, const WEAPONSPEC &Weapon)
{
	// The dash is measured between the received states, even for a predicted figure. Without
	// movement there is no direction to normalize, and no slash.
	const vec2 Dash = ObjectPosition(Figure.m_pReceived->m_Cur) - ObjectPosition(Figure.m_pReceived->m_Prev);
	if(TicksSinceAttack(Figure) > SLASH_TICKS || Dash == vec2())
		return;
	// While playback stands still the last choice is kept, or the slash would flicker between
	// sprites.
	if(m_pClient->PlaybackSpeed() > 0.0f)
		m_LastSlash = random_int() % Weapon.m_SpriteMuzzles.size();

	const vec2 Pos = Figure.m_Pos - normalize(Dash) * Weapon.m_MuzzleOffsetX;
	Graphics()->QuadsSetRotation(GetAngle(Dash));
	RenderTools()->SelectSprite(&Weapon.m_SpriteMuzzles[m_LastSlash]);
	RenderTools()->DrawSprite(Pos.x, Pos.y, SLASH_SIZE);
}

// Returns where it was drawn.
vec2 CPlayers::DrawAimedWeapon(const CFigure &Figure, const WEAPONSPEC &Weapon, float Swing) const
{
	// The fraction makes the motion smooth between ticks: 3 ticks after the attack and halfway to
	// the next, the age is 3.5.
	const vec2 Pos =
		AimedWeaponPosition(Weapon, Figure.m_Pos, Figure.m_Aim, TicksSinceAttack(Figure) + Figure.m_IntraTick);
	Graphics()->QuadsSetRotation(Swing + Figure.m_AimAngle);
	RenderTools()->DrawSprite(Pos.x, Pos.y, Weapon.m_VisualSize);
	return Pos;
}

// Keeps the weapon's rotation.
void CPlayers::DrawMuzzleFlash(const CFigure &Figure, const WEAPONSPEC &Weapon, vec2 WeaponPos) const
{
	if(TicksSinceAttack(Figure) + Figure.m_IntraTick >= Weapon.m_MuzzleDuration)
		return;
	// The factor keeps this pointing up on both sides: an aim of (1, 0) gives (0, -1), and (-1, 0)
	// gives (0, 1) times -1, which is the same.
	const vec2 Up = vec2(Figure.m_Aim.y, -Figure.m_Aim.x) * (Figure.FacesLeft() ? -1.0f : 1.0f);
	const vec2 Pos = WeaponPos + Figure.m_Aim * Weapon.m_MuzzleOffsetX + Up * Weapon.m_MuzzleOffsetY;
	const SPRITE &Flash = Weapon.m_SpriteMuzzles[random_int() % Weapon.m_SpriteMuzzles.size()];
	RenderTools()->SelectSprite(&Flash, Upright(Figure.FacesLeft()));
	RenderTools()->DrawSprite(Pos.x, Pos.y, Weapon.m_VisualSize);
}
