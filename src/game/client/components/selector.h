// A pop-up that is open while a key is held, has a pointer of its own, and acts on what was chosen when the key is let
// go.
#pragma once

#include "game/client/component.h"

class CSelector : public CComponent
{
public:
	void OnReset() override;
	void OnRender() final;
	bool OnMouseMove(float x, float y) final;

protected:
	// The command that the key is bound to. Its user data is the CSelector.
	static void ConHold(IConsole::IResult *pResult, void *pUserData);

	virtual bool MayOpen() const = 0;
	// In every frame while it is open: updates the choice from the pointer, and draws.
	virtual void RenderOpen() = 0;
	virtual void ApplyChoice() = 0;

	void RenderPointer(vec2 ScreenCenter, float Size) const;

	bool m_Active = false; // the key is held
	vec2 m_SelectorMouse; // from the centre of the screen

private:
	bool m_WasActive = false; // in the last frame
};
