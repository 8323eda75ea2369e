/*
 * Checks how the kernel registers, replaces and looks up interfaces by name. One service type
 * stands in for many interfaces: the helpers write the wanted name into its static INTERFACE_NAME
 * just before the kernel call, so a kernel call made without a helper would use whatever name came
 * last. Failures show in the return value, in the captured log and in the kernel pointer of the
 * service.
 */
#include "engine/kernel.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace
{
struct CService : IInterface
{
	// Points into the caller's string, which for a temporary lives only until the helper's call is
	// over.
	static inline const char *INTERFACE_NAME = "";
};

class KernelTest : public testing::Test
{
protected:
	bool Register(const std::string &Name, CService *pService)
	{
		CService::INTERFACE_NAME = Name.c_str();
		return m_pKernel->RegisterInterface(pService);
	}
	bool Reregister(const std::string &Name, CService *pService)
	{
		CService::INTERFACE_NAME = Name.c_str();
		return m_pKernel->ReregisterInterface(pService);
	}
	CService *Request(const std::string &Name)
	{
		CService::INTERFACE_NAME = Name.c_str();
		return m_pKernel->RequestInterface<CService>();
	}

	CLogCapture m_Log;
	std::unique_ptr<IKernel> m_pKernel = IKernel::Create();
	CService m_First, m_Second;
};
} // namespace

TEST_F(KernelTest, FindsAServiceByItsExactName)
{
	ASSERT_TRUE(Register("console", &m_First));
	EXPECT_EQ(m_First.Kernel(), m_pKernel.get());
	EXPECT_EQ(Request("console"), &m_First);
	EXPECT_EQ(Request("CONSOLE"), nullptr);
	EXPECT_TRUE(m_Log.Has("[kernel]: failed to find interface with the name 'CONSOLE'"));

	ASSERT_TRUE(Register(std::string(70, 'x'), &m_Second));
	// The entry keeps 63 of the 70 characters while the lookup compares the whole name, so only
	// the cut name matches.
	EXPECT_EQ(Request(std::string(70, 'x')), nullptr);
	EXPECT_EQ(Request(std::string(63, 'x')), &m_Second);
}

TEST_F(KernelTest, RefusesNullDuplicatesAndAThirtyThird)
{
	EXPECT_FALSE(Register("none", nullptr));
	EXPECT_TRUE(m_Log.Has("ERROR: couldn't register interface none. null pointer given"));

	ASSERT_TRUE(Register("0", &m_First));
	EXPECT_FALSE(Register("0", &m_Second));
	EXPECT_TRUE(m_Log.Has("ERROR: couldn't register interface '0'. interface already exists"));
	EXPECT_EQ(Request("0"), &m_First);

	// With "0" this makes 32 entries. One object may stand under several names.
	for(int i = 1; i < 32; i++)
		ASSERT_TRUE(Register(std::to_string(i), &m_First));
	EXPECT_FALSE(Register("32", &m_Second));
	EXPECT_TRUE(m_Log.Has("ERROR: couldn't register interface '32'. maximum of interfaces reached"));
	EXPECT_EQ(m_Second.Kernel(), nullptr);
}

TEST_F(KernelTest, ReregisteringLendsTheKernelButKeepsTheEntry)
{
	EXPECT_FALSE(Reregister("map", &m_Second));
	EXPECT_TRUE(m_Log.Has("ERROR: couldn't reregister interface 'map'. interface doesn't exist"));

	Register("map", &m_First);
	EXPECT_TRUE(Reregister("map", &m_Second));
	EXPECT_EQ(m_Second.Kernel(), m_pKernel.get());
	// The entry still leads to m_First, although m_Second now knows the kernel too.
	EXPECT_EQ(Request("map"), &m_First);
}
