// The application: start-up, the message loop and its idle time, help, modal loops,
// exceptions, the unit's globals and the program's end.
#include "Vcl.Forms.h"
#include "Vcl.Forms.WindowSystem.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "System.HelpIntfs.h"

namespace vcl {

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    if (FHandle) DeallocateHWnd(FHandle);
}

// ---- start-up and the loop -------------------------------------------------------------------

void TApplication::Initialize() {
    RegisterPlatformClasses();
    EnsureWindowSystem();
    // The two calls above run on every Initialize; the rest runs once. The flag is set before
    // Loop.Start, so a call made from inside it returns here.
    if (FInitialized) return;
    FInitialized = true;
    TMessageLoop& Loop = MessageLoop();
    Loop.Start();
    // The provider may be asked after DoneApplication has set Screen to nullptr, so it checks
    // again on each call and falls back to 96.
    if (Screen) SetScreenPixelsPerInchProvider([] { return Screen ? Screen->PixelsPerInch() : 96; });
    SetPostedMessageWakeup([] { MessageLoop().Post([] { DispatchPostedMessages(); }); });
    // Messages posted before the loop existed are delivered on its first turn.
    if (PostedMessageCount() > 0) Loop.Post([] { DispatchPostedMessages(); });
    // A title set earlier wins. Otherwise /opt/app/demo.bin gives demo.
    if (FTitle.empty()) FTitle = std::filesystem::path(ExeName()).stem().string();
}

String TApplication::ExeName() const {
    std::error_code Error;
    // The link names the running binary on Linux; the error_code overload makes a failure, as
    // without /proc, fall through to the loop's answer instead of throwing.
    const auto Path = std::filesystem::read_symlink("/proc/self/exe", Error);
    if (!Error) return Path.string();
    return MessageLoop().ProgramFile();
}

HWND TApplication::Handle() {
    // Created on first request. HelpCommand passes FHandle as it stands, so it is null there until
    // something has called Handle.
    if (!FHandle) FHandle = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
    return FHandle;
}

void TApplication::WndProc(TMessage& Message) {
    if (Message.Msg == WM_QUERYENDSESSION) Message.Result = 1;
}

void TApplication::ProcessMessages() {
    if (!FInitialized) Initialize();
    MessageLoop().ProcessMessages();
}

void TApplication::Idle() {
    bool Done = true;
    if (FOnIdle) FOnIdle(this, Done);
    // Done starts true, so the loop sleeps until the next message unless the OnIdle handler sets
    // it to false to keep the loop turning.
    if (Done) MessageLoop().WaitMessage();
}

void TApplication::HandleMessage() {
    if (!FInitialized) Initialize();
    MessageLoop().HandleMessage([this] { Idle(); });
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
        // Without a main form the loop makes one turn and ends. Notification clears FMainForm when
        // that form is removed, so freeing it ends Run too.
        if (!FMainForm) break;
    }
}

// Nothing is interrupted here: Run tests the flag only after the current HandleMessage returns.
void TApplication::Terminate() { FTerminated = true; }

// ---- help ----------------------------------------------------------------------------------------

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

// ---- modal loops, forms and exceptions ----------------------------------------------------------------

void TApplication::ModalStarted() {
    ++FModalLevel;
    ++FModalCount;
    // FModalLevel is the present depth, FModalCount a running total. With one dialog opened from
    // another the level goes 1, 2, 1, 0, so begin and end each fire once, for the outermost.
    if (FModalLevel == 1 && FOnModalBegin) FOnModalBegin(this);
}

void TApplication::ModalFinished() {
    if (FModalLevel > 0) --FModalLevel;
    if (FModalLevel == 0 && FOnModalEnd) FOnModalEnd(this);
}

int TApplication::AddModalLoopObserver(TModalLoopObserver Observer) {
    FModalLoopObservers.emplace_back(FNextModalLoopObserver, std::move(Observer));
    return FNextModalLoopObserver++;
}

void TApplication::RemoveModalLoopObserver(int Id) {
    std::erase_if(FModalLoopObservers, [Id](const auto& Entry) { return Entry.first == Id; });
}

// A copy of the list is told, so observers may come and go while they are told.
void TApplication::NotifyModalLoop(TCustomForm* Form, bool Started) {
    // An observer removed during the round is still called in it.
    const auto Observers = FModalLoopObservers;
    for (const auto& Entry : Observers) Entry.second(Form, Started);
}

void TApplication::SetTitle(const String& Value) { FTitle = Value; }

HWND TApplication::ActiveFormHandle() const {
    // HandleAllocated is tested first so that asking for an owner window does not create one.
    if (Screen && Screen->FocusedForm() && Screen->FocusedForm()->HandleAllocated())
        return Screen->FocusedForm()->Handle();
    if (FMainForm && FMainForm->HandleAllocated()) return FMainForm->Handle();
    return nullptr;
}

HWND TApplication::MainFormHandle() const {
    return FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
}

bool TApplication::Active() const { return Screen && Screen->FocusedForm() != nullptr; }

