// The server's message of the day: a large panel for a few seconds after it arrives, which Escape closes early.
#pragma once

#include "game/client/component.h"

class CMotd : public CComponent
{
public:
	void OnStateChange(int NewState, int OldState) override;
	void OnRender() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;
	bool OnInput(IInput::CEvent Event) override;

	// Hides the panel and keeps the text.
	void Clear() { m_ServerMotdTime = 0; }
	bool IsActive() const;

	char m_aServerMotd[900] = "";

private:
	int64_t m_ServerMotdTime = 0; // shown until then
};
