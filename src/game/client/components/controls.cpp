/*
 * Collects key commands and mouse movement in m_InputData and hands that record out when it is
 * due. The console callbacks write to it, or to the two direction flags, as keys change. SnapInput
 * then adds the player flags, the aim and the direction, and compares the result with m_LastData,
 * the record of the call before. While the player is chatting or in a menu, it resets the controls
 * instead. OnRender separately turns the mouse position into the place in the world that is aimed
 * at.
 */
#include "game/client/components/controls.h"

#include "base/clock.h"
#include "base/mem.h"
#include "engine/shared/config.h"
#include "game/client/components/camera.h"
#include "game/client/components/chat.h"
#include "game/client/components/menus.h"
#include "game/client/components/scoreboard.h"

// Input travels unreliably, so it is repeated even when nothing has changed.
static constexpr int64_t RESEND_INTERVAL_PLAYING = time_freq() / 25;
static constexpr int64_t RESEND_INTERVAL_IDLE = time_freq();

static constexpr float FREE_VIEW_MARGIN = 200.0f; // to the map's edges

// Counting the strokes lets the server see a press and a release that fell between two records.
static void CountStroke(int &Counter, int Stroke)
{
	// An odd counter means pressed, an even one released. From 4, a press gives 5, a repeated
	// press leaves 5, and the release gives 6. A quick press and release thus still turns 4 into
	// 6, where a plain flag would look unchanged. The mask has to keep the lowest bit for this to
	// work.
	if((Counter & 1) != Stroke)
		Counter = wrapping_add(Counter, 1);
	Counter &= INPUT_COUNTER_MASK;
}

// The aim alone is no reason to send.
static bool ActionsDiffer(const CNetObj_PlayerInput &A, const CNetObj_PlayerInput &B)
{
	// The player flags are missing here because SnapInput compares them itself.
	return A.m_Direction != B.m_Direction || A.m_Jump != B.m_Jump || A.m_Fire != B.m_Fire || A.m_Hook != B.m_Hook ||
		A.m_WantedWeapon != B.m_WantedWeapon || A.m_NextWeapon != B.m_NextWeapon || A.m_PrevWeapon != B.m_PrevWeapon;
}

// pUserData is the int that was registered with the command, so this one callback serves both
// directions, the jump and the hook.
void CControls::ConKeyInputState(IConsole::IResult *pResult, void *pUserData)
{
	*static_cast<int *>(pUserData) = pResult->GetInteger(0);
}

void CControls::ConKeyInputCounter(IConsole::IResult *pResult, void *pUserData)
{
	CountStroke(*static_cast<int *>(pUserData), pResult->GetInteger(0));
}

void CControls::ConKeyInputSet(IConsole::IResult *pResult, void *pUserData)
{
	// Only the press selects; the release leaves the choice standing.
	const auto *pCommand = static_cast<const CWeaponCommand *>(pUserData);
	if(pResult->GetInteger(0))
		pCommand->m_pControls->m_InputData.m_WantedWeapon = pCommand->m_WantedWeapon;
}

void CControls::ConKeyInputNextPrevWeapon(IConsole::IResult *pResult, void *pUserData)
{
	const auto *pCommand = static_cast<const CWeaponCommand *>(pUserData);
	CountStroke(*pCommand->m_pCounter, pResult->GetInteger(0));
	// A step replaces a direct choice, so the record does not ask for a fixed weapon at the same
	// time.
	pCommand->m_pControls->m_InputData.m_WantedWeapon = 0;
}

