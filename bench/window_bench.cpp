// The real executable and the bare window, each in a process of its own on a virtual display, drawn by whatever
// OpenGL that has. Besides the time that passes, each reports the processor time of all its threads.
#include "measuring.h"
#include "peers/crowd.h"
#include "support/client/client_process.h"
#include "support/sandbox.h"

#include <thread>

namespace
{
constexpr double WARM_UP_SECONDS = 2.0;
constexpr double MEASURED_SECONDS = 2.0;

class CTimedProcess : public CClientProcess
{
public:
	// As on a player's machine, the driver may use every core and keep the shaders that it has compiled.
	CTimedProcess()
	{
		m_Environment.emplace_back("MESA_SHADER_CACHE_DISABLE=false");
		m_Environment.push_back("LP_NUM_THREADS=" + std::to_string(std::thread::hardware_concurrency()));
	}

	// Counts from the start of the process, so a stretch of time needs the difference of two
	// readings.
	double ProcessorSeconds() const
	{
		clockid_t Clock = 0;
		Require(clock_getcpuclockid(ProcessID(), &Clock) == 0, "read the processor time");
		return ReadClock(Clock);
	}

	// Linux gives the peak resident size in kB, as in "VmHWM:   2048 kB". stod skips the blanks
	// and stops at the unit, and 2048 * 1024 makes 2097152 bytes.
	double PeakResidentBytes() const
	{
		const std::string Field = "VmHWM:";
		const std::string Status = ReadFile("/proc/" + std::to_string(ProcessID()) + "/status");
		const size_t At = Status.find(Field);
		Require(At != std::string::npos, "read the peak memory");
		return std::stod(Status.substr(At + Field.size())) * 1024;
	}

	// Asks for a frame after the time is up, so a process that hangs ends the benchmark instead of
	// giving a figure.
	void RunFor(double Seconds)
	{
		const double End = ReadClock(CLOCK_MONOTONIC) + Seconds;
		Require(WaitUntil([&] { return ReadClock(CLOCK_MONOTONIC) >= End; }) && WaitFrames(1), "keep it running");
	}
};

// Needs a process that has not been launched yet. With a null pLoadedLine the first frame ends the
// measurement; otherwise the frame must follow that line in the log.
void MeasureStart(benchmark::State &State, CTimedProcess &Process, const char *pLoadedLine)
{
	for([[maybe_unused]] auto Iteration : State)
	{
		// Read before the launch, so that creating the process counts as well.
		const double Start = ReadClock(CLOCK_MONOTONIC);
		Process.Launch({"cl_show_welcome 0"});
		Require((!pLoadedLine || Process.WaitForLog(pLoadedLine)) && Process.WaitFrames(1), "show a frame");
		State.counters["elapsed"] = ReadClock(CLOCK_MONOTONIC) - Start;
		// No difference is needed here: the process is new, so its whole processor time belongs to
		// the start.
		State.counters["processor"] = Process.ProcessorSeconds();
		State.counters["memory"] = Process.PeakResidentBytes();
	}
}

// The process must be running already. The warm-up is left out of the times and the frame count,
// but not out of the peak memory, which covers the whole life of the process.
void MeasureFrames(benchmark::State &State, CTimedProcess &Process)
{
	Process.RunFor(WARM_UP_SECONDS);
	for([[maybe_unused]] auto Iteration : State)
	{
		const long FirstFrame = Process.NumFrames();
		const double Start = ReadClock(CLOCK_MONOTONIC);
		const double ProcessorStart = Process.ProcessorSeconds();
		Process.RunFor(MEASURED_SECONDS);

		// Times are per frame: 200 frames in 2 seconds give an "elapsed" of 0.01.
		const auto NumFrames = static_cast<double>(Process.NumFrames() - FirstFrame);
		State.counters["elapsed"] = (ReadClock(CLOCK_MONOTONIC) - Start) / NumFrames;
		State.counters["processor"] = (Process.ProcessorSeconds() - ProcessorStart) / NumFrames;
		State.counters["memory"] = Process.PeakResidentBytes();
	}
}

void BareStart(benchmark::State &State)
{
	CTimedProcess Window;
	Window.m_Executable = BARE_WINDOW;
	MeasureStart(State, Window, nullptr);
}

// The frames before that line are the loading screen's.
void ClientStart(benchmark::State &State)
{
	CTimedProcess Client;
	MeasureStart(State, Client, "[client]: version ");
}

void BareFrame(benchmark::State &State)
{
	CTimedProcess Window;
	Window.m_Executable = BARE_WINDOW;
	Window.Launch({"layers"});
	MeasureFrames(State, Window);
}

void ClientFrame(benchmark::State &State)
{
	// The order of these objects matters: they are destroyed in reverse, so the client goes before
	// the server it points to, and the server before the engine whose storage it was given.
	const CTestEngine Engine(CTestEngine::WITH_DATA);
	CStandInServer Server(Engine.Storage());
	Server.m_Options.m_GameType = "Crowd";
	CTimedProcess Client;
	Client.AddPeer(&Server);
	// Evaluated from left to right: the server is started before its address goes into the
	// client's connect command.
	Require(Server.Start(CCrowdScene::STANDARD_MAP) &&
			Client.Start({"cl_show_welcome 0", "cl_cpu_throttle 0", "connect " + Server.AddressText()}) &&
			Client.WaitUntil([&] { return Server.Player(0) != nullptr; }),
		"join the server");
	// Comes after the client has joined, so that the client is player 0, which the check below
	// relies on.
	AddCrowd(Server, DM1_OPEN_AIR);
	MeasureFrames(State, Client);
	// Had the client dropped out, the frames would not have shown the game and the figure would
	// mean nothing.
	Require(Server.Player(0) != nullptr, "stay in the game");
	Client.Screenshot("bench");
}
} // namespace

// One iteration each, as the counters are overwritten and not summed. Medians come from repeating
// the whole benchmark.
BENCHMARK(BareStart)->Iterations(1);
BENCHMARK(ClientStart)->Iterations(1);
BENCHMARK(BareFrame)->Iterations(1);
BENCHMARK(ClientFrame)->Iterations(1);
