// "masters.cfg" has one line per master, "<host name> <address>". The host names choose the masters; the addresses are
// only a record, since an entry becomes valid through a lookup alone.
#include "engine/master_server.h"

#include "base/log.h"
#include "base/str.h"
#include "engine/engine.h"
#include "engine/shared/line_reader.h"
#include "engine/shared/protocol.h"
#include "engine/shared/staged_file.h"
#include "engine/storage.h"

static constexpr const char *MASTERS_FILE = "masters.cfg";
static constexpr int HOSTNAME_SIZE = 128;

// Moves the cursor behind the next word. Fails when there is none or it does not fit.
static bool TakeWord(char **ppCursor, char *pWord, int WordSize)
{
	// The cursor moves even when the word is refused, so a caller can't try the same word again.
	char *pStart = str_skip_whitespaces(*ppCursor);
	*ppCursor = str_skip_to_whitespace(pStart);
	const int Length = static_cast<int>(*ppCursor - pStart);
	// A word as long as the buffer is refused too, since the terminator needs a byte.
	if(Length == 0 || Length >= WordSize)
		return false;
	str_copy(pWord, pStart, Length + 1);
	return true;
}

namespace
{
// Holds a fixed table of masters and looks up their addresses in the background. Init has to come
// before RefreshAddresses, which uses m_pEngine unchecked. RefreshAddresses starts one lookup for
// each master, and Update has to be called repeatedly until all are done.
class CMasterServer final : public IEngineMasterServer
{
public:
	// The table has names from the start, so a missing file leaves the defaults in use.
	CMasterServer() { SetDefault(); }

	void Init() override
	{
		m_pEngine = Kernel()->RequestInterface<IEngine>();
		m_pStorage = Kernel()->RequestInterface<IStorage>();
	}

	void SetDefault() override
	{
		for(int i = 0; i < MAX_MASTERSERVERS; i++)
		{
			// Address and validity are reset along with the name. Names count from 1, so index 0
			// gets "master1".
			m_aMasters[i] = {};
			str_format(m_aMasters[i].m_aHostname, HOSTNAME_SIZE, "master%d.vellorium.invalid", i + 1);
		}
	}

	int Load() override
	{
		const io_ptr pFile(m_pStorage ? m_pStorage->OpenFile(MASTERS_FILE, IO_READ, IStorage::TYPE_SAVE) : nullptr);
		if(!pFile)
			return -1;

		CLineReader Reader;
		Reader.Init(pFile.get());
		int NumLoaded = 0;
		while(char *pLine = Reader.Get())
		{
			CMaster Master;
			// Parsed into a temporary, since ParseLine may fill in the host name and then fail.
			// Rejected lines leave no gap, and a short file leaves the rest of the table as it
			// was.
			if(NumLoaded < MAX_MASTERSERVERS && ParseLine(pLine, &Master))
				m_aMasters[NumLoaded++] = Master;
		}
		return 0;
	}

	int Save() override
	{
		CStagedFile File;
		if(!m_pStorage || !File.Open(m_pStorage, MASTERS_FILE))
			return -1;
		for(const CMaster &Master : m_aMasters)
		{
			char aAddress[NET_ADDRESS_TEXT_SIZE];
			net_addr_str(&Master.m_Addr, aAddress, sizeof(aAddress));
			char aLine[HOSTNAME_SIZE + NET_ADDRESS_TEXT_SIZE];
			str_format(aLine, sizeof(aLine), "%s %s", Master.m_aHostname, aAddress);
			File.WriteLine(aLine);
		}
		return File.Commit() ? 0 : -1;
	}

	int RefreshAddresses(int NetType) override
	{
		// The state never returns to STATE_NOT_REFRESHED, so only the first call starts lookups.
		if(m_State != STATE_NOT_REFRESHED)
			return 0;

		dbg_msg("engine/mastersrv", "refreshing master server addresses");
		for(int i = 0; i < MAX_MASTERSERVERS; i++)
		{
			m_pEngine->HostLookup(&m_aLookups[i], m_aMasters[i].m_aHostname, NetType);
			// The old address stays in place but doesn't count until the lookup succeeds.
			m_aMasters[i].m_Valid = false;
		}
		m_State = STATE_REFRESHING;
		return 0;
	}

	void Update() override
	{
		if(m_State != STATE_REFRESHING)
			return;

		// Assumes that all lookups are done; a single pending one takes this back below, and the
		// next call checks again.
		m_State = STATE_REFRESHED;
		for(int i = 0; i < MAX_MASTERSERVERS; i++)
		{
			const CHostLookup &Lookup = m_aLookups[i];
			if(!Lookup.m_Job.IsDone())
				m_State = STATE_REFRESHING;
			else if(Lookup.m_Job.Result() == 0)
			{
				// While other lookups are pending, later calls copy this result again. A failed
				// lookup leaves the entry invalid with its old address.
				m_aMasters[i].m_Addr = Lookup.m_Addr;
				m_aMasters[i].m_Addr.m_Port = MASTERSERVER_PORT;
				m_aMasters[i].m_Valid = true;
			}
		}

		// Reached once, on the call that finds the last lookup done, because the check at the top
		// stops later calls.
		if(m_State == STATE_REFRESHED)
		{
			dbg_msg("engine/mastersrv", "saving addresses");
			Save();
		}
	}

	// -1 before the first refresh, 1 while it runs and 0 when it is over, so -1 also counts as
	// true in a condition.
	int IsRefreshing() const override { return m_State; }

	void DumpServers() const override
	{
		for(int i = 0; i < MAX_MASTERSERVERS; i++)
		{
			char aAddress[NET_ADDRESS_TEXT_SIZE];
			net_addr_str(&m_aMasters[i].m_Addr, aAddress, sizeof(aAddress));
			dbg_msg("mastersrv", "#%d = %s", i, aAddress);
		}
	}

	// The index isn't checked in these three; it must lie from 0 to MAX_MASTERSERVERS - 1.
	NETADDR GetAddr(int Index) const override { return m_aMasters[Index].m_Addr; }
	const char *GetName(int Index) const override { return m_aMasters[Index].m_aHostname; }
	bool IsValid(int Index) const override { return m_aMasters[Index].m_Valid; }

private:
	enum EState
	{
		STATE_NOT_REFRESHED = -1,
		STATE_REFRESHED = 0,
		STATE_REFRESHING = 1,
	};

	struct CMaster
	{
		char m_aHostname[HOSTNAME_SIZE] = "";
		NETADDR m_Addr = {};
		bool m_Valid = false;
	};

	static bool ParseLine(char *pLine, CMaster *pMaster)
	{
		char aAddress[NET_ADDRESS_TEXT_SIZE];
		// The order matters, as each TakeWord moves pLine on to the next word.
		if(!TakeWord(&pLine, pMaster->m_aHostname, HOSTNAME_SIZE) || !TakeWord(&pLine, aAddress, sizeof(aAddress)) ||
			net_addr_from_str(&pMaster->m_Addr, aAddress) != 0)
			return false;
		pMaster->m_Addr.m_Port = MASTERSERVER_PORT;
		return true;
	}

	CMaster m_aMasters[MAX_MASTERSERVERS];
	CHostLookup m_aLookups[MAX_MASTERSERVERS]; // the worker's while a refresh runs
	EState m_State = STATE_NOT_REFRESHED;
	IEngine *m_pEngine = nullptr;
	IStorage *m_pStorage = nullptr;
};
} // namespace

std::unique_ptr<IEngineMasterServer> CreateEngineMasterServer()
{
	return std::make_unique<CMasterServer>();
}