void CControls::OnConsoleInit()
{
	// The record counts weapons from 1, because 0 stands for no choice.
	for(int i = 0; i < NUM_WEAPON_KEYS; i++)
		m_aSelectWeapon[i] = {this, i + 1};

	const struct
	{
		const char *m_pName;
		IConsole::FCommandCallback m_pfnCallback;
		void *m_pUserData;
		const char *m_pHelp;
	} aCommands[] = {
		{"+left", ConKeyInputState, &m_InputDirectionLeft, "Move left"},
		{"+right", ConKeyInputState, &m_InputDirectionRight, "Move right"},
		{"+jump", ConKeyInputState, &m_InputData.m_Jump, "Jump"},
		{"+hook", ConKeyInputState, &m_InputData.m_Hook, "Hook"},
		{"+fire", ConKeyInputCounter, &m_InputData.m_Fire, "Fire"},
		{"+weapon1", ConKeyInputSet, &m_aSelectWeapon[WEAPON_HAMMER], "Switch to hammer"},
		{"+weapon2", ConKeyInputSet, &m_aSelectWeapon[WEAPON_GUN], "Switch to gun"},
		{"+weapon3", ConKeyInputSet, &m_aSelectWeapon[WEAPON_SHOTGUN], "Switch to shotgun"},
		{"+weapon4", ConKeyInputSet, &m_aSelectWeapon[WEAPON_GRENADE], "Switch to grenade"},
		{"+weapon5", ConKeyInputSet, &m_aSelectWeapon[WEAPON_RIFLE], "Switch to rifle"},
		{"+nextweapon", ConKeyInputNextPrevWeapon, &m_NextWeapon, "Switch to next weapon"},
		{"+prevweapon", ConKeyInputNextPrevWeapon, &m_PrevWeapon, "Switch to previous weapon"},
	};
	// The console receives pointers to members of this object, so the object must not move while
	// the commands can still run.
	for(const auto &Command : aCommands)
		Console()->Register(
			Command.m_pName, "", CONFLAG_CLIENT, Command.m_pfnCallback, Command.m_pUserData, Command.m_pHelp);
}

// Releases all held controls. The fire counter is not zeroed but moved on to the next even value,
// for example from 5 to 6, since a jump back would look like new strokes. Copying m_LastData also
// drops strokes and weapon choices made since the last call of SnapInput.
void CControls::OnReset()
{
	m_LastData.m_Direction = 0;
	m_LastData.m_Hook = 0;
	m_LastData.m_Jump = 0;
	CountStroke(m_LastData.m_Fire, 0);
	m_InputData = m_LastData;
	m_InputDirectionLeft = 0;
	m_InputDirectionRight = 0;
}

void CControls::OnPlayerDeath()
{
	// A racer starts over with the same weapon.
	if(m_pClient->m_IsRace)
		return;
	// Both records are cleared: OnReset copies m_LastData back and would otherwise bring the old
	// choice with it.
	m_InputData.m_WantedWeapon = 0;
	m_LastData.m_WantedWeapon = 0;
}

void CControls::OnMessage(int MsgId, const void *pRawMsg)
{
	const auto *pPickup = MessageAs<CNetMsg_Sv_WeaponPickup>(MsgId, pRawMsg);
	if(pPickup && g_Config.m_ClAutoswitchWeapons)
		m_InputData.m_WantedWeapon = pPickup->m_Weapon + 1;
}

// Exactly one of chatting, in menu and playing is set, with chat before menu; the scoreboard flag
// can join any of them. SnapInput takes the controls into account only while playing is set.
int CControls::PlayerFlags() const
{
	const int Scoreboard = m_pClient->m_pScoreboard->Active() ? PLAYERFLAG_SCOREBOARD : 0;
	if(m_pClient->m_pChat->IsActive())
		return Scoreboard | PLAYERFLAG_CHATTING;
	return Scoreboard | (m_pClient->m_pMenus->m_MenuActive ? PLAYERFLAG_IN_MENU : PLAYERFLAG_PLAYING);
}

void CControls::UpdatePlayingInput()
{
	m_InputData.m_TargetX = truncate_to_int(m_MousePos.x);
	m_InputData.m_TargetY = truncate_to_int(m_MousePos.y);
	// A mouse at (0.6, -0.3) truncates to (0, 0), which has no direction. Setting x to 1 in
	// m_MousePos as well keeps the local aim in step with the record.
	if(m_InputData.m_TargetX == 0 && m_InputData.m_TargetY == 0)
	{
		m_InputData.m_TargetX = 1;
		m_MousePos.x = 1.0f;
	}
	// Right alone gives 1, left alone -1, and both together cancel out to 0.
	m_InputData.m_Direction = (m_InputDirectionRight != 0) - (m_InputDirectionLeft != 0);
	if(g_Config.m_DbgStress)
		MakeStressInput();
}

