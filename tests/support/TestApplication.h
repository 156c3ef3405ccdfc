#pragma once

namespace vexa_test {

// Starts the platform's application (headless under QT_QPA_PLATFORM=offscreen).
void InitializeTestApplication(int& argc, char** argv);
void FinalizeTestApplication();

} // namespace vexa_test
