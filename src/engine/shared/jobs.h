// Runs slow work away from the main thread, in the order it was added. The owner of a job polls its status, which is
// the only hand-over: once it reads as done, everything the job's function wrote can be read.
#pragma once

#include "base/thread.h"

#include <atomic>

class CJobPool;

class CJob
{
public:
	using FFunction = int (*)(void *pData);

	enum
	{
		STATUS_QUEUED = 0, // also before the job was ever added
		STATUS_RUNNING = 1,
		STATUS_DONE = 2,
	};

	CJob() = default;
	CJob(const CJob &) = delete;
	CJob &operator=(const CJob &) = delete;
	~CJob() { Withdraw(); }

	int Status() const { return m_Status.load(std::memory_order_acquire); }
	bool IsDone() const { return Status() == STATUS_DONE; }
	// What the function returned; to be read only when the job is done.
	int Result() const { return m_Result; }

	// For an owner that is going away: takes the job out of the queue or, if it is running, waits for its end.
	// Afterwards no worker touches the job or its data.
	void Withdraw();

private:
	friend class CJobPool;

	CJobPool *m_pPool = nullptr;
	CJob *m_pPrev = nullptr;
	CJob *m_pNext = nullptr;
	std::atomic<int> m_Status = STATUS_QUEUED;
	int m_Result = 0;
	FFunction m_pfnFunction = nullptr;
	void *m_pData = nullptr;
};

class CJobPool
{
public:
	CJobPool();
	CJobPool(const CJobPool &) = delete;
	CJobPool &operator=(const CJobPool &) = delete;
	// Waits for the running jobs. Those still queued never run.
	~CJobPool();

	// Both return 0.
	int Init(int NumThreads);
	int Add(CJob *pJob, CJob::FFunction pfnFunction, void *pData);

private:
	friend class CJob;
	static constexpr int MAX_THREADS = 8;

	static void WorkerThread(void *pUser);
	CJob *StartNext();
	bool RemoveIfQueued(CJob *pJob);
	void Unlink(CJob *pJob);

	LOCK m_Lock; // guards the queue
	CJob *m_pFirst = nullptr;
	CJob *m_pLast = nullptr;

	void *m_apThreads[MAX_THREADS] = {};
	int m_NumThreads = 0;
	std::atomic<bool> m_Stopping = false;
};
