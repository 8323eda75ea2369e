// The server's broadcast: a text near the top of the screen, for ten seconds or until the next one.
#pragma once

#include "game/client/component.h"

class CBroadcast : public CComponent
{
public:
	void OnReset() override { m_BroadcastTime = 0; }
	void OnRender() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;

private:
	char m_aBroadcastText[1024] = "";
	int64_t m_BroadcastTime = 0; // shown until then
	float m_BroadcastRenderOffset = 0.0f; // the left edge that centres the text
};
