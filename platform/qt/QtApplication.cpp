// The message loop over Qt's event loop: start-up, posted callbacks, timers, the
// exceptions deferred across Qt's frames and the window calls that need the desktop.
#include "QtPeers.h"
#include "QtWindowSystem.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <exception>
#include <map>

#include "QtGraphics.h"
#include "Vcl.Forms.h"

namespace vcl {

// ---- deferred exceptions --------------------------------------------------------------------

namespace {
// Holds at most one exception; while it is set, DeferException passes later ones to Application
// instead of queueing them.
std::exception_ptr GDeferred;
TObject* GDeferredSender = nullptr;
}

namespace qt {

// Must run inside a catch handler, because it reads std::current_exception. An active QtCallScope
// gets the first chance to take the exception; otherwise the first one is stored, and a second
// arriving before the first is raised goes straight to HandleException.
void DeferException(TObject* Sender) {
    if (QtCallScope::Hold(Sender)) return;
    if (!GDeferred) {
        GDeferred = std::current_exception();
        GDeferredSender = Sender;
        return;
    }
    if (Application) Application->HandleException(Sender);
}

bool HasDeferredException() { return static_cast<bool>(GDeferred); }

namespace {
// Counts nested ProcessMessages and HandleMessage calls, so a handler that pumps messages itself
// runs at depth 2 or more.
int GLoopDepth = 0;
}

bool InsideLoop() { return GLoopDepth > 0; }

void RaiseDeferredException() {
    if (!GDeferred) return;
    // The slot is emptied before the rethrow, so the same exception is not raised twice and the
    // slot is free for one thrown during handling.
    std::exception_ptr E = GDeferred;
    GDeferred = nullptr;
    GDeferredSender = nullptr;
    std::rethrow_exception(E);
}

} // namespace qt

// ---- the message loop ------------------------------------------------------------------------------

namespace qt {

namespace {

// A plain processEvents call can leave deleteLater requests pending, so they are delivered here
// explicitly, for every receiver.
void DeleteDeferredObjects() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The loop's own timers, by the number StartTimer answered.
std::map<uintptr_t, QTimer*>& LoopTimers() {
    static std::map<uintptr_t, QTimer*> Map;
    return Map;
}
// Numbering starts at 1, which leaves 0 free to mean no timer.
uintptr_t GNextLoopTimer = 1;

} // namespace

void QtMessageLoop::Start() {
    EnsureGuiApplication();
    if (FStarted) return;
    FStarted = true;
    QApplication::setQuitOnLastWindowClosed(false);
    // The headless platform reports every window call it cannot honour (raise, size
    // hints, grabs); those are no faults of the program.
    static QtMessageHandler Previous = qInstallMessageHandler(
        [](QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
            // Only warnings with this prefix are dropped. Previous is static because the lambda
            // must convert to a plain function pointer and so cannot capture it.
            if (Type == QtWarningMsg && Message.startsWith(QLatin1String("This plugin does not support"))) return;
            if (Previous) Previous(Type, Context, Message);
        });
}

void QtMessageLoop::Post(std::function<void()> Callback) {
    // The queued connection makes the callback run on a later pass of the event loop, even when
    // Post is called from the UI thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [Callback = std::move(Callback)] { FromQt(nullptr, Callback); },
        Qt::QueuedConnection);
}

void QtMessageLoop::ProcessMessages() {
    RaiseDeferredException();
    ++GLoopDepth;
    {
        QtCallScope Scope;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // A nested call may be running inside a handler of an object awaiting deletion, so only
        // the outermost level deletes.
        if (GLoopDepth == 1) DeleteDeferredObjects();
        // The depth drops before RaiseHeld, which may throw and would otherwise leave the count
        // one too high.
        --GLoopDepth;
        Scope.RaiseHeld();
    }
    RaiseDeferredException();
}

void QtMessageLoop::HandleMessage(const std::function<void()>& Idle) {
    RaiseDeferredException();
    ++GLoopDepth;
    try {
        QtCallScope Scope;
        // The dispatcher is called directly because its processEvents tells whether anything was
        // handled; Idle runs only when nothing was.
        if (!QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents)) Idle();
        Scope.RaiseHeld();
    } catch (...) {
        --GLoopDepth;
        throw;
    }
    --GLoopDepth;
    RaiseDeferredException();
}

