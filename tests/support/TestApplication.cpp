/*
 * Starts and shuts down the vcl application around a test program's run.
 */
#include "TestApplication.h"

#include "Vcl.Forms.h"

namespace vexa_test {

void InitializeTestApplication(int& /*argc*/, char** /*argv*/) {
    vcl::Application->Initialize();
}

void FinalizeTestApplication() {
    vcl::DoneApplication();
}

} // namespace vexa_test
