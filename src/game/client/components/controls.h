// Turns the mouse and the commands that keys are bound to ("+left", "+fire", ...) into the player's input record,
// and decides when that record is worth sending.
#pragma once

#include "game/client/component.h"

class CControls : public CComponent
{
public:
	void OnConsoleInit() override;
	void OnReset() override;
	void OnRelease() override { OnReset(); }
	void OnRender() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;
	bool OnMouseMove(float x, float y) override;
	virtual void OnPlayerDeath();

	// Writes the input record and returns its size in bytes, or returns 0 when nothing needs to be sent.
	int SnapInput(int *pData);
	void ClampMousePos();

	vec2 m_MousePos; // relative to the character; in the free view, a place in the world
	vec2 m_TargetPos; // the place in the world that is aimed at

private:
	static constexpr int NUM_WEAPON_KEYS = 5;

	// What a weapon command works on: it selects one weapon, or steps through them with a counter.
	struct CWeaponCommand
	{
		CControls *m_pControls = nullptr;
		int m_WantedWeapon = 0;
		int *m_pCounter = nullptr;
	};

	static void ConKeyInputState(IConsole::IResult *pResult, void *pUserData);
	static void ConKeyInputCounter(IConsole::IResult *pResult, void *pUserData);
	static void ConKeyInputSet(IConsole::IResult *pResult, void *pUserData);
	static void ConKeyInputNextPrevWeapon(IConsole::IResult *pResult, void *pUserData);

	int PlayerFlags() const;
	void UpdatePlayingInput();
	void MakeStressInput();

	CNetObj_PlayerInput m_InputData;
	CNetObj_PlayerInput m_LastData; // as it was last handed out
	int m_InputDirectionLeft = 0;
	int m_InputDirectionRight = 0;
	int64_t m_LastSendTime = 0;

	CWeaponCommand m_aSelectWeapon[NUM_WEAPON_KEYS];
	CWeaponCommand m_NextWeapon = {this, 0, &m_InputData.m_NextWeapon};
	CWeaponCommand m_PrevWeapon = {this, 0, &m_InputData.m_PrevWeapon};
};
