#include "Winapi.Windows.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vcl {

namespace {

struct ModuleToken {
    int Unused = 0;
};
ModuleToken TheModule;

struct WindowEntry {
    // Shared so that a procedure keeps living while it runs, even when its handle is
    // unregistered from inside the call.
    std::shared_ptr<TWndMethod> Proc;
    void* Owner = nullptr;
};

struct PostedMessage {
    HWND Wnd;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

// The registry and queue may be touched from any thread (PostMessage is the platform's
// way to hand work to the UI thread), so both sit behind one mutex that is never held
// while a procedure runs.
struct MessageSystem {
    std::mutex Lock;
    std::unordered_map<uintptr_t, WindowEntry> Windows;
    uintptr_t NextHandle = 0x10000;
    std::deque<PostedMessage> Queue;
    std::function<void()> Wakeup;
    std::function<void(const String&)> DebugHook;
};

MessageSystem& System() {
    static MessageSystem* instance = new MessageSystem;   // lives to the very end of the process
    return *instance;
}

uintptr_t Key(HWND Wnd) { return reinterpret_cast<uintptr_t>(Wnd); }

std::shared_ptr<TWndMethod> ProcOf(HWND Wnd) {
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    auto it = sys.Windows.find(Key(Wnd));
    return it == sys.Windows.end() ? nullptr : it->second.Proc;
}

const auto ProcessStart = std::chrono::steady_clock::now();

} // namespace

HINSTANCE HInstance = reinterpret_cast<HINSTANCE>(&TheModule);

HINSTANCE MainInstance() { return HInstance; }

HWND RegisterWindowHandle(TWndMethod Proc, void* Owner) {
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    // Steps of 4 keep handles looking like the platform's aligned values.
    uintptr_t handle = sys.NextHandle;
    sys.NextHandle += 4;
    sys.Windows[handle] = WindowEntry{std::make_shared<TWndMethod>(std::move(Proc)), Owner};
    return reinterpret_cast<HWND>(handle);
}

void UnregisterWindowHandle(HWND Wnd) {
    std::shared_ptr<TWndMethod> released;   // freed outside the lock
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    auto it = sys.Windows.find(Key(Wnd));
    if (it == sys.Windows.end()) return;
    released = std::move(it->second.Proc);
    sys.Windows.erase(it);
}

void* WindowOwner(HWND Wnd) {
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    auto it = sys.Windows.find(Key(Wnd));
    return it == sys.Windows.end() ? nullptr : it->second.Owner;
}

bool SetWindowHandleProc(HWND Wnd, TWndMethod Proc) {
    std::shared_ptr<TWndMethod> replaced;
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    auto it = sys.Windows.find(Key(Wnd));
    if (it == sys.Windows.end()) return false;
    replaced = std::move(it->second.Proc);
    it->second.Proc = std::make_shared<TWndMethod>(std::move(Proc));
    return true;
}

bool IsWindow(HWND Wnd) {
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    return Wnd != nullptr && sys.Windows.count(Key(Wnd)) != 0;
}

HWND AllocateHWnd(TWndMethod Proc) { return RegisterWindowHandle(std::move(Proc), nullptr); }

void DeallocateHWnd(HWND Wnd) { UnregisterWindowHandle(Wnd); }

size_t RegisteredWindowCount() {
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    return sys.Windows.size();
}

std::vector<HWND> RegisteredWindows() {
    std::vector<uintptr_t> Keys;
    {
        MessageSystem& sys = System();
        std::lock_guard guard(sys.Lock);
        Keys.reserve(sys.Windows.size());
        for (const auto& Entry : sys.Windows) Keys.push_back(Entry.first);
    }
    std::sort(Keys.begin(), Keys.end());   // handles are numbered as they are made
    std::vector<HWND> Handles;
    Handles.reserve(Keys.size());
    for (uintptr_t K : Keys) Handles.push_back(reinterpret_cast<HWND>(K));
    return Handles;
}

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    std::shared_ptr<TWndMethod> proc = ProcOf(Wnd);
    if (!proc || !*proc) return 0;
    TMessage message{Msg, WParam, LParam, 0};
    (*proc)(message);
    return message.Result;
}

BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    std::function<void()> wakeup;
    {
        MessageSystem& sys = System();
        std::lock_guard guard(sys.Lock);
        if (Wnd == nullptr || sys.Windows.count(Key(Wnd)) == 0) return FALSE;
        const bool wasEmpty = sys.Queue.empty();
        sys.Queue.push_back({Wnd, Msg, WParam, LParam});
        if (wasEmpty) wakeup = sys.Wakeup;
    }
    if (wakeup) wakeup();
    return TRUE;
}

bool DispatchPostedMessages() {
    std::deque<PostedMessage> batch;
    {
        MessageSystem& sys = System();
        std::lock_guard guard(sys.Lock);
        batch.swap(sys.Queue);
    }
    // A handle unregistered before its turn (possibly by an earlier message of this
    // batch) no longer answers, so its messages fall away in SendMessage.
    for (const PostedMessage& m : batch) SendMessage(m.Wnd, m.Msg, m.WParam, m.LParam);
    return !batch.empty();
}

size_t PostedMessageCount() {
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    return sys.Queue.size();
}

void SetPostedMessageWakeup(std::function<void()> Wakeup) {
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    sys.Wakeup = std::move(Wakeup);
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

uint64_t GetTickCount64() {
    auto elapsed = std::chrono::steady_clock::now() - ProcessStart;
    // Start from a non-zero count, as the platform's uptime-based count does.
    return 1000 + static_cast<uint64_t>(
                      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(DWORD Milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

void OutputDebugString(const String& Text) {
    std::function<void(const String&)> hook;
    {
        MessageSystem& sys = System();
        std::lock_guard guard(sys.Lock);
        hook = sys.DebugHook;
    }
    std::fprintf(stderr, "%s\n", Text.c_str());
    if (hook) hook(Text);
}

void SetOutputDebugStringHook(std::function<void(const String&)> Hook) {
    MessageSystem& sys = System();
    std::lock_guard guard(sys.Lock);
    sys.DebugHook = std::move(Hook);
}

} // namespace vcl