// Blocks until an event arrives. It raises nothing itself, so an exception deferred meanwhile
// stays stored until RaiseDeferredException next runs.
void QtMessageLoop::WaitMessage() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    DeleteDeferredObjects();
}

// Each StopTimer call erases its map entry, which ends the loop. Deletions are flushed again after
// processEvents because the events handled there may request more.
void QtMessageLoop::Finish() {
    while (!LoopTimers().empty()) StopTimer(LoopTimers().begin()->first);
    if (!QCoreApplication::instance()) return;
    DeleteDeferredObjects();
    QCoreApplication::processEvents();
    DeleteDeferredObjects();
}

uintptr_t QtMessageLoop::StartTimer(unsigned Interval, std::function<void()> Fire) {
    auto* Timer = new QTimer;
    const uintptr_t Id = GNextLoopTimer++;
    LoopTimers()[Id] = Timer;
    Timer->setInterval(static_cast<int>(Interval));
    QObject::connect(Timer, &QTimer::timeout, [Fire = std::move(Fire)] { FromQt(nullptr, Fire); });
    Timer->start();
    return Id;
}

// The timer may be the one whose tick runs now: it goes once the tick is over.
void QtMessageLoop::StopTimer(uintptr_t Timer) {
    auto It = LoopTimers().find(Timer);
    if (It == LoopTimers().end()) return;
    QTimer* Object = It->second;
    // Erasing first makes a second StopTimer with the same number a harmless no-op.
    LoopTimers().erase(It);
    Object->stop();
    Object->deleteLater();
}

String QtMessageLoop::ProgramFile() const {
    return QCoreApplication::instance() ? FromQString(QCoreApplication::applicationFilePath()) : String();
}

} // namespace qt

// ---- window calls that need the desktop -----------------------------------------------------------

namespace {
// Answers nullptr both for a handle with no control and for a control with no peer, so callers
// treat the two alike.
QWidget* WidgetOfHandle(HWND Wnd) {
    TWinControl* Control = FindControl(Wnd);
    return Control && qt::PeerOf(Control) ? qt::PeerOf(Control)->Widget() : nullptr;
}
HWND GLockedWindow = nullptr;
}

BOOL EnableWindow(HWND Wnd, BOOL Enable) {
    QWidget* W = WidgetOfHandle(Wnd);
    if (!W) return FALSE;
    // Read before the change, since the answer describes the earlier state: enabling a disabled
    // window gives TRUE, enabling it again gives FALSE.
    const bool WasDisabled = !W->isEnabled();
    W->setEnabled(Enable != FALSE);
    return WasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND Wnd) {
    QWidget* W = WidgetOfHandle(Wnd);
    return W && W->isEnabled() ? TRUE : FALSE;
}

HWND SetActiveWindow(HWND Wnd) {
    // Taken before activation, which could otherwise make Wnd itself the answer.
    HWND Previous = GetActiveWindow();
    if (QWidget* W = WidgetOfHandle(Wnd)) {
        W->raise();
        W->activateWindow();
    }
    return Previous;
}

BOOL SetCursorPos(int X, int Y) {
    QCursor::setPos(X, Y);
    return TRUE;
}

BOOL MessageBeep(UINT) {
    QApplication::beep();
    return TRUE;
}

BOOL LockWindowUpdate(HWND Wnd) {
    // One lock at a time: a second lock is refused, even for the same window, until a call with a
    // null handle releases the first.
    if (Wnd && GLockedWindow) return FALSE;
    if (!Wnd) {
        if (QWidget* W = WidgetOfHandle(GLockedWindow)) {
            W->setUpdatesEnabled(true);
            // Schedules a repaint to show what changed while updates were off.
            W->update();
        }
        GLockedWindow = nullptr;
        return TRUE;
    }
    QWidget* W = WidgetOfHandle(Wnd);
    if (!W) return FALSE;
    W->setUpdatesEnabled(false);
    GLockedWindow = Wnd;
    return TRUE;
}

} // namespace vcl
