// The master servers, which hand out the list of public game servers. Their host names come from "masters.cfg" and
// are resolved once per run on the worker thread. Talking to them is the server browser's job.
#pragma once

#include "base/net.h"
#include "engine/kernel.h"

class IMasterServer : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "masterserver";
	static constexpr int MAX_MASTERSERVERS = 4;

	virtual void Init() = 0;
	virtual void SetDefault() = 0;
	// Both give 0 on success and -1 on failure.
	virtual int Load() = 0;
	virtual int Save() = 0;

	// Starts the lookups on the first call of a run and does nothing after that. Returns 0.
	virtual int RefreshAddresses(int NetType) = 0;
	// Collects finished lookups, and saves the list after the last.
	virtual void Update() = 0;
	// Non-zero until the refresh has finished, also before it has begun.
	virtual int IsRefreshing() const = 0;

	virtual void DumpServers() const = 0;
	virtual NETADDR GetAddr(int Index) const = 0;
	virtual const char *GetName(int Index) const = 0;
	// Whether the address came from a lookup in this run.
	virtual bool IsValid(int Index) const = 0;
};

class IEngineMasterServer : public IMasterServer
{
public:
	static constexpr const char *INTERFACE_NAME = "enginemasterserver";
};

std::unique_ptr<IEngineMasterServer> CreateEngineMasterServer();