// Every control at a rhythm of its own.
void CControls::MakeStressInput()
{
	// Everything follows from the clock: at 2.75 seconds the direction is 2 / 2 & 1 = 1, the jump
	// 2, the fire counter 27 and the hook 5 & 1 = 1.
	const float Time = Client()->m_LocalTime;
	m_InputData = {};
	m_InputData.m_Direction = truncate_to_int(Time) / 2 & 1;
	m_InputData.m_Jump = truncate_to_int(Time);
	m_InputData.m_Fire = truncate_to_int(Time * 10);
	m_InputData.m_Hook = truncate_to_int(Time * 2) & 1;
	m_InputData.m_WantedWeapon = truncate_to_int(Time) % NUM_WEAPONS;
	m_InputData.m_TargetX = truncate_to_int(std::sin(Time * 3) * 100);
	m_InputData.m_TargetY = truncate_to_int(std::cos(Time * 3) * 100);
}

int CControls::SnapInput(int *pData)
{
	m_InputData.m_PlayerFlags = PlayerFlags();
	// The new flags must be in m_LastData before OnReset runs below, because it copies m_LastData
	// over m_InputData and would bring back the old flags.
	bool Send = std::exchange(m_LastData.m_PlayerFlags, m_InputData.m_PlayerFlags) != m_InputData.m_PlayerFlags;

	const int64_t SinceLastSend = time_get() - m_LastSendTime;
	if(m_InputData.m_PlayerFlags & PLAYERFLAG_PLAYING)
	{
		UpdatePlayingInput();
		Send |= ActionsDiffer(m_InputData, m_LastData) || SinceLastSend > RESEND_INTERVAL_PLAYING;
	}
	else
	{
		// Leaving play changes the flags, so the released controls go out at once and not only
		// after the idle interval.
		OnReset();
		Send |= SinceLastSend > RESEND_INTERVAL_IDLE;
	}

	// This is done even when nothing is sent. In that case no compared action differs, so no
	// change of them gets lost.
	m_LastData = m_InputData;
	if(!Send)
		return 0;
	m_LastSendTime = time_get();
	mem_copy(pData, &m_InputData, sizeof(m_InputData));
	return sizeof(m_InputData);
}

void CControls::OnRender()
{
	const CSnapshotState::CSpectateInfo &Spec = Snap().m_SpecInfo;
	// In the free view the mouse position is already a place in the world and is used as it is.
	// Otherwise it is an offset from the spectated position or from the local character.
	m_TargetPos = m_MousePos;
	if(Spec.m_Active && Spec.m_UsePosition)
		m_TargetPos += Spec.m_Position;
	else if(!Spec.m_Active && Snap().m_pGameInfoObj && !Snap().IsPaused())
		m_TargetPos += m_pClient->m_LocalCharacterPos;
}

bool CControls::OnMouseMove(float x, float y)
{
	if(Snap().IsPaused())
		return false;
	m_MousePos += vec2(x, y);
	ClampMousePos();
	return true;
}

void CControls::ClampMousePos()
{
	if(Snap().IsFreeView())
	{
		// Not std::clamp: a map can be smaller than its two margins, and then the far one wins, wherever the mouse is.
		const auto KeepInside = [](float Pos, int NumTiles) {
			return std::min(
				std::max(Pos, FREE_VIEW_MARGIN), static_cast<float>(NumTiles) * TILE_SIZE - FREE_VIEW_MARGIN);
		};
		m_MousePos = {
			KeepInside(m_MousePos.x, Collision()->GetWidth()), KeepInside(m_MousePos.y, Collision()->GetHeight())};
		return;
	}

	// The second limit solves (distance - deadzone) * factor = MAX_OFFSET for the distance. It is
	// skipped for a factor of 0, which would divide by zero.
	auto Limit = static_cast<float>(g_Config.m_ClMouseMaxDistance);
	if(CCamera::FollowFactor() > 0.0f)
		Limit = std::min(
			Limit, CCamera::MAX_OFFSET / CCamera::FollowFactor() + static_cast<float>(g_Config.m_ClMouseDeadzone));
	if(length(m_MousePos) > Limit)
		m_MousePos = normalize_or(m_MousePos, vec2()) * Limit;
}
