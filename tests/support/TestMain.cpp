// The test programs' start-up: the platform's application is initialised once,
// headless, before any test runs.
#include <gtest/gtest.h>

#include "TestApplication.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vexa_test::InitializeTestApplication(argc, argv);
    const int result = RUN_ALL_TESTS();
    vexa_test::FinalizeTestApplication();
    return result;
}
