/*
 * Builds one figure for each character that can be drawn, then draws the hooks and after them the
 * players from these figures. A figure holds a pair of character states, the fraction between
 * them, and the look, position and aim derived from these, so that the separate drawing steps
 * agree. MakeFigure has to choose between received and predicted states before it derives the
 * rest. Air jumps and skids set off their effects during drawing, and the time of the last skid
 * sound is kept from frame to frame.
 */
#include "game/client/components/players.h"

#include "base/clock.h"
#include "base/color.h"
#include "engine/shared/config.h"
#include "game/client/components/character_pose.h"
#include "game/client/components/controls.h"
#include "game/client/components/effects.h"
#include "game/client/components/hook.h"
#include "game/client/components/skins.h"
#include "game/client/components/sounds.h"
#include "game/geometry.h"

static constexpr float HAMMER_SWINGS_PER_SECOND = 5.0f;
static constexpr float NINJA_SWINGS_PER_SECOND = 2.0f;
static constexpr float BUBBLE_SIZE = 64.0f;

static vec2 Velocity(const CNetObj_Character &Prev, const CNetObj_Character &Cur, float Amount)
{
	// The result is in units a tick, once the scale of the net's integers is divided out.
	return mix(vec2(Prev.m_VelX, Prev.m_VelY), vec2(Cur.m_VelX, Cur.m_VelY), Amount) / NET_CORE_SCALE;
}

void CPlayers::OnRender()
{
	// Every hook lies below every body, and the local player on top of the others.
	CFigure aFigures[MAX_CLIENTS];
	size_t NumFigures = 0;
	for(const bool Local : {false, true})
	{
		for(int Id = 0; Id < MAX_CLIENTS; Id++)
		{
			// The pass for false comes first, which puts the local player last in the array.
			// IsDrawn has to be asked first, since the info pointer may be null.
			if(IsDrawn(Id) && (Snap().m_paPlayerInfos[Id]->m_Local != 0) == Local)
				aFigures[NumFigures++] = MakeFigure(Id);
		}
	}
	for(const CFigure &Figure : std::span(aFigures, NumFigures))
		RenderHook(Figure);
	for(const CFigure &Figure : std::span(aFigures, NumFigures))
		RenderPlayer(Figure);
}

bool CPlayers::IsDrawn(int ClientID) const
{
	// The previous snapshot must know the player too, so someone who has just appeared is left out
	// until both do.
	return Snap().m_aCharacters[ClientID].m_Active && Snap().m_paPlayerInfos[ClientID] &&
		m_pClient->FindObject<CNetObj_PlayerInfo>(IClient::SNAP_PREV, ClientID);
}

CPlayers::CFigure CPlayers::MakeFigure(int ClientID) const
{
	CFigure Figure;
	Figure.m_ClientID = ClientID;
	Figure.m_IsLocal = Snap().m_paPlayerInfos[ClientID]->m_Local;
	Figure.m_pReceived = &Snap().m_aCharacters[ClientID];
	// These are copies, so the prediction can overwrite them below while m_pReceived still leads
	// to what the server sent.
	Figure.m_Prev = Figure.m_pReceived->m_Prev;
	Figure.m_Cur = Figure.m_pReceived->m_Cur;
	Figure.m_IntraTick = Client()->m_GameIntraTick;
	Figure.m_NewTick = m_pClient->m_NewTick;
	// The states, the fraction and the tick flag change together, because the fraction of one
	// clock means nothing between the states of the other.
	if(Figure.m_IsLocal && m_pClient->ShowsPrediction())
	{
		m_pClient->m_PredictedPrevChar.Write(&Figure.m_Prev);
		m_pClient->m_PredictedChar.Write(&Figure.m_Cur);
		Figure.m_IntraTick = Client()->m_PredIntraTick;
		Figure.m_NewTick = m_pClient->m_NewPredictedTick;
	}

	Figure.m_Info = Looks(ClientID);
	Figure.m_Info.m_GotAirJump = !(Figure.m_Cur.m_Jumped & JUMPED_IN_AIR);
	Figure.m_Pos = MixPositions(Figure.m_Prev, Figure.m_Cur, Figure.m_IntraTick);
	Figure.m_AimAngle = AimAngle(Figure);
	// The angle is turned into the integer form of net angles, which GetNetDirection takes.
	Figure.m_Aim = GetNetDirection(truncate_to_int(Figure.m_AimAngle * NET_CORE_SCALE));
	return Figure;
}

