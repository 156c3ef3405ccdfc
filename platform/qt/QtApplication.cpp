// The application over Qt's event loop: start-up, the message loop, posted
// messages, timers, deferred exceptions and the window calls that need the desktop.
#include "QtPeers.h"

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
#include <filesystem>
#include <map>

#include "QtGraphics.h"
#include "System.HelpIntfs.h"
#include "Vcl.Forms.h"

namespace vcl {

// ---- deferred exceptions --------------------------------------------------------------------

namespace {
std::exception_ptr GDeferred;
TObject* GDeferredSender = nullptr;
}

namespace qt {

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
int GLoopDepth = 0;
}

bool InsideLoop() { return GLoopDepth > 0; }

void RaiseDeferredException() {
    if (!GDeferred) return;
    std::exception_ptr E = GDeferred;
    GDeferred = nullptr;
    GDeferredSender = nullptr;
    std::rethrow_exception(E);
}

} // namespace qt

// ---- timers ----------------------------------------------------------------------------------

namespace {

struct TimerKey {
    HWND Wnd;
    uintptr_t Id;
    bool operator<(const TimerKey& O) const { return Wnd != O.Wnd ? Wnd < O.Wnd : Id < O.Id; }
};

std::map<TimerKey, QTimer*>& Timers() {
    static std::map<TimerKey, QTimer*> Map;
    return Map;
}

uintptr_t GNextTimerId = 1;

void DropTimer(std::map<TimerKey, QTimer*>::iterator It) {
    QTimer* Timer = It->second;
    Timers().erase(It);
    Timer->stop();
    Timer->deleteLater();
}

void TimerFired(TimerKey Key, TIMERPROC Proc) {
    if (Key.Wnd && !IsWindow(Key.Wnd)) {
        auto It = Timers().find(Key);
        if (It != Timers().end()) DropTimer(It);
        return;
    }
    try {
        if (Proc) Proc(Key.Wnd, WM_TIMER, Key.Id, GetTickCount());
        else SendMessage(Key.Wnd, WM_TIMER, Key.Id, 0);
    } catch (...) {
        qt::DeferException(nullptr);
    }
}

} // namespace

uintptr_t SetTimer(HWND Wnd, uintptr_t IDEvent, UINT Elapse, TIMERPROC TimerFunc) {
    if (Wnd && !IsWindow(Wnd)) return 0;
    qt::EnsureGuiApplication();
    if (!Wnd && IDEvent == 0) IDEvent = GNextTimerId++;
    if (Wnd && IDEvent == 0) IDEvent = 0;
    const TimerKey Key{Wnd, IDEvent};
    auto It = Timers().find(Key);
    QTimer* Timer = nullptr;
    if (It != Timers().end()) {
        Timer = It->second;
        QObject::disconnect(Timer, nullptr, nullptr, nullptr);
    } else {
        Timer = new QTimer;
        Timers()[Key] = Timer;
    }
    // The platform raises a zero interval to its minimum of 10 ms.
    Timer->setInterval(static_cast<int>(std::max<UINT>(Elapse, 10)));
    QObject::connect(Timer, &QTimer::timeout, [Key, TimerFunc] { TimerFired(Key, TimerFunc); });
    Timer->start();
    return IDEvent == 0 ? 1 : IDEvent;
}

BOOL KillTimer(HWND Wnd, uintptr_t IDEvent) {
    auto It = Timers().find(TimerKey{Wnd, IDEvent});
    if (It == Timers().end()) return FALSE;
    DropTimer(It);
    return TRUE;
}

// ---- window calls that need the desktop -----------------------------------------------------------

namespace {
QWidget* WidgetOfHandle(HWND Wnd) {
    TWinControl* Control = FindControl(Wnd);
    return Control && qt::PeerOf(Control) ? qt::PeerOf(Control)->Widget() : nullptr;
}
HWND GLockedWindow = nullptr;
}

BOOL EnableWindow(HWND Wnd, BOOL Enable) {
    QWidget* W = WidgetOfHandle(Wnd);
    if (!W) return FALSE;
    const bool WasDisabled = !W->isEnabled();
    W->setEnabled(Enable != FALSE);
    return WasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND Wnd) {
    QWidget* W = WidgetOfHandle(Wnd);
    return W && W->isEnabled() ? TRUE : FALSE;
}

