// The test programs' start-up: the platform's application is initialised once,
// headless, before any test runs.
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "TestApplication.h"

namespace {

// A schedule that never found its dialog fails its test and must not run in a later one.
class EndEveryTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        vexa::testing::EndTest();
        vexa::testing::TakeProblems();
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vexa_test::InitializeTestApplication(argc, argv);
    vexa_test::InstallModalDriver();
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndEveryTest);
    const int result = RUN_ALL_TESTS();
    vexa_test::FinalizeTestApplication();
    return result;
}