CBixRenderInfo CPlayers::Looks(int ClientID) const
{
	CBixRenderInfo Info = m_pClient->m_aClients[ClientID].m_RenderInfo;
	Info.m_Size = CBixRenderInfo::GAME_SIZE;
	// This asks for the received weapon even for the local player, whereas the weapon itself is
	// drawn from the figure's m_Cur, which may be predicted.
	if(Snap().m_aCharacters[ClientID].m_Cur.m_Weapon != WEAPON_NINJA)
		return Info;

	const CSkins *pSkins = m_pClient->m_pSkins;
	const int NinjaSkin = pSkins->Find("x_ninja");
	if(NinjaSkin < 0)
		return Info;
	if(!Snap().IsTeamGame())
		return pSkins->RenderInfo(NinjaSkin, false, 0, 0);
	// In a team game only the texture is swapped, so the colours already in Info stay.
	Info.m_Texture = pSkins->Get(NinjaSkin)->m_ColorTexture;
	return Info;
}

float CPlayers::AimAngle(const CFigure &Figure) const
{
	// The player's own aim follows the mouse without waiting for a tick. In a demo the mouse says
	// nothing about the recorded player, so the recorded angles are mixed instead.
	if(Figure.m_IsLocal && !m_pClient->IsDemoPlayback())
		return GetAngle(m_pClient->m_pControls->m_MousePos);
	return MixNetAngles(Figure.m_Prev.m_Angle, Figure.m_Cur.m_Angle, Client()->m_GameIntraTick);
}

// A hook that holds a player follows that player as drawn, so that it does not lag behind the prediction.
vec2 CPlayers::HookPosition(const CFigure &Figure) const
{
	const auto MixHook = [](const CNetObj_Character &Prev, const CNetObj_Character &Cur, float Amount) {
		return mix(vec2(Prev.m_HookX, Prev.m_HookY), vec2(Cur.m_HookX, Cur.m_HookY), Amount);
	};
	const CSnapshotState::CCharacterInfo &Received = *Figure.m_pReceived;
	const int Hooked = Received.m_Cur.m_HookedPlayer;
	// A hook that holds nobody belongs to its owner's motion and uses the figure's states,
	// predicted or not.
	if(!IsClientID(Hooked))
		return MixHook(Figure.m_Prev, Figure.m_Cur, Figure.m_IntraTick);
	if(Hooked == Snap().m_LocalClientID)
		return m_pClient->m_LocalCharacterPos;
	// The local player's hook on someone else ends where the snapshot state puts that character,
	// not where the prediction has the hook.
	if(Figure.m_IsLocal && Snap().m_aCharacters[Hooked].m_Active)
		return Snap().m_aCharacters[Hooked].m_Position;
	// What is left uses received states with the game's own fraction, even for the local player if
	// the held one has no active character.
	return MixHook(Received.m_Prev, Received.m_Cur, Client()->m_GameIntraTick);
}

void CPlayers::RenderHook(const CFigure &Figure) const
{
	// The hook must be out in both states, or its end would be mixed with the position of an idle
	// hook.
	if(Figure.m_Prev.m_HookState <= HOOK_IDLE || Figure.m_Cur.m_HookState <= HOOK_IDLE)
		return;
	const vec2 HookPos = HookPosition(Figure);
	DrawHook(RenderTools(), HookPos, Figure.m_Pos, 1.0f);
	// If the hook lies exactly on the character there is no direction to normalize, and the hand
	// follows the aim.
	RenderHand(Figure.m_Info, Figure.m_Pos, normalize_or(HookPos - Figure.m_Pos, Figure.m_Aim), -PI / 2, {20.0f, 0.0f});
}

