// vellorium-bench [text] [--benchmark_... options]
//
// Prints the table of goals. A figure and its yardstick take turns, several times over, and the table shows the
// medians. The exit status tells whether every goal holds.
#include "goals.h"
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <thread>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr double MIB = 1024 * 1024;
constexpr const char *LINE_FORMAT = "%-35s %10s  %10s %-13s %10s  %-14s %s\n";

class CMedians : public benchmark::BenchmarkReporter
{
public:
	double Of(const CQuantity &Quantity) const { return m_Counters.at(Quantity.m_pBenchmark).at(Quantity.m_pCounter); }

	bool ReportContext(const Context &) override { return true; }

	void ReportRuns(const std::vector<Run> &Runs) override
	{
		for(const Run &Result : Runs)
		{
			if(Result.run_type == Run::RT_Aggregate && Result.aggregate_name != "median")
				continue;
			const benchmark::BenchmarkName &Name = Result.run_name;
			benchmark::UserCounters &Counters =
				m_Counters[Name.function_name + (Name.args.empty() ? "" : "/") + Name.args];
			Counters = Result.counters;
			Counters.emplace("processor", Result.cpu_accumulated_time / static_cast<double>(Result.iterations));
		}
	}

private:
	std::map<std::string, benchmark::UserCounters> m_Counters;
};

std::string Format(const char *pFormat, double Value)
{
	char aText[32];
	snprintf(aText, sizeof(aText), pFormat, Value);
	return aText;
}

std::string FormatAmount(CGoal::EKind Kind, double Value)
{
	if(Kind == CGoal::MEMORY_EXCESS)
		return Format("%.0f MiB", Value / MIB);
	if(Kind == CGoal::COUNT_RATIO)
		return Format("%.0f", Value);
	return Value < 1e-3 ? Format("%.2f us", Value * 1e6) : Format("%.2f ms", Value * 1e3);
}

// The result and the limit of a goal, in the same unit.
std::string FormatScore(const CGoal &Goal, double Score)
{
	if(Goal.m_Kind == CGoal::MEMORY_EXCESS)
		return Format("%+.0f MiB", Score);
	return Goal.m_Limit < 1 ? Format("%.3g%%", Score * 100) : Format("%.3gx", Score);
}

bool PrintGoal(FILE *pTable, const CGoal &Goal, const CMedians &Medians)
{
	const double Figure = Medians.Of(Goal.m_Figure);
	const double Yardstick = Medians.Of(Goal.m_Yardstick);
	const double Score = Goal.m_Kind == CGoal::MEMORY_EXCESS ? (Figure - Yardstick) / MIB : Figure / Yardstick;
	const bool Holds = Score <= Goal.m_Limit;
	fprintf(pTable, LINE_FORMAT, Goal.m_pWork, FormatAmount(Goal.m_Kind, Figure).c_str(),
		FormatAmount(Goal.m_Kind, Yardstick).c_str(), Goal.m_pYardstickName, FormatScore(Goal, Score).c_str(),
		("<= " + FormatScore(Goal, Goal.m_Limit)).c_str(), Holds ? "holds" : "MISSED");
	return Holds;
}

// The goals share the benchmarks of the first.
bool Measure(std::span<const CGoal> Goals)
{
	// The engine logs to the standard output.
	FILE *pTable = fdopen(dup(STDOUT_FILENO), "w");
	if(!pTable || !freopen("/dev/null", "w", stdout))
		return false;

	const std::string Names = std::string(Goals[0].m_Figure.m_pBenchmark) + "|" + Goals[0].m_Yardstick.m_pBenchmark;
	CMedians Medians;
	benchmark::RunSpecifiedBenchmarks(&Medians, "^(" + Names + ")(/iterations|$)");

	bool AllHold = true;
	for(const CGoal &Goal : Goals)
		AllHold &= PrintGoal(pTable, Goal, Medians);
	fclose(pTable);
	return AllHold;
}

// A process can run the game client only once, and the fake clock would stop the stand-in of a real client.
bool MeasureInOwnProcess(std::span<const CGoal> Goals)
{
	fflush(stdout);
	EnterSandbox();
	const pid_t Child = fork();
	if(Child == 0)
		_exit(Measure(Goals) ? EXIT_SUCCESS : EXIT_FAILURE);
	int Status = -1;
	waitpid(Child, &Status, 0);
	LeaveSandbox();
	if(WIFSIGNALED(Status))
		printf("%s: %s\n", Goals[0].m_pWork, strsignal(WTERMSIG(Status)));
	return Status == 0;
}

// Takes the next goal off the front, with the indented ones below it.
std::span<const CGoal> TakeGroup(std::span<const CGoal> &Rest)
{
	size_t Count = 1;
	while(Count < Rest.size() && Rest[Count].m_pWork[0] == ' ')
		Count++;
	return std::exchange(Rest, Rest.subspan(Count)).first(Count);
}
} // namespace

int main(int argc, char **argv)
{
	std::string aDefaults[] = {
		"--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.1"};
	std::vector<char *> Arguments(argv, argv + argc);
	for(std::string &Default : aDefaults)
		Arguments.insert(Arguments.begin() + 1, Default.data());
	int NumArguments = static_cast<int>(Arguments.size());
	benchmark::Initialize(&NumArguments, Arguments.data());
	const char *pWanted = NumArguments > 1 ? Arguments[1] : "";

	printf(LINE_FORMAT, "work", "figure", "yardstick", "", "result", "goal", "");
	bool AllHold = true;
	for(std::span<const CGoal> Rest = GOALS; !Rest.empty();)
	{
		const std::span<const CGoal> Group = TakeGroup(Rest);
		if(strstr(Group[0].m_pWork, pWanted))
			AllHold &= MeasureInOwnProcess(Group);
	}

	double Load = 0;
	getloadavg(&Load, 1);
	printf("\nLoad average %.1f on %u cores.\n", Load, std::thread::hardware_concurrency());
	return AllHold ? EXIT_SUCCESS : EXIT_FAILURE;
}
