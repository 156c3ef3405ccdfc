// What the screen and the application ask of the window system: the displays, the
// installed font families and the cursor shown over every window (TScreen), and the
// event loop with its posted callbacks and timers (TApplication, SetTimer).
//
// The screen and the application keep their own state and rules (the monitor list,
// the cursor they show, the loop's idle handling, the timer table) and ask these
// interfaces only for what the window system alone can do. The backend implements
// them and names its implementations in its one binding file; nothing here names a
// backend type.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "System.h"
#include "System.Types.h"
#include "System.UITypes.h"

namespace vcl {

// One display as the desktop reports it, in desktop coordinates.
struct TDisplayInfo {
    TRect Bounds;
    TRect Workarea;
    double DevicePixelRatio = 1.0;
    bool Primary = false;
};

class TScreenBackend {
public:
    virtual ~TScreenBackend() = default;

    // The displays in the desktop's order (starting the window system if need be);
    // empty when the desktop reports none.
    virtual std::vector<TDisplayInfo> Displays() = 0;
    // The installed font families, the platform's bundled faces among them.
    virtual std::vector<String> FontFamilies() = 0;

    // Whether the window system runs yet: a cursor can only be shown once it does.
    virtual bool Running() const = 0;
    // Shows Cursor over every window until EndCursorOverride (Change replaces the one
    // shown). Ending when no override is shown does nothing.
    virtual void BeginCursorOverride(TCursor Cursor) = 0;
    virtual void ChangeCursorOverride(TCursor Cursor) = 0;
    virtual void EndCursorOverride() = 0;
};

class TMessageLoop {
public:
    virtual ~TMessageLoop() = default;

    // Starts the window system's side of the application (once; later calls do
    // nothing): windows closing do not end the loop, and the headless platform's
    // notes on window calls it cannot honour are kept quiet.
    virtual void Start() = 0;
    // Runs Callback once on a coming turn of the loop. What it raises is raised again
    // by the loop call that ran it, as for every event the loop handles.
    virtual void Post(std::function<void()> Callback) = 0;

    // Handles the events now waiting, without blocking.
    virtual void ProcessMessages() = 0;
    // Handles the events now waiting; calls Idle (inside the same turn) when there
    // were none.
    virtual void HandleMessage(const std::function<void()>& Idle) = 0;
    // Blocks until events arrive and handles them.
    virtual void WaitMessage() = 0;
    // Handles what is still queued at the program's end (deferred deletions and
    // posted events) before the last components go.
    virtual void Finish() = 0;

    // A repeating timer running Fire every Interval milliseconds from the loop (what
    // it raises is handled as for Post); the answer identifies it to StopTimer.
    // Stopping a timer inside its own Fire is allowed.
    virtual uintptr_t StartTimer(unsigned Interval, std::function<void()> Fire) = 0;
    virtual void StopTimer(uintptr_t Timer) = 0;

    // The program file as the window system knows it (when the system cannot tell).
    virtual String ProgramFile() const = 0;
};

// The backend's implementations, made on first use and kept for the program's life.
TScreenBackend& ScreenBackend();
TMessageLoop& MessageLoop();

} // namespace vcl