// The offsets are for a hand that points right, and are mirrored when it points left.
void CPlayers::RenderHand(
	const CBixRenderInfo &Info, vec2 Center, vec2 Dir, float AngleOffset, vec2 PostRotOffset) const
{
	constexpr float HAND_SIZE = 20.0f;
	const float Mirror = Dir.x < 0.0f ? -1.0f : 1.0f;
	// Without the mirror the side would flip with the aim: Dir (1, 0) gives (0, 1), and (-1, 0)
	// gives (0, -1), which the mirror turns back into (0, 1), so a positive y offset points down
	// in both cases.
	const vec2 Side = vec2(-Dir.y, Dir.x) * Mirror;
	const vec2 Pos = Center + Dir + Dir * PostRotOffset.x + Side * PostRotOffset.y;

	Graphics()->TextureSet(Info.m_Texture);
	Graphics()->QuadsBegin();
	RenderTools()->SetColor(Info.m_ColorBody);
	Graphics()->QuadsSetRotation(GetAngle(Dir) + AngleOffset * Mirror);
	// The outline goes first, so that the hand covers its middle.
	for(const int Sprite : {SPRITE_BIX_HAND_OUTLINE, SPRITE_BIX_HAND})
	{
		RenderTools()->SelectSprite(Sprite);
		Graphics()->DrawQuad(Pos.x, Pos.y, HAND_SIZE, HAND_SIZE);
	}
	Graphics()->QuadsEnd();
}

void CPlayers::RenderPlayer(const CFigure &Figure)
{
	// The bit is set in the current state and clear in the previous one just when the jump falls
	// between them. The same pair can last for several frames, so m_NewTick is needed to keep the
	// effect from repeating.
	if(Figure.m_NewTick && (Figure.m_Cur.m_Jumped & ~Figure.m_Prev.m_Jumped & JUMPED_IN_AIR))
		m_pClient->m_pEffects->AirJump(Figure.m_Pos);

	const bool OnGround = IsOnGround(*Collision(), ObjectPosition(Figure.m_Cur));
	const CAnimState State = Pose(Figure, OnGround);
	if(OnGround)
		Skid(Figure);

	// The weapon is drawn before the body, which therefore overlaps it.
	RenderWeapon(Figure, State.m_Attach);
	if(Figure.m_IsLocal && g_Config.m_Debug)
		RenderUnpredicted(Figure, State);
	RenderTools()->RenderBix(State, Figure.m_Info, Figure.m_Cur.m_Emote, Figure.m_Aim, Figure.m_Pos);
	if(Figure.m_Cur.m_PlayerFlags & PLAYERFLAG_CHATTING)
		RenderChatBubble(Figure.m_Pos);
	RenderEmoticon(Figure);
}

CAnimState CPlayers::Pose(const CFigure &Figure, bool OnGround) const
{
	const CNetObj_Character &Character = Figure.m_Cur;
	const bool Turning = IsTurning(Character.m_Direction, Velocity(Figure.m_Prev, Character, Figure.m_IntraTick).x);
	CAnimState State = MovementPose(OnGround, Character.m_VelX, Turning, Figure.m_Pos.x);
	const auto Add = [&State](int Animation, float Time) { State.Add(g_pData->m_aAnimations[Animation], Time, 1.0f); };

	const float SinceAttack = m_pClient->SecondsSinceTick(Character.m_AttackTick);
	// The clamp holds the last frame of the swing. A hammer swing lasts 1 / 5 = 0.2 seconds, so
	// 0.1 seconds after the attack it is at 0.5; a ninja swing lasts 0.5 seconds.
	if(Character.m_Weapon == WEAPON_HAMMER)
		Add(ANIM_HAMMER_SWING, std::clamp(SinceAttack * HAMMER_SWINGS_PER_SECOND, 0.0f, 1.0f));
	else if(Character.m_Weapon == WEAPON_NINJA)
		Add(ANIM_NINJA_SWING, std::clamp(SinceAttack * NINJA_SWINGS_PER_SECOND, 0.0f, 1.0f));
	return State;
}

