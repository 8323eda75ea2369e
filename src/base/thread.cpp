/*
 * Wraps POSIX threads and mutexes behind opaque handles. thread_create allocates a record of the
 * function and its argument, RunThread reads it on the new thread, and thread_wait joins that
 * thread before the record is freed. A lock lives from lock_create to lock_destroy.
 */
#include "base/thread.h"

#include "base/log.h"
#include "base/mem.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

struct LOCKINTERNAL
{
	pthread_mutex_t m_Mutex;
};

namespace
{
struct CThread
{
	pthread_t m_Id;
	void (*m_pfnRun)(void *pUser);
	void *m_pUser;
};
} // namespace

static void *RunThread(void *pArgument)
{
	const auto *pThread = static_cast<const CThread *>(pArgument);
	pThread->m_pfnRun(pThread->m_pUser);
	return nullptr;
}

void *thread_create(void (*pfnRun)(void *pUser), void *pUser)
{
	auto pThread = std::make_unique<CThread>(CThread{{}, pfnRun, pUser});
	// The record stays owned here until the thread has started, so a failure frees it.
	if(pthread_create(&pThread->m_Id, nullptr, RunThread, pThread.get()) != 0)
		return nullptr;
	return pThread.release();
}

void thread_wait(void *pThread)
{
	// Takes the record back and deletes it on return, after the join, when the thread can no
	// longer read it. A null handle is ignored, but the same handle must not be passed twice.
	const std::unique_ptr<CThread> pOwned(static_cast<CThread *>(pThread));
	if(pOwned)
		pthread_join(pOwned->m_Id, nullptr);
}

void thread_destroy(void *pThread)
{
	thread_wait(pThread);
}

void thread_sleep(int Milliseconds)
{
	usleep(Milliseconds * 1000);
}

void thread_yield()
{
	sched_yield();
}

int process_id()
{
	return getpid();
}

LOCK lock_create()
{
	auto *pLock = static_cast<LOCK>(mem_alloc(sizeof(LOCKINTERNAL)));
	dbg_assert(pLock, "out of memory");
	pthread_mutex_init(&pLock->m_Mutex, nullptr);
	return pLock;
}

void lock_destroy(LOCK Lock)
{
	pthread_mutex_destroy(&Lock->m_Mutex);
	mem_free(Lock);
}

void lock_wait(LOCK Lock)
{
	pthread_mutex_lock(&Lock->m_Mutex);
}

void lock_release(LOCK Lock)
{
	pthread_mutex_unlock(&Lock->m_Mutex);
}

int lock_try(LOCK Lock)
{
	return pthread_mutex_trylock(&Lock->m_Mutex);
}
