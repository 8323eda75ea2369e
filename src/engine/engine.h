// The engine object: creating it sets up logging and the network codec, and it owns the worker thread on which slow
// jobs run, one at a time, in the order they were added.
#pragma once

#include "base/net.h"
#include "engine/kernel.h"
#include "engine/shared/jobs.h"

// Once m_Job is done with the result 0, m_Addr holds the host's address.
struct CHostLookup
{
	CJob m_Job;
	char m_aHostname[128] = "";
	int m_NetType = 0;
	NETADDR m_Addr = {};
};

class IEngine : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "engine";

	// Registers the debug commands.
	virtual void Init() = 0;
	// Starts copying the log to the file that the logfile setting names, if any.
	virtual void InitLogfile() = 0;
	virtual void HostLookup(CHostLookup *pLookup, const char *pHostname, int NetType) = 0;
	// The job may be added again only after it is done. Returns 0.
	virtual int AddJob(CJob *pJob, CJob::FFunction pfnFunction, void *pData) = 0;
};

std::unique_ptr<IEngine> CreateEngine(const char *pApplicationName);
