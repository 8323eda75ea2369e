/*
 * Shows a wheel of emoticons and sends the chosen one to the server. In each frame that the wheel
 * is open, RenderOpen first lets FollowPointer update the choice, then draws the disc, the
 * emoticons and the pointer over one another. ApplyChoice later sends what m_SelectedEmote holds.
 * The "emote" command skips the wheel and sends its number directly.
 */
#include "game/client/components/emoticon.h"

#include "base/math.h"
#include "game/tables/content.h"

static constexpr float FULL_TURN = 2 * PI;

// Distances from the centre.
static constexpr float DEAD_ZONE_RADIUS = 100.0f;
static constexpr float EMOTICON_RADIUS = 120.0f;
static constexpr float POINTER_RADIUS = 140.0f;
// The disc just holds the selected emoticon, whose centre is at 120 and whose half size is 40.
static constexpr float WHEEL_RADIUS = 160.0f;

static constexpr vec4 WHEEL_COLOR = {0.0f, 0.0f, 0.0f, 0.3f};
static constexpr float EMOTICON_SIZE = 32.0f;
static constexpr float SELECTED_SIZE = 80.0f;
static constexpr float POINTER_SIZE = 24.0f;

// How far an emoticon's sector begins before it. An oddity: this is a little more than half a sector.
static constexpr float SECTOR_LEAD = FULL_TURN / 24;

static vec2 OnCircle(vec2 Center, float Radius, int Step, int NumSteps)
{
	const float Angle = FULL_TURN * static_cast<float>(Step) / static_cast<float>(NumSteps);
	return Center + vec2(std::cos(Angle), std::sin(Angle)) * Radius;
}

void CEmoticon::OnConsoleInit()
{
	// A void pointer has to be cast back to the type it was made from, so the inherited ConHold
	// gets the base class pointer, and ConEmote gets this class's own.
	Console()->Register("+emote", "", CONFLAG_CLIENT, ConHold, static_cast<CSelector *>(this), "Open emote selector");
	Console()->Register("emote", "i", CONFLAG_CLIENT, ConEmote, this, "Use emote");
}

void CEmoticon::ConEmote(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CEmoticon *>(pUserData)->Emote(pResult->GetInteger(0));
}

void CEmoticon::OnReset()
{
	CSelector::OnReset();
	m_SelectedEmote = NO_SELECTION;
}

void CEmoticon::Emote(int Emoticon)
{
	m_pClient->Send(CNetMsg_Cl_Emoticon{Emoticon});
}

bool CEmoticon::MayOpen() const
{
	return !Snap().m_SpecInfo.m_Active && !m_pClient->IsDemoPlayback();
}

void CEmoticon::ApplyChoice()
{
	if(m_SelectedEmote != NO_SELECTION)
		Emote(m_SelectedEmote);
}

void CEmoticon::RenderOpen()
{
	FollowPointer();

	const CUIRect &Screen = UI()->MapScreen();
	const vec2 Center(Screen.w / 2, Screen.h / 2);
	Graphics()->BlendNormal();
	RenderTools()->BeginSolid(WHEEL_COLOR);
	DrawCircle(Center, WHEEL_RADIUS);
	Graphics()->QuadsEnd();
	RenderEmoticons(Center);
	RenderPointer(Center, POINTER_SIZE);
}

void CEmoticon::FollowPointer()
{
	// The pointer is an offset from the centre. Within the dead zone the function leaves the
	// earlier choice alone, and only a length above POINTER_RADIUS is normalised, so never a zero
	// vector.
	const float Distance = length(m_SelectorMouse);
	if(Distance > POINTER_RADIUS)
		m_SelectorMouse = normalize(m_SelectorMouse) * POINTER_RADIUS;
	if(Distance <= DEAD_ZONE_RADIUS)
		return;

	// atan2 can be negative, and truncation would then round the wrong way, so a full turn is
	// added and the remainder takes it off again. Pointing right gives 0 + 15 + 360 = 375 degrees,
	// just over one turn, which ends as emoticon 0.
	const float Angle = std::atan2(m_SelectorMouse.y, m_SelectorMouse.x) + SECTOR_LEAD + FULL_TURN;
	m_SelectedEmote = truncate_to_int(Angle / FULL_TURN * NUM_EMOTICONS) % NUM_EMOTICONS;
}

// A fan in which each quad covers two segments.
void CEmoticon::DrawCircle(vec2 Center, float Radius) const
{
	constexpr int NUM_SEGMENTS = 64;
	IGraphics::CFreeformItem aQuads[NUM_SEGMENTS / 2];
	for(int i = 0; i < NUM_SEGMENTS; i += 2)
	{
		const vec2 First = OnCircle(Center, Radius, i, NUM_SEGMENTS);
		const vec2 Middle = OnCircle(Center, Radius, i + 1, NUM_SEGMENTS);
		const vec2 Last = OnCircle(Center, Radius, i + 2, NUM_SEGMENTS);
		// Middle lies opposite the centre but comes last, because the corners are given row by row
		// and not around the outline.
		aQuads[i / 2] = {Center.x, Center.y, First.x, First.y, Last.x, Last.y, Middle.x, Middle.y};
	}
	Graphics()->QuadsDrawFreeform(aQuads, NUM_SEGMENTS / 2);
}

void CEmoticon::RenderEmoticons(vec2 Center) const
{
	RenderTools()->BeginImage(IMAGE_EMOTICONS);
	for(int i = 0; i < NUM_EMOTICONS; i++)
	{
		// Step i has to lie in the direction that FollowPointer turns into the number i.
		const vec2 Pos = OnCircle(Center, EMOTICON_RADIUS, i, NUM_EMOTICONS);
		const float Size = i == m_SelectedEmote ? SELECTED_SIZE : EMOTICON_SIZE;
		RenderTools()->SelectSprite(SPRITE_OOP + i);
		Graphics()->DrawQuad(Pos.x, Pos.y, Size, Size);
	}
	Graphics()->QuadsEnd();
}
