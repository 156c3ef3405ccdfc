// The test programs' start-up: the platform's application is initialised once,
// headless, before any test runs.
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "TestApplication.h"

namespace {

// A modal action that never found its loop must not run in a later test.
class DropPendingActions : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { vexa_test::DropPendingModalActions(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vexa_test::InitializeTestApplication(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropPendingActions);
    const int result = RUN_ALL_TESTS();
    vexa_test::FinalizeTestApplication();
    return result;
}
