// The test programs hand the testing kit's problems to GoogleTest.
#include "ModalDriver.h"

#include <gtest/gtest.h>

namespace vexa_test {

void ReportProblemsToGoogleTest() {
    vexa::testing::SetReporter([](const vexa::testing::Problem& P) { ADD_FAILURE() << P.Message; });
}

void InstallModalDriver() {
    ReportProblemsToGoogleTest();
    vexa::testing::WatchDialogs();
}

} // namespace vexa_test
