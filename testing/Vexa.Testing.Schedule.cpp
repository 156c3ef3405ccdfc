// The schedules and the watch over modal loops: answers run inside the loop of the
// dialog they are for, in the order they were made; a dialog left open too long is
// closed with Cancel and reported, and so is a schedule no dialog came for.
#include <algorithm>
#include <deque>
#include <iostream>

#include "Vcl.Menus.h"
#include "Vexa.Testing.Internal.h"

namespace vexa::testing {

using namespace vcl;
using detail::LoopListener;

namespace {

enum class Kind { Dialog, Modal, Popup };

struct Schedule {
    Kind What = Kind::Modal;
    DialogAnswer Answer;
    ModalAction Action;
    std::function<void()> MenuAction;
    int TimeoutMs = 0;
    int Threshold = 0;           // answers only a loop started after this many loops
    bool Waiting = false;        // it is the first one waiting, since Since
    DWORD Since = 0;
    String Where;
};

// One running modal loop, outermost first.
struct Loop {
    TCustomForm* Form = nullptr;
    int Serial = 0;              // the loop's number among all loops started
    bool Answered = false;
    bool Closing = false;        // closed with Cancel by the kit
    int BudgetMs = 0;            // time in front allowed once answered
    int InFrontMs = 0;
    String AnsweredBy;
};

struct Kit {
    std::deque<Schedule> Queue;
    std::vector<Loop> Loops;
    std::vector<LoopListener*> Listeners;
    std::vector<Problem> Problems;
    Reporter Report;
    TApplication* Watched = nullptr;
    HWND Window = nullptr;
    DWORD LastTick = 0;
    int TickDepth = 0;
    int ActionDepth = 0;
    int TimeLimitMs = 5000;
};

Kit& K() {
    static Kit S;
    return S;
}

String Basename(const char* Path) {
    const String P = Path;
    const size_t Slash = P.find_last_of('/');
    return Slash == String::npos ? P : P.substr(Slash + 1);
}

String PlaceOf(const std::source_location& Where) {
    return Basename(Where.file_name()) + ":" + std::to_string(Where.line());
}

const char* KindName(Kind What) {
    switch (What) {
    case Kind::Dialog: return "WhenDialog";
    case Kind::Modal: return "WhenModal";
    case Kind::Popup: return "WhenPopup";
    }
    return "";
}

void Report(ProblemKind What, const String& Message, const String& Where) {
    Problem P{What, Message, Where};
    Kit& S = K();
    S.Problems.push_back(P);
    if (S.Report) S.Report(P);
    else std::cerr << "vexa::testing: " << P.Message << std::endl;
}

void Tick();

// Posted when a loop starts, so that its answer runs as soon as the loop takes its
// first message rather than at the next tick.
constexpr UINT WM_LOOK_NOW = WM_USER + 1;

void EnsureTicking() {
    Kit& S = K();
    if (S.Window) return;
    S.Window = AllocateHWnd([](TMessage& Message) {
        if (Message.Msg == WM_TIMER || Message.Msg == WM_LOOK_NOW) Tick();
    });
    S.LastTick = GetTickCount();
    SetTimer(S.Window, 1, 10, nullptr);
}

// The kit's window is never freed while one of its ticks runs.
void StopTickingWhenIdle() {
    Kit& S = K();
    if (!S.Queue.empty() || !S.Loops.empty() || !S.Window || S.TickDepth > 0) return;
    KillTimer(S.Window, 1);
    DeallocateHWnd(S.Window);
    S.Window = nullptr;
}

// A timer does not fire again while its own tick runs, but an action may start a modal
// loop that needs watching too: every action the kit runs has a timer of its own.
class KeepTicking {
public:
    KeepTicking() : FId(100 + ++K().ActionDepth) { SetTimer(K().Window, FId, 10, nullptr); }
    ~KeepTicking() {
        KillTimer(K().Window, FId);
        --K().ActionDepth;
    }
    KeepTicking(const KeepTicking&) = delete;
    KeepTicking& operator=(const KeepTicking&) = delete;

private:
    uintptr_t FId;
};

Loop* FindLoop(int Serial) {
    for (Loop& L : K().Loops)
        if (L.Serial == Serial) return &L;
    return nullptr;
}

// The innermost loop, once its form shows.
Loop* FrontLoop() {
    Kit& S = K();
    if (S.Loops.empty()) return nullptr;
    Loop& L = S.Loops.back();
    if (L.Form != Application->ModalForm() || !L.Form->Visible()) return nullptr;
    return &L;
}

void TellLooked(TCustomForm* Form) {
    const auto Listeners = K().Listeners;
    for (LoopListener* L : Listeners) L->Looked(Form);
}

void ObserveLoop(TCustomForm* Form, bool Started) {
    Kit& S = K();
    const auto Listeners = S.Listeners;
    if (Started) {
        S.Loops.push_back({Form, Application->ModalCount()});
        for (LoopListener* L : Listeners) L->Opened(Form);
        EnsureTicking();
        PostMessage(S.Window, WM_LOOK_NOW, 0, 0);
        return;
    }
    for (LoopListener* L : Listeners) L->Closed(Form);
    for (auto It = S.Loops.rbegin(); It != S.Loops.rend(); ++It)
        if (It->Form == Form) {
            S.Loops.erase(std::next(It).base());
            break;
        }
    StopTickingWhenIdle();
}

// The way a user gives up on a dialog: the window's close request, which a dialog
// reports as Cancel; a form that refuses it is ended with mrCancel all the same.
void CloseWithCancel(Loop& L) {
    const int Serial = L.Serial;
    TCustomForm* Form = L.Form;
    L.Closing = true;
    KeepTicking Ticking;
    Form->Perform(WM_CLOSE, 0, 0);
    if (FindLoop(Serial) && Form->ModalResult() == mrNone) Form->SetModalResult(mrCancel);
}

bool Suits(const Schedule& Head, const Loop* Front) {
    if (!Front || Front->Answered || Front->Closing || Front->Serial <= Head.Threshold) return false;
    return Head.What == Kind::Modal || detail::AsDialog(Front->Form);
}

bool WaitedTooLong(Schedule& Head) {
    if (!Head.Waiting) {
        Head.Waiting = true;
        Head.Since = GetTickCount();
    }
    return static_cast<int>(GetTickCount() - Head.Since) > Head.TimeoutMs;
}

void DropHeadNeverShown(const char* What) {
    Kit& S = K();
    const Schedule Head = std::move(S.Queue.front());
    S.Queue.pop_front();
    Report(ProblemKind::NeverShown,
           "the " + String(KindName(Head.What)) + " scheduled at " + Head.Where + " found no " + What +
               " within " + std::to_string(Head.TimeoutMs) + " ms",
           Head.Where);
}

void RunMenuAction(Schedule Run) {
    KeepTicking Ticking;
    try {
        Run.MenuAction();
    } catch (std::exception& E) {
        Report(ProblemKind::AnswerFailed, "the WhenPopup scheduled at " + Run.Where + " raised: " + E.what(),
               Run.Where);
    }
}

String RunAnswer(Schedule& Run, TCustomForm* Form) {
    KeepTicking Ticking;
    try {
        if (Run.What == Kind::Dialog) {
            DialogView View(detail::AsDialog(Form));
            Run.Answer(View);
        } else {
            Run.Action(Form);
        }
    } catch (std::exception& E) {
        return E.what()[0] ? E.what() : "an exception";
    } catch (...) {
        return "an unknown exception";
    }
    return {};
}

void AnswerFront(Loop& Front) {
    Kit& S = K();
    Schedule Run = std::move(S.Queue.front());
    S.Queue.pop_front();
    const int Serial = Front.Serial;
    TCustomForm* Form = Front.Form;
    // Later schedules wait for a loop started after this one; loops the answer itself
    // starts qualify.
    for (Schedule& P : S.Queue) P.Threshold = std::max(P.Threshold, Serial);
    Front.Answered = true;
    Front.BudgetMs = Run.TimeoutMs;
    Front.InFrontMs = 0;
    Front.AnsweredBy = Run.Where;
    const String Failure = RunAnswer(Run, Form);
    Loop* After = FindLoop(Serial);
    if (Failure.empty()) {
        if (After) TellLooked(Form);
        return;
    }
    String Message = "the " + String(KindName(Run.What)) + " scheduled at " + Run.Where + " raised: " + Failure;
    if (After) Message += "; its dialog was closed with Cancel:\n" + detail::DescribeForm(Form);
    Report(ProblemKind::AnswerFailed, Message, Run.Where);
    if (After) CloseWithCancel(*After);
}

void RunHead() {
    Kit& S = K();
    if (S.Queue.empty()) return;
    Schedule& Head = S.Queue.front();
    if (Head.What == Kind::Popup) {
        if (TPopupMenu::ActiveMenu()) {
            Schedule Run = std::move(Head);
            S.Queue.pop_front();
            RunMenuAction(std::move(Run));
        } else if (WaitedTooLong(Head)) {
            DropHeadNeverShown("pop-up menu");
        }
        return;
    }
    Loop* Front = FrontLoop();
    if (Suits(Head, Front)) return AnswerFront(*Front);
    if (WaitedTooLong(Head)) DropHeadNeverShown(Head.What == Kind::Dialog ? "dialog" : "modal form");
}

void CheckFront() {
    Loop* Front = FrontLoop();
    if (!Front || Front->Closing) return;
    const int Limit = Front->Answered ? Front->BudgetMs : K().TimeLimitMs;
    if (Front->InFrontMs <= Limit) return;
    const String Shown = detail::DescribeForm(Front->Form);
    if (Front->Answered)
        Report(ProblemKind::StillOpen,
               "a dialog was still open " + std::to_string(Limit) + " ms after the answer scheduled at " +
                   Front->AnsweredBy + " ran; closed with Cancel:\n" + Shown,
               Front->AnsweredBy);
    else
        Report(ProblemKind::Unanswered,
               "a dialog that no schedule answered was open for " + std::to_string(Limit) +
                   " ms; closed with Cancel:\n" + Shown,
               {});
    CloseWithCancel(*Front);
}

void Tick() {
    Kit& S = K();
    ++S.TickDepth;
    const DWORD Now = GetTickCount();
    const int Elapsed = static_cast<int>(Now - S.LastTick);
    S.LastTick = Now;
    if (Loop* Front = FrontLoop()) {
        Front->InFrontMs += Elapsed;
        TellLooked(Front->Form);
    }
    RunHead();
    CheckFront();
    --S.TickDepth;
    StopTickingWhenIdle();
}

void Add(Schedule P, const std::source_location& Where) {
    WatchDialogs();
    P.TimeoutMs = P.TimeoutMs > 0 ? P.TimeoutMs : K().TimeLimitMs;
    P.Threshold = Application->ModalCount();
    P.Where = PlaceOf(Where);
    K().Queue.push_back(std::move(P));
    EnsureTicking();
}

} // namespace

int TimeLimit() { return K().TimeLimitMs; }
void SetTimeLimit(int Milliseconds) { K().TimeLimitMs = std::max(1, Milliseconds); }

void WatchDialogs() {
    Kit& S = K();
    if (S.Watched == Application) return;
    S.Watched = Application;
    Application->AddModalLoopObserver(ObserveLoop);
}

void WhenDialog(DialogAnswer Answer, int TimeoutMs, std::source_location Where) {
    Add({.What = Kind::Dialog, .Answer = std::move(Answer), .TimeoutMs = TimeoutMs}, Where);
}

void WhenModal(ModalAction Action, int TimeoutMs, std::source_location Where) {
    Add({.What = Kind::Modal, .Action = std::move(Action), .TimeoutMs = TimeoutMs}, Where);
}

void WhenPopup(std::function<void()> Action, int TimeoutMs, std::source_location Where) {
    Add({.What = Kind::Popup, .MenuAction = std::move(Action), .TimeoutMs = TimeoutMs}, Where);
}

int PendingSchedules() { return static_cast<int>(K().Queue.size()); }

void DropSchedules() {
    K().Queue.clear();
    StopTickingWhenIdle();
}

int EndTest() {
    Kit& S = K();
    std::deque<Schedule> Left;
    Left.swap(S.Queue);
    for (const Schedule& P : Left)
        Report(ProblemKind::LeftOver,
               "the " + String(KindName(P.What)) + " scheduled at " + P.Where +
                   " was still waiting at the end of the test",
               P.Where);
    StopTickingWhenIdle();
    return static_cast<int>(Left.size());
}

void SetReporter(Reporter R) { K().Report = std::move(R); }

std::vector<Problem> TakeProblems() {
    std::vector<Problem> Result;
    Result.swap(K().Problems);
    return Result;
}

namespace detail {

void AddLoopListener(LoopListener* Listener) {
    WatchDialogs();
    K().Listeners.push_back(Listener);
}

void RemoveLoopListener(LoopListener* Listener) { std::erase(K().Listeners, Listener); }

} // namespace detail

} // namespace vexa::testing
