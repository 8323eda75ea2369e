// The emote selector: the emoticons on a wheel. The choice stays from one use to the next, so a tap on the key
// repeats it.
#pragma once

#include "game/client/components/selector.h"

class CEmoticon : public CSelector
{
public:
	void OnConsoleInit() override;
	void OnReset() override;
	void OnRelease() override { m_Active = false; }

	void Emote(int Emoticon);

private:
	static constexpr int NO_SELECTION = -1;

	static void ConEmote(IConsole::IResult *pResult, void *pUserData);

	bool MayOpen() const override;
	void RenderOpen() override;
	void ApplyChoice() override;

	void FollowPointer();
	void DrawCircle(vec2 Center, float Radius) const;
	void RenderEmoticons(vec2 Center) const;

	int m_SelectedEmote = NO_SELECTION;
};