HWND SetActiveWindow(HWND Wnd) {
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
    if (Wnd && GLockedWindow) return FALSE;
    if (!Wnd) {
        if (QWidget* W = WidgetOfHandle(GLockedWindow)) {
            W->setUpdatesEnabled(true);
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

// ---- the application ----------------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    if (FHandle) DeallocateHWnd(FHandle);
}

void TApplication::Initialize() {
    RegisterPlatformClasses();
    qt::EnsureGuiApplication();
    if (FInitialized) return;
    FInitialized = true;
    QApplication::setQuitOnLastWindowClosed(false);
    // The headless platform reports every window call it cannot honour (raise, size
    // hints, grabs); those are no faults of the program.
    static QtMessageHandler Previous = qInstallMessageHandler(
        [](QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
            if (Type == QtWarningMsg && Message.startsWith(QLatin1String("This plugin does not support"))) return;
            if (Previous) Previous(Type, Context, Message);
        });
    if (Screen) SetScreenPixelsPerInchProvider([] { return Screen ? Screen->PixelsPerInch() : 96; });
    SetPostedMessageWakeup([] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                try {
                    DispatchPostedMessages();
                } catch (...) {
                    qt::DeferException(nullptr);
                }
            },
            Qt::QueuedConnection);
    });
    // Messages posted before the loop existed are delivered on its first turn.
    if (PostedMessageCount() > 0)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { qt::FromQt(nullptr, [] { DispatchPostedMessages(); }); },
            Qt::QueuedConnection);
    if (FTitle.empty()) FTitle = std::filesystem::path(ExeName()).stem().string();
}

String TApplication::ExeName() const {
    std::error_code Error;
    const auto Path = std::filesystem::read_symlink("/proc/self/exe", Error);
    if (!Error) return Path.string();
    return QCoreApplication::instance() ? qt::FromQString(QCoreApplication::applicationFilePath()) : String();
}

HWND TApplication::Handle() {
    if (!FHandle) FHandle = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
    return FHandle;
}

void TApplication::WndProc(TMessage& Message) {
    if (Message.Msg == WM_QUERYENDSESSION) Message.Result = 1;
}

namespace {
void DeleteDeferredObjects() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

void TApplication::ProcessMessages() {
    if (!FInitialized) Initialize();
    qt::RaiseDeferredException();
    ++qt::GLoopDepth;
    {
        qt::QtCallScope Scope;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (qt::GLoopDepth == 1) DeleteDeferredObjects();
        --qt::GLoopDepth;
        Scope.RaiseHeld();
    }
    qt::RaiseDeferredException();
}

void TApplication::Idle() {
    bool Done = true;
    if (FOnIdle) FOnIdle(this, Done);
    if (Done) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        DeleteDeferredObjects();
    }
}

void TApplication::HandleMessage() {
    if (!FInitialized) Initialize();
    qt::RaiseDeferredException();
    ++qt::GLoopDepth;
    try {
        qt::QtCallScope Scope;
        if (!QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents)) Idle();
        Scope.RaiseHeld();
    } catch (...) {
        --qt::GLoopDepth;
        throw;
    }
    --qt::GLoopDepth;
    qt::RaiseDeferredException();
}

void TApplication::Run() {
    if (!FInitialized) Initialize();
    if (FMainForm && !FMainForm->Visible()) {
        try {
            FMainForm->Show();
        } catch (...) {
            HandleException(this);
        }
    }
    while (!FTerminated) {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
        if (!FMainForm) break;
    }
}

String TApplication::CurrentHelpFile() const { return FHelpFile; }

bool TApplication::HelpContext(int Context) {
    IHelpSystem* Help = GetHelpSystem();
    return Help && Help->ShowContextHelp(Context, CurrentHelpFile());
}

bool TApplication::HelpKeyword(const String& Keyword) {
    IHelpSystem* Help = GetHelpSystem();
    return Help && Help->ShowHelp(Keyword, CurrentHelpFile());
}

bool TApplication::HelpShowTableOfContents() {
    IHelpSystem* Help = GetHelpSystem();
    return Help && Help->ShowTableOfContents(CurrentHelpFile());
}

bool TApplication::HelpCommand(int Command, intptr_t Data) {
    IHelpSystem* Help = GetHelpSystem();
    return Help && Help->Hook(reinterpret_cast<intptr_t>(FHandle), CurrentHelpFile(), Command, Data);
}

// ---- the unit's globals ---------------------------------------------------------------------------------

TApplication* Application = nullptr;
TScreen* Screen = nullptr;
bool ReportMemoryLeaksOnShutdown = false;

namespace {

struct FormsUnit {
    FormsUnit() {
        Application = new TApplication(nullptr);
        Screen = new TScreen(nullptr);
    }
    ~FormsUnit() {
        // The application may still own live forms here; they stay reachable and
        // are not freed after the desktop's libraries have begun to shut down.
        if (ReportMemoryLeaksOnShutdown) ReportLiveComponents();
    }
};

FormsUnit GFormsUnit;
bool GDone = false;

} // namespace

void DoneApplication() {
    if (GDone) return;
    GDone = true;
    if (Application) {
        Application->DestroyComponents();
        Application->SetMainForm(nullptr);
    }
    while (!Timers().empty()) DropTimer(Timers().begin());
    if (QCoreApplication::instance()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetPostedMessageWakeup(nullptr);
    SetHelpSystem(nullptr);
    if (Screen && Screen->Cursor() != crDefault) Screen->SetCursor(crDefault);
    delete Screen;
    Screen = nullptr;
    delete Application;
    Application = nullptr;
}

} // namespace vcl
