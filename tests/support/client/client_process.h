// The real executable in a window of its own, driven by real keys and a real mouse.
//
//   CTestEngine Engine(CTestEngine::WITH_DATA);
//   CStandInServer Server(Engine.Storage());
//   CClientProcess Client;
//   Client.AddPeer(&Server);
//   ASSERT_TRUE(Server.Start("maps/race1.map") && Client.Start({"connect " + Server.AddressText()}));
//   ASSERT_TRUE(Client.WaitUntil([&] { return Server.Player(0); }));
//   Client.Tap("space");
//   EXPECT_TRUE(Client.Quit());
//
// Its files are those of SavePath(), and it can be started again after it has ended. Every input operation returns
// once the client has drawn its effect. The peers are polled whenever anything is waited for.
#pragma once

#include "support/devices/virtual_display.h"

#include <functional>
#include <string>
#include <vector>

class CClientProcess
{
public:
	enum EButton
	{
		LEFT = 1,
		MIDDLE,
		RIGHT,
		WHEEL_UP,
		WHEEL_DOWN,
	};

	explicit CClientProcess(int Width = 800, int Height = 600);
	// Kills a client that still runs. Prints the end of its log if the test has failed.
	~CClientProcess();

	// Returns when the client has finished loading. The arguments are console commands.
	bool Start(const std::vector<std::string> &Arguments = {});
	// The same without waiting, and the wait.
	void Launch(const std::vector<std::string> &Arguments = {});
	bool WaitForStart();
	// By the quit keys. Both tell whether the client ended with status 0, which a sanitizer's report would prevent.
	bool Quit();
	bool WaitForExit();
	void Kill();
	bool IsRunning();
	pid_t ProcessID() const { return m_Process; }

	template<class T>
	void AddPeer(T *pPeer)
	{
		m_Peers.emplace_back([pPeer] { pPeer->Poll(); });
	}
	void RemovePeers() { m_Peers.clear(); }

	// These give up when the client ends, or after a minute.
	bool WaitUntil(const std::function<bool()> &Condition);
	bool WaitForLog(const std::string &Text, int Count = 1);
	bool WaitFrames(int Count);
	// Shown in all runs so far.
	long NumFrames() const;

	// What this run has printed.
	std::string Log() const;
	int CountInLog(const std::string &Text) const;

	// Keys have X11's names ("a", "space", "Return", "F1", "Shift_L"), joined by "+" for a chord.
	void KeyDown(const std::string &Keys);
	void KeyUp(const std::string &Keys);
	void Tap(const std::string &Keys);
	void Type(const std::string &Text);

	void ButtonDown(EButton Button = LEFT);
	void ButtonUp(EButton Button = LEFT);
	void Click(EButton Button = LEFT);
	// In pixels, and exact.
	void MoveMouse(int DeltaX, int DeltaY);
	// For a cursor that stops at the window's edges: takes it to the top left corner, and from there that far.
	void PointAt(int x, int y);

	// A client launched with m_HoldAt set stops the first time it is about to open a file of that name, and shows
	// what it drew last until it is resumed.
	bool WaitUntilHeld();
	void Resume();

	// To look at what a test sees: when SCREENSHOT_DIR is set, saves the window there with ImageMagick.
	void Screenshot(const std::string &Name);

	std::string m_Executable = BUILD_DIR "/vellorium";
	// Comes first, and so overrides what is set otherwise.
	std::vector<std::string> m_Environment = {"SDL_AUDIODRIVER=dummy"};
	std::string m_HoldAt; // a file name without its folder

private:
	void Send(const std::string &XdotoolArguments);
	std::pair<int, int> PointerPosition() const;

	int m_Width;
	int m_Height;
	CVirtualDisplay m_Display;
	pid_t m_Process = -1;
	int m_Status = -1;
	bool m_Held = false;
	std::vector<std::function<void()>> m_Peers;
};