void CPlayers::Skid(const CFigure &Figure)
{
	constexpr float MIN_SPEED = 500.0f; // units a second
	constexpr int64_t SOUND_INTERVAL = time_freq() / 10;
	const vec2 Vel = Velocity(Figure.m_Prev, Figure.m_Cur, Figure.m_IntraTick);
	// Vel is per tick and the limit per second, hence the factor.
	if(!IsTurning(Figure.m_Cur.m_Direction, Vel.x) || length(Vel * SERVER_TICK_SPEED) <= MIN_SPEED)
		return;

	// The interval limits the sound alone; the trail is added on every call that gets this far.
	if(time_get() - m_SkidSoundTime > SOUND_INTERVAL)
	{
		m_pClient->m_pSounds->Play(CSounds::CHN_WORLD, SOUND_PLAYER_SKID, 0.25f, Figure.m_Pos);
		m_SkidSoundTime = time_get();
	}
	// The dust goes against the pressed direction: pressing right, 1, gives -1, so it starts 6
	// units left of the centre and 12 below and flies left.
	const auto Forward = static_cast<float>(-Figure.m_Cur.m_Direction);
	m_pClient->m_pEffects->SkidTrail(Figure.m_Pos + vec2(Forward * 6, 12), {Forward * 100 * length(Vel), -50});
}

// Where the server last had the local character, to compare with the prediction.
void CPlayers::RenderUnpredicted(const CFigure &Figure, const CAnimState &Pose) const
{
	CBixRenderInfo Faint = Figure.m_Info;
	Faint.m_ColorBody.a = 0.5f;
	Faint.m_ColorFeet.a = 0.5f;
	// Pose, emote and aim are those of the figure, so the two bodies differ in place and opacity
	// but not in posture.
	RenderTools()->RenderBix(Pose, Faint, Figure.m_Cur.m_Emote, Figure.m_Aim, Figure.m_pReceived->m_Position, true);
}

void CPlayers::RenderChatBubble(vec2 Pos) const
{
	constexpr vec2 OFFSET = {24.0f, -40.0f};
	RenderTools()->BeginImage(IMAGE_EMOTICONS);
	RenderTools()->SelectSprite(SPRITE_DOTDOT);
	Graphics()->DrawQuad(Pos.x + OFFSET.x, Pos.y + OFFSET.y, BUBBLE_SIZE, BUBBLE_SIZE);
	Graphics()->QuadsEnd();
}

// It pops up, wiggles once and in the end fades out.
void CPlayers::RenderEmoticon(const CFigure &Figure) const
{
	constexpr float LIFE_TICKS = 2.0f * SERVER_TICK_SPEED;
	constexpr float POP_TICKS = SERVER_TICK_SPEED / 10.0f;
	constexpr float WIGGLE_TICKS = SERVER_TICK_SPEED / 5.0f;
	constexpr float FADE_TICKS = SERVER_TICK_SPEED / 5.0f;
	constexpr float LIFT = 23.0f;

	const CGameClient::CClientData &Owner = m_pClient->m_aClients[Figure.m_ClientID];
	const auto Age = static_cast<float>(saturating_sub(Client()->m_CurGameTick, Owner.m_EmoticonStart));
	// The age is negative after a demo was sought back.
	if(Owner.m_EmoticonStart == -1 || Age < 0.0f || Age >= LIFE_TICKS)
		return;
	// The height grows from 0 to 64 in the first tenth of a second, so halfway through it is 32.
	const float Height = BUBBLE_SIZE * std::min(Age / POP_TICKS, 1.0f);
	const float Wiggle = Age < WIGGLE_TICKS ? Age / WIGGLE_TICKS : 0.0f;

	RenderTools()->BeginImage(IMAGE_EMOTICONS);
	// The sine runs from 0 to 5 radians, which tilts the sprite by up to 30 degrees to one side
	// and then to the other. Afterwards Wiggle is 0 and the sprite stands straight.
	Graphics()->QuadsSetRotation(PI / 6 * std::sin(5 * Wiggle));
	// The quotient stays above 1 until the last fifth of a second, so the cap keeps the sprite
	// opaque before that.
	Graphics()->SetColor(1.0f, 1.0f, 1.0f, std::min((LIFE_TICKS - Age) / FADE_TICKS, 1.0f));
	RenderTools()->SelectSprite(SPRITE_OOP + Owner.m_Emoticon);
	// Half the height is added to the lift, so the lower edge stays 23 units above the position
	// while the sprite grows.
	Graphics()->DrawQuad(Figure.m_Pos.x, Figure.m_Pos.y - LIFT - Height / 2, BUBBLE_SIZE, Height);
	Graphics()->QuadsEnd();
}
