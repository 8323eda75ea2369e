// Draws the characters: hook, weapon, hand, body, chat bubble and emoticon. The local one comes from the prediction,
// the others from between the two snapshots. It also sets off the effects that belong to a character's own motion.
#pragma once

#include "game/client/anim_state.h"
#include "game/client/component.h"

class CPlayers : public CComponent
{
public:
	void OnRender() override;

private:
	// One character as it appears in this frame.
	struct CFigure
	{
		int m_ClientID;
		bool m_IsLocal;
		const CSnapshotState::CCharacterInfo *m_pReceived;
		CNetObj_Character m_Prev; // these four: predicted, where that applies
		CNetObj_Character m_Cur;
		float m_IntraTick;
		bool m_NewTick;
		CBixRenderInfo m_Info;
		vec2 m_Pos;
		float m_AimAngle;
		vec2 m_Aim;

		bool FacesLeft() const { return m_Aim.x < 0.0f; }
	};

	bool IsDrawn(int ClientID) const;
	CFigure MakeFigure(int ClientID) const;
	CBixRenderInfo Looks(int ClientID) const;
	float AimAngle(const CFigure &Figure) const;

	void RenderHook(const CFigure &Figure) const;
	vec2 HookPosition(const CFigure &Figure) const;
	void RenderHand(const CBixRenderInfo &Info, vec2 Center, vec2 Dir, float AngleOffset, vec2 PostRotOffset) const;

	void RenderPlayer(const CFigure &Figure);
	CAnimState Pose(const CFigure &Figure, bool OnGround) const;
	void Skid(const CFigure &Figure);
	void RenderUnpredicted(const CFigure &Figure, const CAnimState &Pose) const;
	void RenderChatBubble(vec2 Pos) const;
	void RenderEmoticon(const CFigure &Figure) const;

	// players_weapons.cpp
	void RenderWeapon(const CFigure &Figure, const ANIM_KEYFRAME &Attach);
	vec2 DrawSwungWeapon(const CFigure &Figure, const WEAPONSPEC &Weapon, vec2 Pos, float Swing) const;
	void DrawSlash(const CFigure &Figure, const WEAPONSPEC &Weapon);
	vec2 DrawAimedWeapon(const CFigure &Figure, const WEAPONSPEC &Weapon, float Swing) const;
	void DrawMuzzleFlash(const CFigure &Figure, const WEAPONSPEC &Weapon, vec2 WeaponPos) const;
	float TicksSinceAttack(const CFigure &Figure) const;

	int64_t m_SkidSoundTime = 0;
	size_t m_LastSlash = 0; // kept while a demo is paused
};
