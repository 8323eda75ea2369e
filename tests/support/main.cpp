/*
 * Runs the GoogleTest suite, with a listener that gives each test its own sandbox.
 */
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace
{
class CSandboxListener : public testing::EmptyTestEventListener
{
	void OnTestStart(const testing::TestInfo &) override { EnterSandbox(); }
	void OnTestEnd(const testing::TestInfo &) override { LeaveSandbox(); }
};
} // namespace

int main(int argc, char **argv)
{
	testing::InitGoogleTest(&argc, argv);
	// The listener list takes ownership, so nothing here deletes it.
	testing::UnitTest::GetInstance()->listeners().Append(new CSandboxListener);
	return RUN_ALL_TESTS();
}
