// The screen and the message loop over Qt: the displays, fonts and override cursor
// of the GUI application, and its event loop with the exception boundary. Only
// platform/qt/ includes this header; QtBackend.cpp binds them.
#pragma once

#include "Vcl.Forms.WindowSystem.h"

namespace vcl::qt {

class QtScreen final : public TScreenBackend {
public:
    std::vector<TDisplayInfo> Displays() override;
    std::vector<String> FontFamilies() override;
    bool Running() const override;
    void BeginCursorOverride(TCursor Cursor) override;
    void ChangeCursorOverride(TCursor Cursor) override;
    void EndCursorOverride() override;
};

class QtMessageLoop final : public TMessageLoop {
public:
    void Start() override;
    void Post(std::function<void()> Callback) override;
    void ProcessMessages() override;
    void HandleMessage(const std::function<void()>& Idle) override;
    void WaitMessage() override;
    void Finish() override;
    uintptr_t StartTimer(unsigned Interval, std::function<void()> Fire) override;
    void StopTimer(uintptr_t Timer) override;
    String ProgramFile() const override;

private:
    bool FStarted = false;
};

} // namespace vcl::qt
