// Threads and locks. Locks are not recursive, and no code holds two of them at once.
#pragma once

// Returns the thread's handle, or null when it could not be started.
void *thread_create(void (*pfnRun)(void *pUser), void *pUser);

// Either one waits for the thread to end and releases its handle.
void thread_wait(void *pThread);
void thread_destroy(void *pThread);

void thread_sleep(int Milliseconds);
void thread_yield();

// Tells this process from every other that is running.
int process_id();

using LOCK = struct LOCKINTERNAL *;

LOCK lock_create();
void lock_destroy(LOCK Lock);
void lock_wait(LOCK Lock);
void lock_release(LOCK Lock);

// 0 when the lock was free and is now held.
int lock_try(LOCK Lock);

// Holds a lock until the end of the scope.
class CLockScope
{
public:
	explicit CLockScope(LOCK Lock) : m_Lock(Lock) { lock_wait(m_Lock); }
	~CLockScope() { lock_release(m_Lock); }
	CLockScope(const CLockScope &) = delete;
	CLockScope &operator=(const CLockScope &) = delete;

private:
	LOCK m_Lock;
};
