// The game side as the client engine sees it. The engine owns the connection and the frame loop, and knows nothing of
// the game's rules or looks: it reports every event through this interface.
#pragma once

#include "engine/kernel.h"

class CUnpacker;

class IGameClient : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "gameclient";

	// Runs before the configuration files, OnInit after them and after the devices have started.
	virtual void OnConsoleInit() = 0;
	virtual void OnRconLine(const char *pLine) = 0;
	virtual void OnInit() = 0;
	virtual void OnNewSnapshot() = 0;
	virtual void OnEnterGame() = 0;
	virtual void OnShutdown() = 0;
	virtual void OnRender() = 0;

	// After a change to a state below IClient::STATE_ONLINE the snapshots are gone, and the map may be replaced at any
	// time: only OnConnected may read it until the client is online or plays a demo again.
	virtual void OnStateChange(int NewState, int OldState) = 0;

	// Called once for each freshly loaded map, before any of its snapshots. Returns null, or the reason why the map is
	// unusable; the engine then ends the connection or the demo with that text.
	virtual const char *OnConnected() = 0;

	// A game message, with the unpacker standing behind its id. It may come before OnConnected.
	virtual void OnMessage(int MsgID, CUnpacker *pUnpacker) = 0;
	virtual void OnPredict() = 0;
	virtual void OnActivateEditor() = 0;

	// Writes at most MAX_INPUT_SIZE integers and returns their size in bytes, or 0 when there is nothing to send.
	virtual int OnSnapInput(int *pData) = 0;

	virtual const char *GetItemName(int Type) const = 0;
	virtual int GetCountryIndex(int Code) const = 0;
	virtual const char *Version() const = 0;
	virtual const char *NetVersion() const = 0;
};

// The one game client, which is a static object like its components.
IGameClient *CreateGameClient();
