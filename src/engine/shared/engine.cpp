/*
 * Sets up logging, networking and a worker thread, and offers background jobs, host lookups and
 * two debugging commands. The constructor does what needs no other interface; Init has to follow
 * once the console and the storage are registered with the kernel, since it requests both. A host
 * lookup goes through AddJob to the pool, and its caller polls the job inside the lookup object
 * for the result.
 */
#include "engine/engine.h"

#include "base/log.h"
#include "base/mem.h"
#include "base/str.h"
#include "engine/console.h"
#include "engine/shared/config.h"
#include "engine/shared/net_base.h"
#include "engine/storage.h"

#if defined(__x86_64__)
static constexpr const char *ARCHITECTURE = "amd64";
#elif defined(__i386__)
static constexpr const char *ARCHITECTURE = "ia32";
#elif defined(__aarch64__)
static constexpr const char *ARCHITECTURE = "arm64";
#elif defined(__arm__)
static constexpr const char *ARCHITECTURE = "arm";
#else
static constexpr const char *ARCHITECTURE = "unknown";
#endif

namespace
{
class CEngine final : public IEngine
{
public:
	CEngine()
	{
		dbg_logger_stdout();
		dbg_logger_debugger();
		dbg_msg("engine", "running on %s-%s-%s", "unix", "linux", ARCHITECTURE);
		dbg_msg("engine", "arch is little endian");

		net_init();
		CNetBase::Init();
		// With a single worker, jobs run one after another, so a slow host lookup holds up those
		// added after it.
		m_JobPool.Init(1);
	}

	~CEngine() override
	{
		// The job pool is a member and so is destroyed after this body, where it waits for a
		// running job.
		if(m_LoggingNetwork)
			CNetBase::CloseLog();
	}

	void Init() override
	{
		m_pConsole = Kernel()->RequestInterface<IConsole>();
		m_pStorage = Kernel()->RequestInterface<IStorage>();
		// The commands are registered only when both pointers are set, because their callbacks
		// open files through m_pStorage.
		if(!m_pConsole || !m_pStorage)
			return;

		constexpr int FLAGS = CONFLAG_CLIENT | CONFLAG_SERVER;
		m_pConsole->Register("dbg_dumpmem", "", FLAGS, Con_DbgDumpmem, this, "Dump the memory");
		m_pConsole->Register("dbg_lognetwork", "", FLAGS, Con_DbgLognetwork, this, "Log the network");
	}

	void InitLogfile() override
	{
		if(g_Config.m_Logfile[0])
			dbg_logger_file(g_Config.m_Logfile);
	}

	void HostLookup(CHostLookup *pLookup, const char *pHostname, int NetType) override
	{
		// The name is copied because the worker reads it later, when the caller's string may be
		// gone. The lookup itself has to live until its job is done or withdrawn.
		str_copy(pLookup->m_aHostname, pHostname);
		pLookup->m_NetType = NetType;
		AddJob(&pLookup->m_Job, HostLookupJob, pLookup);
	}

	int AddJob(CJob *pJob, CJob::FFunction pfnFunction, void *pData) override
	{
		if(g_Config.m_Debug)
			dbg_msg("engine", "job added");
		return m_JobPool.Add(pJob, pfnFunction, pData);
	}

private:
	static constexpr int TIMESTAMP_SIZE = 32;

	static int HostLookupJob(void *pData)
	{
		CHostLookup *pLookup = static_cast<CHostLookup *>(pData);
		// Runs on the worker thread; the return value becomes the job's Result.
		return net_host_lookup(pLookup->m_aHostname, &pLookup->m_Addr, pLookup->m_NetType);
	}

	IOINTERNAL *CreateDump(const char *pKind, const char *pTimestamp)
	{
		char aFilename[128];
		str_format(aFilename, sizeof(aFilename), "dumps/%s_%s.txt", pKind, pTimestamp);
		return m_pStorage->OpenFile(aFilename, IO_WRITE, IStorage::TYPE_SAVE);
	}

	static void Con_DbgDumpmem(IConsole::IResult *, void *pUserData)
	{
		char aTimestamp[TIMESTAMP_SIZE];
		str_timestamp(aTimestamp, sizeof(aTimestamp));
		mem_debug_dump(static_cast<CEngine *>(pUserData)->CreateDump("memory", aTimestamp));
	}

	static void Con_DbgLognetwork(IConsole::IResult *, void *pUserData)
	{
		CEngine *pSelf = static_cast<CEngine *>(pUserData);
		// Flipping the flag first makes the command a toggle: the first call opens a pair of logs,
		// the second closes them.
		pSelf->m_LoggingNetwork = !pSelf->m_LoggingNetwork;
		if(!pSelf->m_LoggingNetwork)
		{
			CNetBase::CloseLog();
			return;
		}

		// Both files share one timestamp, so the two halves of a session can be matched by name.
		char aTimestamp[TIMESTAMP_SIZE];
		str_timestamp(aTimestamp, sizeof(aTimestamp));
		IOINTERNAL *pReceived = pSelf->CreateDump("network_recv", aTimestamp);
		IOINTERNAL *pSent = pSelf->CreateDump("network_sent", aTimestamp);
		CNetBase::OpenLog(pSent, pReceived);
	}

	CJobPool m_JobPool;
	IConsole *m_pConsole = nullptr;
	IStorage *m_pStorage = nullptr;
	bool m_LoggingNetwork = false;
};
} // namespace

std::unique_ptr<IEngine> CreateEngine(const char *)
{
	return std::make_unique<CEngine>();
}
