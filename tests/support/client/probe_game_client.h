// A game side without a game, for testing the client engine: it notes what it is told, and does just enough to get
// into a server's game.
#pragma once

#include "engine/client.h"
#include "engine/game_client.h"

#include <functional>
#include <string>
#include <vector>

class CProbeGameClient : public IGameClient
{
public:
	static constexpr const char *NET_VERSION = "0.6 626fce9a778df4d4";
	// A country's index is its code plus this.
	static constexpr int COUNTRY_OFFSET = 1000;

	// For the test to set.
	const char *m_pRefusal = nullptr;
	bool m_IntroducesItself = true;
	std::vector<int> m_Input = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
	std::function<void()> m_OnNewSnapshot;

	std::vector<int> m_States;
	std::vector<int> m_SnapshotTicks;
	std::vector<int> m_Messages;
	std::vector<std::string> m_RconLines;
	int m_NumConnected = 0;
	int m_NumRenders = 0;
	int m_NumPredictions = 0;
	int m_NumEditorActivations = 0;
	int m_NumShutdowns = 0;

	void OnConsoleInit() override { m_pClient = Kernel()->RequestInterface<IClient>(); }
	void OnRconLine(const char *pLine) override { m_RconLines.emplace_back(pLine); }
	void OnInit() override;
	void OnNewSnapshot() override;
	void OnEnterGame() override {}
	void OnShutdown() override { m_NumShutdowns++; }
	void OnRender() override { m_NumRenders++; }
	void OnStateChange(int NewState, int) override { m_States.push_back(NewState); }
	const char *OnConnected() override;
	void OnMessage(int MsgID, CUnpacker *pUnpacker) override;
	void OnPredict() override { m_NumPredictions++; }
	void OnActivateEditor() override { m_NumEditorActivations++; }
	int OnSnapInput(int *pData) override;

	const char *GetItemName(int) const override { return "Item"; }
	// Wraps around, as any code may come from a server.
	int GetCountryIndex(int Code) const override
	{
		return static_cast<int>(static_cast<unsigned>(Code) + COUNTRY_OFFSET);
	}
	const char *Version() const override { return "0.6.0"; }
	const char *NetVersion() const override { return NET_VERSION; }

private:
	IClient *m_pClient = nullptr;
};
