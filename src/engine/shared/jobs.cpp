/*
 * Keeps jobs in a queue, linked through the jobs themselves, that worker threads empty from the
 * front. A job turns from queued to running under the lock, and to done without it. The pool
 * doesn't own its jobs, so a job has to be withdrawn before its memory goes away, which its
 * destructor does.
 */
#include "engine/shared/jobs.h"

#include "base/log.h"

static constexpr int IDLE_SLEEP_MS = 10;

void CJob::Withdraw()
{
	// A finished job may have outlived its pool.
	if(m_pPool && !IsDone() && !m_pPool->RemoveIfQueued(this))
	{
		// A running function can't be interrupted, so this polls until it returns. A job that
		// withdrew itself from its own function would wait for ever.
		while(!IsDone())
			thread_sleep(1);
	}
	m_pPool = nullptr;
}

CJobPool::CJobPool() : m_Lock(lock_create()) {}

CJobPool::~CJobPool()
{
	m_Stopping = true;
	for(int i = 0; i < m_NumThreads; i++)
		thread_wait(m_apThreads[i]);
	// The workers have ended, so no lock is needed. Jobs left in the queue forget the pool, or a
	// later Withdraw would reach into freed memory.
	for(CJob *pJob = m_pFirst; pJob; pJob = pJob->m_pNext)
		pJob->m_pPool = nullptr;
	lock_destroy(m_Lock);
}

int CJobPool::Init(int NumThreads)
{
	dbg_assert(m_NumThreads + NumThreads <= MAX_THREADS, "too many worker threads");
	for(int i = 0; i < NumThreads; i++)
	{
		if(void *pThread = thread_create(WorkerThread, this))
			m_apThreads[m_NumThreads++] = pThread;
	}
	return 0;
}

int CJobPool::Add(CJob *pJob, CJob::FFunction pfnFunction, void *pData)
{
	// Filled in before the job is linked, as a worker may take it once the lock is released.
	pJob->m_pPool = this;
	pJob->m_Status = CJob::STATUS_QUEUED;
	pJob->m_Result = 0;
	pJob->m_pfnFunction = pfnFunction;
	pJob->m_pData = pData;

	const CLockScope Lock(m_Lock);
	pJob->m_pPrev = m_pLast;
	pJob->m_pNext = nullptr;
	(m_pLast ? m_pLast->m_pNext : m_pFirst) = pJob;
	m_pLast = pJob;
	return 0;
}

void CJobPool::WorkerThread(void *pUser)
{
	CJobPool *pPool = static_cast<CJobPool *>(pUser);
	while(!pPool->m_Stopping)
	{
		if(CJob *pJob = pPool->StartNext())
		{
			pJob->m_Result = pJob->m_pfnFunction(pJob->m_pData);
			// The release store makes the result visible to whoever reads the status as done. The
			// worker must not touch the job afterwards, since its owner may destroy it.
			pJob->m_Status.store(CJob::STATUS_DONE, std::memory_order_release);
		}
		else
			thread_sleep(IDLE_SLEEP_MS);
	}
}

// The status changes under the lock, so that RemoveIfQueued can tell from it whether a job is still in the queue.
CJob *CJobPool::StartNext()
{
	const CLockScope Lock(m_Lock);
	CJob *pJob = m_pFirst;
	if(pJob)
	{
		Unlink(pJob);
		pJob->m_Status = CJob::STATUS_RUNNING;
	}
	return pJob;
}

bool CJobPool::RemoveIfQueued(CJob *pJob)
{
	const CLockScope Lock(m_Lock);
	if(pJob->Status() != CJob::STATUS_QUEUED)
		return false;
	Unlink(pJob);
	return true;
}

// The caller holds the lock. Where a neighbour is missing the job was at that end of the queue, so
// m_pFirst or m_pLast moves instead.
void CJobPool::Unlink(CJob *pJob)
{
	(pJob->m_pPrev ? pJob->m_pPrev->m_pNext : m_pFirst) = pJob->m_pNext;
	(pJob->m_pNext ? pJob->m_pNext->m_pPrev : m_pLast) = pJob->m_pPrev;
}
