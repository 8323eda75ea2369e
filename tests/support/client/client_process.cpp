/*
 * Starts the client as a child process and plays the user through xdotool on a virtual display.
 * The test follows it through files: its output goes to a log, and its frame count is the size of
 * a file that a preloaded library extends. WaitUntil is the loop behind the other waits; it polls
 * the peers, so that a server in the test goes on, and gives up once IsRunning has reaped the
 * child. Send waits for frames after an input, so that the next operation meets a client that has
 * reacted.
 */
#include "support/client/client_process.h"

#include "base/thread.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// One frame may be under way, the next reads the input, and a widget reacts a frame after the mouse has reached it.
static constexpr int FRAMES_TO_REACT = 3;

static std::string LogPath()
{
	return SandboxDir() + "/client.log";
}

static std::string FrameCounterPath()
{
	return SandboxDir() + "/client.frames";
}

static std::vector<char *> Pointers(std::vector<std::string> &Texts)
{
	std::vector<char *> Result;
	for(std::string &Text : Texts)
		Result.push_back(Text.data());
	Result.push_back(nullptr);
	return Result;
}

CClientProcess::CClientProcess(int Width, int Height) : m_Width(Width), m_Height(Height), m_Display(Width, Height) {}

CClientProcess::~CClientProcess()
{
	constexpr size_t TAIL_SIZE = 6000;
	Kill();
	const std::string Text = Log();
	if(testing::Test::HasFailure())
		printf("The client's log ends with:\n%s\n", Text.c_str() + Text.size() - std::min(Text.size(), TAIL_SIZE));
}

