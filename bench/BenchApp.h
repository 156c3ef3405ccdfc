// The application a benchmark program runs in: Qt's headless platform unless the
// environment names another, and the platform's application initialised on top.
#pragma once

#include <QApplication>

#include <cstdlib>

#include "Vcl.Forms.h"

class TBenchApp {
public:
    TBenchApp(int& argc, char** argv) : FApp(argc, argv) { vcl::Application->Initialize(); }

private:
    // Made before the application, which reads the platform's name when it starts.
    struct THeadlessUnlessNamed {
        THeadlessUnlessNamed() {
            if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
    } FPlatform;
    QApplication FApp;
};
