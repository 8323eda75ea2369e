// One part of the game side: something that draws, takes input or reacts to the server. Each component is a single
// static object that the game client calls in a fixed order, and it reaches everything else through m_pClient.
#pragma once

#include "engine/input.h"
#include "game/client/game_client.h"

// The message as its own type if that is what the id says, else null.
template<typename TMessage>
const TMessage *MessageAs(int MsgId, const void *pRawMsg)
{
	return MsgId == TMessage::TYPE ? static_cast<const TMessage *>(pRawMsg) : nullptr;
}

class CComponent
{
public:
	virtual ~CComponent() = default;

	virtual void OnStateChange(int /*NewState*/, int /*OldState*/) {}
	// Before the configuration files run: the time to register commands.
	virtual void OnConsoleInit() {}
	virtual void OnInit() {}
	// After a map was loaded, and whenever the connection is lost or begun.
	virtual void OnReset() {}
	virtual void OnRender() {}
	// Input goes elsewhere from now on: let go of held keys and open selectors.
	virtual void OnRelease() {}
	virtual void OnMapLoad() {}
	// The message has passed the protocol's checks. See MessageAs.
	virtual void OnMessage(int /*MsgId*/, const void * /*pRawMsg*/) {}

	// Both return whether the input was consumed.
	virtual bool OnMouseMove(float /*x*/, float /*y*/) { return false; }
	virtual bool OnInput(IInput::CEvent /*Event*/) { return false; }

protected:
	friend class CGameClient;
	CGameClient *m_pClient = nullptr;

	IKernel *Kernel() const { return m_pClient->Kernel(); }
	IGraphics *Graphics() const { return m_pClient->m_pGraphics; }
	ITextRender *TextRender() const { return m_pClient->m_pTextRender; }
	ISound *Sound() const { return m_pClient->m_pSound; }
	IClient *Client() const { return m_pClient->m_pClient; }
	IInput *Input() const { return m_pClient->m_pInput; }
	IStorage *Storage() const { return m_pClient->m_pStorage; }
	IConsole *Console() const { return m_pClient->m_pConsole; }
	IDemoPlayer *DemoPlayer() const { return m_pClient->m_pDemoPlayer; }
	IDemoRecorder *DemoRecorder() const { return m_pClient->m_pDemoRecorder; }
	IServerBrowser *ServerBrowser() const { return m_pClient->m_pServerBrowser; }
	CUI *UI() const { return &m_pClient->m_UI; }
	CRenderTools *RenderTools() const { return &m_pClient->m_RenderTools; }
	const CLayers *Layers() const { return &m_pClient->m_Layers; }
	const CCollision *Collision() const { return &m_pClient->m_Collision; }
	const CSnapshotState &Snap() const { return m_pClient->m_Snap; }
};