void CClientProcess::Launch(const std::vector<std::string> &Arguments)
{
	Kill();
	m_Held = false;
	if(!FileExists(SavePath("masters.cfg")))
		WriteMasters();

	// Only a grabbed mouse loses no movement. Nothing may ask a name server.
	std::vector<std::string> CommandLine = {m_Executable, "gfx_fullscreen 0", "inp_grab 1", "cl_cpu_throttle 1",
		"cl_version_server localhost", "gfx_screen_width " + std::to_string(m_Width),
		"gfx_screen_height " + std::to_string(m_Height)};
	CommandLine.insert(CommandLine.end(), Arguments.begin(), Arguments.end());

	// The graphics driver leaks, and should not take every core when tests run side by side.
	std::vector<std::string> Environment = {"HOME=" + SandboxDir(), "DISPLAY=" + m_Display.Name(),
		"SDL_VIDEO_WINDOW_POS=0,0", "LD_PRELOAD=" FRAME_COUNTER_LIBRARY, "FRAME_COUNTER_FILE=" + FrameCounterPath(),
		"ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0", "LP_NUM_THREADS=2", "MESA_SHADER_CACHE_DISABLE=true"};
	if(!m_HoldAt.empty())
		Environment.push_back("FRAME_COUNTER_HOLD_AT=" + m_HoldAt);
	Environment.insert(Environment.begin(), m_Environment.begin(), m_Environment.end());

	// Built before the fork: the child should make only plain system calls, since a lock held by
	// another thread, such as the allocator's, would never be released in it.
	const std::vector<char *> apArguments = Pointers(CommandLine);
	const std::vector<char *> apEnvironment = Pointers(Environment);
	// O_TRUNC limits the log to this run, and O_CLOEXEC closes this descriptor in the client,
	// while the copies made by dup2 stay open.
	const int LogFile = open(LogPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
	m_Process = fork();
	if(m_Process == 0)
	{
		prctl(PR_SET_PDEATHSIG, SIGKILL);
		dup2(LogFile, STDOUT_FILENO);
		dup2(LogFile, STDERR_FILENO);
		execve(apArguments[0], apArguments.data(), apEnvironment.data());
		// Reached only if execve fails. Unlike exit, it leaves the test's buffered output and exit
		// handlers alone, and the status makes WaitForExit return false.
		_exit(EXIT_FAILURE);
	}
	close(LogFile);
}

bool CClientProcess::Start(const std::vector<std::string> &Arguments)
{
	Launch(Arguments);
	return WaitForStart();
}

bool CClientProcess::WaitForStart()
{
	return WaitForLog("[client]: version ") && WaitFrames(FRAMES_TO_REACT);
}

bool CClientProcess::IsRunning()
{
	// 0 means that it still runs. Otherwise the status has been collected and the process number
	// may be given to another, so it is forgotten and not signalled again.
	if(m_Process > 0 && waitpid(m_Process, &m_Status, WNOHANG) != 0)
		m_Process = -1;
	return m_Process > 0;
}

bool CClientProcess::Quit()
{
	if(!IsRunning())
		return false;
	KeyDown("Control_L+Shift_L+q");
	const bool Clean = WaitForExit();
	// The display outlives the client, and the next one must not start with these keys held.
	KeyUp("Control_L+Shift_L+q");
	return Clean;
}

bool CClientProcess::WaitForExit()
{
	return WaitUntil([this] { return !IsRunning(); }) && m_Status == 0;
}

bool CClientProcess::WaitUntilHeld()
{
	const std::string StatPath = "/proc/" + std::to_string(m_Process) + "/stat";
	// The state follows the name, which is in brackets and may hold spaces.
	m_Held = WaitUntil([&] {
		// In "71 (a b) T 1" the last bracket is at 7 and the state at 9, where T means stopped.
		const std::string Stat = ReadFile(StatPath);
		const size_t End = Stat.rfind(')');
		return End != std::string::npos && End + 2 < Stat.size() && Stat[End + 2] == 'T';
	});
	return m_Held;
}

void CClientProcess::Resume()
{
	if(IsRunning())
		kill(m_Process, SIGCONT);
	m_Held = false;
}

void CClientProcess::Kill()
{
	if(!IsRunning())
		return;
	kill(m_Process, SIGKILL);
	waitpid(m_Process, &m_Status, 0);
	m_Process = -1;
}

bool CClientProcess::WaitUntil(const std::function<bool()> &Condition)
{
	const auto End = std::chrono::steady_clock::now() + std::chrono::minutes(1);
	while(!Condition())
	{
		// The last check matters: WaitForExit leaves the loop because the client is gone, and just
		// that makes its condition true.
		if(!IsRunning() || std::chrono::steady_clock::now() >= End)
			return Condition();
		for(const auto &Poll : m_Peers)
			Poll();
		thread_sleep(1);
	}
	return true;
}

bool CClientProcess::WaitForLog(const std::string &Text, int Count)
{
	return WaitUntil([&] { return CountInLog(Text) >= Count; });
}

long CClientProcess::NumFrames() const
{
	// Each frame adds a byte. Before the first there is no file, and the error gives 0.
	std::error_code Error;
	const auto Size = static_cast<long>(std::filesystem::file_size(FrameCounterPath(), Error));
	return Error ? 0 : Size;
}

bool CClientProcess::WaitFrames(int Count)
{
	const long Target = NumFrames() + Count;
	return WaitUntil([&] { return NumFrames() >= Target; });
}

std::string CClientProcess::Log() const
{
	return ReadFile(LogPath());
}

int CClientProcess::CountInLog(const std::string &Text) const
{
	const std::string All = Log();
	int Count = 0;
	for(size_t At = All.find(Text); At != std::string::npos; At = All.find(Text, At + Text.size()))
		Count++;
	return Count;
}

void CClientProcess::Send(const std::string &XdotoolArguments)
{
	EXPECT_TRUE(m_Display.Xdotool(XdotoolArguments)) << XdotoolArguments;
	WaitFrames(FRAMES_TO_REACT);
}

void CClientProcess::KeyDown(const std::string &Keys)
{
	Send("keydown --delay 0 " + Keys);
}

void CClientProcess::KeyUp(const std::string &Keys)
{
	Send("keyup --delay 0 " + Keys);
}

void CClientProcess::Tap(const std::string &Keys)
{
	// Held for no longer than it takes to be seen, or on a slow machine the key would start to repeat.
	EXPECT_TRUE(m_Display.Xdotool("keydown --delay 0 " + Keys)) << Keys;
	WaitFrames(FRAMES_TO_REACT - 1);
	KeyUp(Keys);
}

void CClientProcess::Type(const std::string &Text)
{
	// A shifted character makes six events, and a frame takes 32.
	constexpr size_t CHARACTERS_PER_FRAME = 5;
	// Five characters make at most 30 events, while six could make 36. A text of 12 goes as 5, 5
	// and 2, through a file so that its quotes don't reach the shell.
	for(size_t At = 0; At < Text.size(); At += CHARACTERS_PER_FRAME)
	{
		WriteFile(SandboxDir() + "/typed", Text.substr(At, CHARACTERS_PER_FRAME));
		Send("type --delay 0 --file '" + SandboxDir() + "/typed'");
	}
}

void CClientProcess::ButtonDown(EButton Button)
{
	Send("mousedown " + std::to_string(Button));
}

void CClientProcess::ButtonUp(EButton Button)
{
	Send("mouseup " + std::to_string(Button));
}

void CClientProcess::Click(EButton Button)
{
	ButtonDown(Button);
	ButtonUp(Button);
}

std::pair<int, int> CClientProcess::PointerPosition() const
{
	const std::string Path = SandboxDir() + "/pointer";
	int x = 0;
	int y = 0;
	m_Display.Xdotool("getmouselocation > '" + Path + "'");
	EXPECT_EQ(sscanf(ReadFile(Path).c_str(), "x:%d y:%d", &x, &y), 2);
	return {x, y};
}

// The pointer can't pass the window's edge, but SDL puts it back in the middle when it gets there.
void CClientProcess::MoveMouse(int DeltaX, int DeltaY)
{
	constexpr int MAX_STEPS = 32;
	for(int i = 0; i < MAX_STEPS && (DeltaX != 0 || DeltaY != 0) && IsRunning(); i++)
	{
		// In a window 800 wide with the pointer at 400, a DeltaX of 600 is clamped to a step of
		// 399, which leaves 201. SDL then puts the pointer back in the middle, and the next step
		// takes the rest.
		const auto [x, y] = PointerPosition();
		const int StepX = std::clamp(x + DeltaX, 0, m_Width - 1) - x;
		const int StepY = std::clamp(y + DeltaY, 0, m_Height - 1) - y;
		Send("mousemove_relative -- " + std::to_string(StepX) + " " + std::to_string(StepY));
		DeltaX -= StepX;
		DeltaY -= StepY;
	}
}

void CClientProcess::PointAt(int x, int y)
{
	// A move by the whole size reaches the corner from wherever the cursor is, and its stopping
	// there gives a fixed origin.
	MoveMouse(-m_Width, -m_Height);
	MoveMouse(x, y);
}

void CClientProcess::Screenshot(const std::string &Name)
{
	const char *pFolder = getenv("SCREENSHOT_DIR");
	// A held client draws nothing more.
	if(!pFolder || (!m_Held && !WaitFrames(FRAMES_TO_REACT)))
		return;
	const std::string Command =
		"import -silent -window root -quality 10 '" + std::string(pFolder) + "/" + Name + ".png'";
	// The peers must go on meanwhile, or the picture would show a stalled game.
	std::future<int> Status = std::async(std::launch::async, system, Command.c_str());
	WaitUntil([&] { return Status.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
	EXPECT_EQ(Status.get(), 0);
}
