/*
 * Draws a character in one batch of quads: back foot, body, eyes and front foot, layered in that
 * order, first as outlines and then filled. The pose gives each part its offset and angle, the
 * render info gives the size, the colours and the texture. The eyes have no outline and come right
 * after the filled body, whose state they reuse.
 */
#include "game/client/render_tools.h"

#include "base/color.h"
#include "engine/shared/config.h"
#include "game/client/anim_state.h"

// As fractions of the character's size.
static constexpr float EYE_SIZE = 0.4f;
static constexpr float BLINKING_EYE_HEIGHT = 0.15f;
static constexpr float EYE_SEPARATION = 0.075f;
static constexpr float EYE_CONVERGENCE = 0.010f; // when looking sideways
static constexpr float EYE_LIFT = 0.05f;
static constexpr vec2 EYE_TRAVEL = {0.125f, 0.10f};

static constexpr float SPENT_FEET_BRIGHTNESS = 0.5f; // while the air jump is used up

static int EyeSprite(int Emote)
{
	switch(Emote)
	{
	case EMOTE_PAIN: return SPRITE_BIX_EYE_PAIN;
	case EMOTE_HAPPY: return SPRITE_BIX_EYE_HAPPY;
	case EMOTE_SURPRISE: return SPRITE_BIX_EYE_SURPRISE;
	case EMOTE_ANGRY: return SPRITE_BIX_EYE_ANGRY;
	default: return SPRITE_BIX_EYE_NORMAL;
	}
}

void CRenderTools::DrawBixPart(int Sprite, const ANIM_KEYFRAME &Frame, const vec4 &Color, vec2 Pos, vec2 Size)
{
	// The keyframe's angle counts whole turns: 0.25 becomes a quarter turn, PI / 2.
	m_pGraphics->QuadsSetRotation(Frame.m_Angle * 2 * PI);
	SetColor(Color);
	SelectSprite(Sprite);
	m_pGraphics->DrawQuad(Pos.x, Pos.y, Size.x, Size.y);
}

// Keeps the rotation and the colour that the body was drawn with.
void CRenderTools::DrawBixEyes(int Emote, vec2 Direction, vec2 BodyPos, float Size)
{
	const float Width = EYE_SIZE * Size;
	// A blink has no sprite of its own; it is the normal eye squashed, at size 64 from a height of
	// 25.6 to 9.6.
	const float Height = Emote == EMOTE_BLINK ? BLINKING_EYE_HEIGHT * Size : Width;
	// This is half the distance between the eyes: at size 64 it is 4.8 when looking straight up
	// and 4.16 when looking fully to one side.
	const float Separation = (EYE_SEPARATION - EYE_CONVERGENCE * std::abs(Direction.x)) * Size;
	const vec2 Center = BodyPos + vec2(Direction.x * EYE_TRAVEL.x, Direction.y * EYE_TRAVEL.y - EYE_LIFT) * Size;

	SelectSprite(EyeSprite(Emote));
	m_pGraphics->DrawQuad(Center.x - Separation, Center.y, Width, Height);
	// The negative width mirrors the sprite for the second eye.
	m_pGraphics->DrawQuad(Center.x + Separation, Center.y, -Width, Height);
}

void CRenderTools::RenderBix(
	const CAnimState &Pose, const CBixRenderInfo &Info, int Emote, vec2 Direction, vec2 Pos, bool UseAlpha)
{
	const float Size = Info.m_Size;
	// Keyframe offsets are meant for a character of GAME_SIZE, so at size 32 an offset of 10
	// becomes 5.
	const auto Place = [&](const ANIM_KEYFRAME &Frame) {
		return Pos + vec2(Frame.m_X, Frame.m_Y) * (Size / CBixRenderInfo::GAME_SIZE);
	};
	const auto Tint = [&](const vec4 &Color) { return UseAlpha ? Color : with_alpha(Color, 1.0f); };
	const bool FeetSpent = !Info.m_GotAirJump && g_Config.m_ClAirjumpindicator;

	m_pGraphics->TextureSet(Info.m_Texture);
	m_pGraphics->QuadsBegin();
	// All outlines go first, so that the parts merge into one silhouette.
	for(const bool Outline : {true, false})
	{
		const int BodySprite = Outline ? SPRITE_BIX_BODY_OUTLINE : SPRITE_BIX_BODY;
		const int FootSprite = Outline ? SPRITE_BIX_FOOT_OUTLINE : SPRITE_BIX_FOOT;
		// The dimming scales alpha along with the colour, and Tint then puts alpha back to 1
		// unless UseAlpha is set. Outlines are not dimmed.
		const vec4 FootColor = Tint(Info.m_ColorFeet * (FeetSpent && !Outline ? SPENT_FEET_BRIGHTNESS : 1.0f));

		DrawBixPart(FootSprite, Pose.m_BackFoot, FootColor, Place(Pose.m_BackFoot), {Size, Size / 2});
		DrawBixPart(BodySprite, Pose.m_Body, Tint(Info.m_ColorBody), Place(Pose.m_Body), {Size, Size});
		if(!Outline)
			DrawBixEyes(Emote, Direction, Place(Pose.m_Body), Size);
		DrawBixPart(FootSprite, Pose.m_FrontFoot, FootColor, Place(Pose.m_FrontFoot), {Size, Size / 2});
	}
	m_pGraphics->QuadsEnd();
}
