#include "TestApplication.h"

namespace vexa_test {

void InitializeTestApplication(int& /*argc*/, char** /*argv*/) {}
void FinalizeTestApplication() {}

} // namespace vexa_test
