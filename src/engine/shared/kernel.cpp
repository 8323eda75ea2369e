/*
 * Keeps a table of named interfaces that is searched from the front. Registering an object also
 * gives it a pointer back to the kernel, through which it can request others, so the order of
 * registration matters only to those that request something. The table holds plain pointers and
 * frees none of them, so an object has to outlive its use through the kernel.
 */
#include "engine/kernel.h"

#include "base/log.h"
#include "base/str.h"

class CKernel final : public IKernel
{
	static constexpr int MAX_INTERFACES = 32;

	struct CEntry
	{
		char m_aName[64] = "";
		IInterface *m_pInterface = nullptr;
	};

	CEntry m_aEntries[MAX_INTERFACES];
	int m_NumEntries = 0;

	IInterface *Find(const char *pName) const
	{
		for(int i = 0; i < m_NumEntries; i++)
		{
			if(str_comp(m_aEntries[i].m_aName, pName) == 0)
				return m_aEntries[i].m_pInterface;
		}
		return nullptr;
	}

	bool RegisterInterfaceImpl(const char *pName, IInterface *pInterface) override
	{
		// The refusals come before any change, so a rejected object keeps the kernel pointer it
		// had.
		if(!pInterface)
		{
			dbg_msg("kernel", "ERROR: couldn't register interface %s. null pointer given", pName);
			return false;
		}
		if(m_NumEntries == MAX_INTERFACES)
		{
			dbg_msg("kernel", "ERROR: couldn't register interface '%s'. maximum of interfaces reached", pName);
			return false;
		}
		if(Find(pName))
		{
			dbg_msg("kernel", "ERROR: couldn't register interface '%s'. interface already exists", pName);
			return false;
		}

		pInterface->m_pKernel = this;
		CEntry &Entry = m_aEntries[m_NumEntries++];
		str_copy(Entry.m_aName, pName);
		Entry.m_pInterface = pInterface;
		return true;
	}

	bool ReregisterInterfaceImpl(const char *pName, IInterface *pInterface) override
	{
		if(!Find(pName))
		{
			dbg_msg("kernel", "ERROR: couldn't reregister interface '%s'. interface doesn't exist", pName);
			return false;
		}
		pInterface->m_pKernel = this;
		return true;
	}

	IInterface *RequestInterfaceImpl(const char *pName) override
	{
		IInterface *pInterface = Find(pName);
		if(!pInterface)
			dbg_msg("kernel", "failed to find interface with the name '%s'", pName);
		// Null when the name is unknown, which the caller has to check for.
		return pInterface;
	}
};

std::unique_ptr<IKernel> IKernel::Create()
{
	return std::make_unique<CKernel>();
}
