/*
 * Tests the engine's start-up log, its job queue and its debug commands. A job can be held at a
 * gate, a semaphore that the test releases, so that the jobs queued behind it can be looked at
 * while they wait. A plain counter then shows which jobs ran and in what order.
 */
#include "engine/engine.h"

#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <semaphore>
#include <thread>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace
{
class EngineTest : public testing::Test, public CTestEngine
{
};

void WaitFor(const CJob &Job, int Status)
{
	// This polls for one exact status, so a state that passes quickly can be missed; RUNNING is
	// awaited just for a job that stands at the gate.
	while(Job.Status() != Status)
		thread_sleep(1);
}

int WaitAtGate(void *pGate)
{
	static_cast<std::binary_semaphore *>(pGate)->acquire();
	return 7;
}

int CountUp(void *pCounter)
{
	return ++*static_cast<int *>(pCounter);
}
} // namespace

TEST(Engine, NamesTheArchitectureItWasBuiltFor)
{
	CLogCapture Log;
	CreateEngine("Vellorium");
	EXPECT_THAT(
		Log.Lines(), ElementsAre(StartsWith("[engine]: running on unix-linux-"), "[engine]: arch is little endian"));
	EXPECT_FALSE(sizeof(void *) == 8 && Log.Has("ia32"));
}

TEST_F(EngineTest, RunsJobsOneAtATimeInOrder)
{
	std::binary_semaphore Gate(0);
	int Counter = 0;
	CJob Slow, Second, Third;
	Engine()->AddJob(&Slow, WaitAtGate, &Gate);
	Engine()->AddJob(&Second, CountUp, &Counter);
	// Debug output is switched on between the two calls, so only the third job is logged.
	Console()->ExecuteLine("debug 1");
	Engine()->AddJob(&Third, CountUp, &Counter);
	EXPECT_EQ(Log().Count("[engine]: job added"), 1);

	WaitFor(Slow, CJob::STATUS_RUNNING);
	EXPECT_EQ(Second.Status(), CJob::STATUS_QUEUED);
	Gate.release();
	WaitFor(Third, CJob::STATUS_DONE);
	EXPECT_EQ(Slow.Result(), 7);
	EXPECT_EQ(Second.Result(), 1);
	EXPECT_EQ(Third.Result(), 2);

	Engine()->AddJob(&Second, CountUp, &Counter);
	WaitFor(Second, CJob::STATUS_DONE);
	EXPECT_EQ(Second.Result(), 3);
}

TEST_F(EngineTest, AWithdrawnJobIsSkippedOrAwaited)
{
	std::binary_semaphore Gate(0);
	int Counter = 0;
	CJob Slow, Last;
	auto pDropped = std::make_unique<CJob>();
	Engine()->AddJob(&Slow, WaitAtGate, &Gate);
	Engine()->AddJob(pDropped.get(), CountUp, &Counter);
	Engine()->AddJob(&Last, CountUp, &Counter);
	WaitFor(Slow, CJob::STATUS_RUNNING);
	pDropped.reset();

	// Withdraw waits for a job that is already running, so another thread has to open the gate or
	// the test would hang.
	std::jthread Opener([&] {
		thread_sleep(20);
		Gate.release();
	});
	Slow.Withdraw();
	EXPECT_TRUE(Slow.IsDone());
	WaitFor(Last, CJob::STATUS_DONE);
	EXPECT_EQ(Counter, 1);
}

TEST(JobPool, AQueuedJobMayOutliveItsPool)
{
	int Counter = 0;
	CJob Job;
	// The pool is destroyed at the end of this statement while Job is still queued, and Withdraw
	// must then do without it.
	std::make_unique<CJobPool>()->Add(&Job, CountUp, &Counter);
	Job.Withdraw();
	EXPECT_EQ(Counter, 0);
}

TEST_F(EngineTest, DebugCommandsWriteIntoTheDumpsFolder)
{
	// The second dbg_lognetwork ends what the first began.
	Console()->ExecuteLine("dbg_dumpmem; dbg_lognetwork; dbg_lognetwork");
	const auto Files = ListFolder(SavePath("dumps"));
	ASSERT_THAT(Files, ElementsAre(StartsWith("memory_"), StartsWith("network_recv_"), StartsWith("network_sent_")));
	EXPECT_THAT(ReadFile(SavePath("dumps/" + Files[0])), HasSubstr("heap.cpp("));
	EXPECT_EQ(Files[1].substr(Files[1].find("recv") + 4), Files[2].substr(Files[2].find("sent") + 4));
	EXPECT_TRUE(Log().Has("stopped logging"));
}

TEST_F(EngineTest, TheLogFileLiesOutsideTheStorage)
{
	Console()->ExecuteLine("logfile run.log");
	Engine()->InitLogfile();
	Console()->ExecuteLine("echo hello");
	EXPECT_THAT(ReadFile("run.log"), HasSubstr("[Console]: hello\n"));
}