void TApplication::HandleException(TObject* Sender) {
    // Works only while an exception is being handled: it is rethrown below to sort it by type.
    // EAbort ends silently and has to be caught before Exception, its base.
    if (!std::current_exception()) return;
    try {
        throw;
    } catch (EAbort&) {
    } catch (Exception& E) {
        if (FOnException) FOnException(Sender, &E);
        else ShowException(&E);
    } catch (std::exception& E) {
        // Other exceptions are wrapped so that OnException gets an Exception in every case. The
        // wrapper lives on the stack, so a handler must not keep the pointer.
        Exception Wrapped(E.what());
        if (FOnException) FOnException(Sender, &Wrapped);
        else ShowException(&Wrapped);
    } catch (...) {
        Exception Wrapped("Unknown exception");
        if (FOnException) FOnException(Sender, &Wrapped);
        else ShowException(&Wrapped);
    }
}

void TApplication::ShowException(Exception* E) {
    if (!E) return;
    String Message = E->Message();
    if (!Message.empty() && Message.back() != '.') Message += '.';
    MessageBox(Message, FTitle.empty() ? ExeName() : FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
    return vcl::MessageBox(ActiveFormHandle(), Text, Caption, static_cast<UINT>(Flags));
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

// ---- timers ----------------------------------------------------------------------------------------

namespace {

struct TimerKey {
    HWND Wnd;
    uintptr_t Id;
    // Ordering by window and then id keeps equal ids in different windows apart, as every TTimer
    // uses id 1.
    bool operator<(const TimerKey& O) const { return Wnd != O.Wnd ? Wnd < O.Wnd : Id < O.Id; }
};

// Each window's (or the thread's) timers by id, with the loop's timer running each.
std::map<TimerKey, uintptr_t>& Timers() {
    static std::map<TimerKey, uintptr_t> Map;
    return Map;
}

uintptr_t GNextTimerId = 1;

void DropTimer(std::map<TimerKey, uintptr_t>::iterator It) {
    // The loop's id is copied out first, since erasing makes It invalid.
    const uintptr_t Timer = It->second;
    Timers().erase(It);
    MessageLoop().StopTimer(Timer);
}

// A window's timer outlives the window by at most one tick: it stops on the first
// tick after the window went.
void TimerFired(TimerKey Key, TIMERPROC Proc) {
    if (Key.Wnd && !IsWindow(Key.Wnd)) {
        auto It = Timers().find(Key);
        if (It != Timers().end()) DropTimer(It);
        return;
    }
    // Without a callback the message is sent straight to the window, which is how a tick reaches
    // TTimer::WndProc.
    if (Proc) Proc(Key.Wnd, WM_TIMER, Key.Id, GetTickCount());
    else SendMessage(Key.Wnd, WM_TIMER, Key.Id, 0);
}

} // namespace

uintptr_t SetTimer(HWND Wnd, uintptr_t IDEvent, UINT Elapse, TIMERPROC TimerFunc) {
    if (Wnd && !IsWindow(Wnd)) return 0;
    EnsureWindowSystem();
    // Only a timer without a window gets a generated id; the counter starts at 1 because 0 asks
    // for one.
    if (!Wnd && IDEvent == 0) IDEvent = GNextTimerId++;
    const TimerKey Key{Wnd, IDEvent};
    // Setting a timer again restarts it with the new interval and callback.
    if (auto It = Timers().find(Key); It != Timers().end()) DropTimer(It);
    // The platform raises a zero interval to its minimum of 10 ms.
    Timers()[Key] = MessageLoop().StartTimer(std::max<UINT>(Elapse, 10), [Key, TimerFunc] { TimerFired(Key, TimerFunc); });
    // 0 means failure to the caller, so a window's timer with id 0 is reported as 1, though its
    // entry stays under 0 and KillTimer finds it there.
    return IDEvent == 0 ? 1 : IDEvent;
}

BOOL KillTimer(HWND Wnd, uintptr_t IDEvent) {
    auto It = Timers().find(TimerKey{Wnd, IDEvent});
    if (It == Timers().end()) return FALSE;
    DropTimer(It);
    return TRUE;
}

// ---- the unit's globals and the program's end ------------------------------------------------------------

TApplication* Application = nullptr;
TScreen* Screen = nullptr;
bool ReportMemoryLeaksOnShutdown = false;

namespace {

// Built during static initialisation, so static initialisers in other files cannot count on
// Application or Screen yet.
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
        // Owned components go first, while the screen and the loop still exist, since their
        // destructors may need them, as TTimer's does to stop its timer. Timers left over are
        // dropped before the loop finishes, and the application goes last.
        Application->DestroyComponents();
        Application->SetMainForm(nullptr);
    }
    while (!Timers().empty()) DropTimer(Timers().begin());
    MessageLoop().Finish();
    // With the wakeup gone, a message posted from here on no longer reaches for the finished loop.
    SetPostedMessageWakeup(nullptr);
    SetHelpSystem(nullptr);
    if (Screen && Screen->Cursor() != crDefault) Screen->SetCursor(crDefault);
    delete Screen;
    Screen = nullptr;
    delete Application;
    Application = nullptr;
}

// ---- shutdown report ------------------------------------------------------------------------

int ReportLiveComponents() {
    // The application and the screen are the unit's own and always alive.
    const size_t Own = (Application ? 1 : 0) + (Screen ? 1 : 0);
    const size_t Live = LiveComponentCount();
    // Both counts are unsigned, so the comparison guards the subtraction: 5 live with 2 own gives
    // 3, while 1 live with 2 own gives 0.
    const int Leaked = Live > Own ? static_cast<int>(Live - Own) : 0;
    if (Leaked > 0) {
        const String Text = "Unexpected memory leak: " + std::to_string(Leaked) +
                            " component(s) still alive at shutdown";
        OutputDebugString(Text);
    }
    return Leaked;
}

} // namespace vcl
