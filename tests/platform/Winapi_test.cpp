/*
 * Exercises the platform layer: window handles and their messages, parameter packing, ticks and
 * debug output, constants and the task dialog entry point. A handle stands for a registered
 * procedure; SendMessage runs it at once and returns its Result, while PostMessage queues the
 * message until DispatchPostedMessages drains it. The queue, the wake-up callback, the debug hook
 * and the task dialog function are shared by the process. Tests that install one therefore take it
 * out again, since callbacks may refer to locals of the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "System.SysUtils.h"
#include "Winapi.CommCtrl.h"
#include "Winapi.Messages.h"
#include "Winapi.Windows.h"

using namespace vcl;

namespace {

// Drains whatever earlier tests left queued so that each test starts clean.
struct QueueGuard {
    // One drain is not enough: messages posted by a handler during a drain wait for the next, so
    // this repeats until nothing is left.
    QueueGuard() { while (DispatchPostedMessages()) {} }
    // Tests declare the guard first, so it is destroyed last, when the locals used by the wake-up
    // callback are already gone. The callback is removed before draining for that reason. Handles
    // must be released in the test body, so that messages still queued for them are dropped and
    // not run.
    ~QueueGuard() {
        SetPostedMessageWakeup(nullptr);
        while (DispatchPostedMessages()) {}
    }
};

TEST(WinapiMessages, SendMessageIsSynchronousAndReturnsTheAnswer) {
    std::vector<UINT> seen;
    int owner = 0;
    HWND wnd = RegisterWindowHandle([&](TMessage& M) {
        seen.push_back(M.Msg);
        // Only this message sets an answer; WM_PAINT leaves Result untouched, so sending it
        // returns 0.
        if (M.Msg == WM_USER + 1) M.Result = static_cast<LRESULT>(M.WParam + M.LParam);
    }, &owner);
    EXPECT_TRUE(IsWindow(wnd));
    EXPECT_EQ(WindowOwner(wnd), &owner);
    EXPECT_EQ(SendMessage(wnd, WM_USER + 1, 40, 2), 42);
    EXPECT_EQ(SendMessage(wnd, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_PAINT}));
    UnregisterWindowHandle(wnd);
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(SendMessage(wnd, WM_USER + 1, 1, 1), 0);   // unknown handle: 0, nothing runs
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(WindowOwner(wnd), nullptr);
    EXPECT_FALSE(IsWindow(nullptr));
}

TEST(WinapiMessages, HandlesAreDistinctAndNeverReused) {
    HWND a = AllocateHWnd([](TMessage&) {});
    DeallocateHWnd(a);
    HWND b = AllocateHWnd([](TMessage&) {});
    // The first handle is released before the second is made, so a reused value would show here.
    // Distinct values keep a stale handle from reaching a newer window.
    EXPECT_NE(a, b);
    EXPECT_NE(b, nullptr);
    DeallocateHWnd(b);
    DeallocateHWnd(b);   // twice is harmless
}

TEST(WinapiMessages, AHandleUnregisteredInsideItsOwnMessageSurvives) {
    HWND wnd = nullptr;
    auto captured = std::make_shared<int>(7);
    int result = 0;
    // The handle is captured by reference because it gets its value only after AllocateHWnd
    // returns. The shared pointer is captured by value, so its count tells whether the procedure
    // still exists.
    wnd = AllocateHWnd([&, captured](TMessage& M) {
        DeallocateHWnd(wnd);            // frees the registry entry while running
        result = *captured;             // the procedure and its captures are still alive
        M.Result = 5;
    });
    // The answer written after the handle was released must still reach the sender.
    EXPECT_EQ(SendMessage(wnd, WM_CLOSE, 0, 0), 5);
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(captured.use_count(), 1);   // released after the call
}

TEST(WinapiMessages, PostMessageWaitsForTheLoopAndKeepsOrder) {
    QueueGuard guard;
    int wakeups = 0;
    SetPostedMessageWakeup([&] { ++wakeups; });
    std::vector<WPARAM> seen;
    HWND wnd = AllocateHWnd([&](TMessage& M) { seen.push_back(M.WParam); });
    EXPECT_EQ(PostMessage(wnd, WM_USER, 1, 0), TRUE);
    EXPECT_EQ(PostMessage(wnd, WM_USER, 2, 0), TRUE);
    EXPECT_TRUE(seen.empty());              // nothing runs before the loop drains
    EXPECT_EQ(wakeups, 1);                  // once, when the queue became non-empty
    EXPECT_EQ(PostedMessageCount(), 2u);
    EXPECT_TRUE(DispatchPostedMessages());
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2}));
    EXPECT_FALSE(DispatchPostedMessages());
    PostMessage(wnd, WM_USER, 3, 0);
    // The drain emptied the queue, so the next post is again the first one and wakes the loop a
    // second time.
    EXPECT_EQ(wakeups, 2);
    DeallocateHWnd(wnd);
}

TEST(WinapiMessages, PostedMessagesOfAGoneHandleAreDropped) {
    QueueGuard guard;
    // The handle is checked when posting, so a bad one fails at once and queues nothing.
    EXPECT_EQ(PostMessage(reinterpret_cast<HWND>(0x4), WM_USER, 0, 0), FALSE);   // unknown
    EXPECT_EQ(PostMessage(nullptr, WM_USER, 0, 0), FALSE);
    int calls = 0;
    HWND first = AllocateHWnd([&](TMessage&) { ++calls; });
    HWND second = nullptr;
    // The first message destroys the second window before its message is delivered.
    HWND killer = AllocateHWnd([&](TMessage&) { DeallocateHWnd(second); });
    // Adds 100 where the first window adds 1, so the total shows which one ran: 1 means only the
    // first, 101 both.
    second = AllocateHWnd([&](TMessage&) { calls += 100; });
    PostMessage(killer, WM_USER, 0, 0);
    PostMessage(second, WM_USER, 0, 0);
    PostMessage(first, WM_USER, 0, 0);
    DispatchPostedMessages();
    EXPECT_EQ(calls, 1);
    DeallocateHWnd(first);
    DeallocateHWnd(killer);
}

TEST(WinapiMessages, MessagesPostedDuringADrainWaitForTheNext) {
    QueueGuard guard;
    int calls = 0;
    HWND wnd = nullptr;
    wnd = AllocateHWnd([&](TMessage&) {
        // The limit of 5 keeps a failure finite: a drain that also served its own re-posts would
        // end with 5 calls, not hang.
        if (++calls < 5) PostMessage(wnd, WM_USER, 0, 0);   // re-posting must not loop here
    });
    PostMessage(wnd, WM_USER, 0, 0);
    DispatchPostedMessages();
    EXPECT_EQ(calls, 1);
    DispatchPostedMessages();
    EXPECT_EQ(calls, 2);
    // One re-posted message is still queued here. Releasing the handle lets the guard drop it
    // without touching calls, which no longer exists by then.
    DeallocateHWnd(wnd);
}

TEST(WinapiWindows, WordAndParameterPacking) {
    // The first argument becomes the low word. The high word 0xABCD has its top bit set, so the
    // LONG is negative and the expected value needs the cast.
    EXPECT_EQ(MAKELONG(0x1234, 0xABCD), static_cast<LONG>(0xABCD1234u));
    EXPECT_EQ(LOWORD(0xABCD1234u), 0x1234);
    EXPECT_EQ(HIWORD(0xABCD1234u), 0xABCD);
    // As a WORD, -5 is 0xFFFB. LOWORD would read that back as 65531, while GET_X_LPARAM extends
    // the sign and returns -5.
    const LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 300);
    EXPECT_EQ(GET_X_LPARAM(lp), -5);   // coordinates are signed
    EXPECT_EQ(GET_Y_LPARAM(lp), 300);
    EXPECT_EQ(LParamToPoint(PointToLParam(TPoint(-20, 45))), TPoint(-20, 45));
    // The low word of WParam carries the key flags and the high word the signed wheel distance.
    TMessage m{WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), MAKELPARAM(10, 20), 0};
    TWMMouseWheel wheel(m);
    EXPECT_EQ(wheel.WheelDelta(), -120);
    EXPECT_EQ(wheel.Keys(), MK_CONTROL);
    EXPECT_EQ(wheel.XPos(), 10);
    TMessage key{WM_KEYDOWN, VK_RETURN, 0x1C0001, 0};
    EXPECT_EQ(TWMKey(key).CharCode(), VK_RETURN);
    // S_FALSE is 1 and still a success, because only negative HRESULT values are failures.
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_NOTIMPL));
}

TEST(WinapiWindows, TickCountAdvancesAndDebugOutputReachesTheHook) {
    const DWORD start = GetTickCount();
    Sleep(20);
    const DWORD elapsed = GetTickCount() - start;   // unsigned difference survives the wrap
    // Asks for less than the 20 ms slept, as a coarse clock may show fewer. The subtraction holds
    // across the wrap: from 0xFFFFFFF0 to 0x10 gives 0x20, or 32.
    EXPECT_GE(elapsed, 15u);
    EXPECT_EQ(static_cast<DWORD>(GetTickCount64()), GetTickCount64() & 0xFFFFFFFFu);

    std::vector<String> lines;
    SetOutputDebugStringHook([&](const String& S) { lines.push_back(S); });
    OutputDebugString("ERROR WndProc handling in Vexa.HookComponent: boom");
    // The hook writes to a local vector, so it is removed before the test ends; the next line also
    // proves that the removal works.
    SetOutputDebugStringHook(nullptr);
    OutputDebugString("not captured");
    EXPECT_EQ(lines, (std::vector<String>{"ERROR WndProc handling in Vexa.HookComponent: boom"}));
}

TEST(WinapiConstants, NumbersThePackRelyOn) {
    EXPECT_EQ(WM_CLOSE, 0x0010u);
    EXPECT_EQ(WM_QUERYENDSESSION, 0x0011u);
    EXPECT_EQ(WM_QUIT, 0x0012u);
    EXPECT_EQ(WM_GETDLGCODE, 0x0087u);
    EXPECT_EQ(WM_MOUSEWHEEL, 0x020Au);
    EXPECT_EQ(WM_USER, 0x0400u);
    EXPECT_EQ(CM_MOUSEENTER, 0xB013u);
    EXPECT_EQ(CM_MOUSELEAVE, 0xB014u);
    EXPECT_EQ(CM_TEXTCHANGED, 0xB012u);
    EXPECT_EQ(CM_STYLECHANGED, 0xB051u);
    // Control notifications are offset by 0xBC00: WM_COMMAND is 0x0111, which gives 0xBD11.
    EXPECT_EQ(CN_COMMAND, 0xBD11u);
    EXPECT_EQ(IDOK, 1);
    EXPECT_EQ(IDCLOSE, 8);
    EXPECT_EQ(DT_END_ELLIPSIS, 0x8000u);
    EXPECT_EQ(DT_HIDEPREFIX, 0x100000u);
    EXPECT_EQ(HDM_HITTEST, 0x1206u);
    EXPECT_EQ(HHT_ONDIVIDER, 4u);
}

TEST(WinapiCommCtrl, TaskDialogProtocolNumbers) {
    const UINT messages[] = {TDM_NAVIGATE_PAGE, TDM_SET_PROGRESS_BAR_STATE, TDM_SET_PROGRESS_BAR_RANGE,
                             TDM_SET_PROGRESS_BAR_POS, TDM_SET_PROGRESS_BAR_MARQUEE, TDM_SET_ELEMENT_TEXT,
                             TDM_ENABLE_BUTTON, TDM_ENABLE_RADIO_BUTTON, TDM_CLICK_VERIFICATION,
                             TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, TDM_UPDATE_ICON};
    // Runs parallel to the messages above, entry by entry, and the loop takes its length from that
    // array. Add to both at the same position. The values are offsets from WM_USER, for instance
    // 1024 + 101 = 1125.
    const UINT numbers[] = {1125, 1128, 1129, 1130, 1131, 1132, 1135, 1136, 1137, 1139, 1140};
    for (size_t i = 0; i < std::size(messages); ++i) EXPECT_EQ(messages[i], numbers[i]);
    EXPECT_EQ(TDN_CREATED, 0u);
    EXPECT_EQ(TDN_DIALOG_CONSTRUCTED, 7u);
    EXPECT_EQ(TDN_EXPANDO_BUTTON_CLICKED, 10u);
    // The flags are separate bits: 1 + 8 + 2 + 4 + 0x4000 = 0x400F.
    EXPECT_EQ(TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_HICON_MAIN |
                  TDF_USE_HICON_FOOTER | TDF_NO_DEFAULT_RADIO_BUTTON,
              0x400F);
    EXPECT_EQ(TDF_SHOW_MARQUEE_PROGRESS_BAR, 0x0400);
    EXPECT_EQ(TDF_CAN_BE_MINIMIZED, 0x8000);
    EXPECT_EQ(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, 0x09);
    EXPECT_EQ(TDCBF_CLOSE_BUTTON, 0x20);
    // The stock icons are small resource numbers held in a pointer type, not addresses, so they
    // may be compared but never read through.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(TD_WARNING_ICON), 0xFFFFu);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(TD_SHIELD_ICON), 0xFFFCu);
    EXPECT_EQ(PBST_ERROR, 2);
}

TEST(WinapiCommCtrl, RecordMembersKeepThePlatformOrder) {
    // Mostly compares the order of members and not fixed offsets, since those change with the
    // pointer size.
    EXPECT_LT(offsetof(TASKDIALOGCONFIG, cbSize), offsetof(TASKDIALOGCONFIG, hwndParent));
    EXPECT_LT(offsetof(TASKDIALOGCONFIG, dwCommonButtons), offsetof(TASKDIALOGCONFIG, pszWindowTitle));
    EXPECT_LT(offsetof(TASKDIALOGCONFIG, pszWindowTitle), offsetof(TASKDIALOGCONFIG, hMainIcon));
    // The icon handle and the icon name share one slot; TDF_USE_HICON_MAIN tells which of them is
    // meant.
    EXPECT_EQ(offsetof(TASKDIALOGCONFIG, hMainIcon), offsetof(TASKDIALOGCONFIG, pszMainIcon));
    EXPECT_LT(offsetof(TASKDIALOGCONFIG, nDefaultButton), offsetof(TASKDIALOGCONFIG, cRadioButtons));
    EXPECT_LT(offsetof(TASKDIALOGCONFIG, pszCollapsedControlText), offsetof(TASKDIALOGCONFIG, hFooterIcon));
    EXPECT_LT(offsetof(TASKDIALOGCONFIG, lpCallbackData), offsetof(TASKDIALOGCONFIG, cxWidth));
    EXPECT_EQ(EmptyTaskDialogConfig().cbSize, sizeof(TASKDIALOGCONFIG));
}

// RefData carries the address of the test's vector as an integer, so that vector must outlive the
// dialog call.
HRESULT RecordingCallback(HWND, UINT Msg, WPARAM, LPARAM, intptr_t RefData) {
    reinterpret_cast<std::vector<UINT>*>(RefData)->push_back(Msg);
    return S_OK;
}

TEST(WinapiCommCtrl, TheServiceIsAbsentUntilOneIsInstalled) {
    TASKDIALOGCONFIG config = EmptyTaskDialogConfig();
    int button = -1;
    EXPECT_FALSE(IsPlatformTaskDialogServiceAvailable());
    EXPECT_EQ(TaskDialogIndirect(&config, &button, nullptr, nullptr), E_NOTIMPL);

    // A fake service that speaks the protocol: it reports construction and a click.
    SetTaskDialogIndirectFunc([](const TASKDIALOGCONFIG* C, int* Button, int* Radio, BOOL* Checked) {
        HWND wnd = AllocateHWnd([](TMessage&) {});
        C->pfCallback(wnd, TDN_DIALOG_CONSTRUCTED, 0, 0, C->lpCallbackData);
        C->pfCallback(wnd, TDN_BUTTON_CLICKED, IDOK, 0, C->lpCallbackData);
        C->pfCallback(wnd, TDN_DESTROYED, 0, 0, C->lpCallbackData);
        DeallocateHWnd(wnd);
        // Each output is optional; the call below passes no pointer for the radio button.
        if (Button) *Button = IDOK;
        if (Radio) *Radio = 0;
        if (Checked) *Checked = (C->dwFlags & TDF_VERIFICATION_FLAG_CHECKED) ? TRUE : FALSE;
        return S_OK;
    });
    EXPECT_TRUE(IsPlatformTaskDialogServiceAvailable());
    std::vector<UINT> notifications;
    config.pfCallback = RecordingCallback;
    config.lpCallbackData = reinterpret_cast<intptr_t>(&notifications);
    config.dwFlags = TDF_VERIFICATION_FLAG_CHECKED;
    BOOL checked = FALSE;
    EXPECT_EQ(TaskDialogIndirect(&config, &button, nullptr, &checked), S_OK);
    EXPECT_EQ(button, IDOK);
    EXPECT_EQ(checked, TRUE);
    EXPECT_EQ(notifications, (std::vector<UINT>{TDN_DIALOG_CONSTRUCTED, TDN_BUTTON_CLICKED, TDN_DESTROYED}));
    TASKDIALOGCONFIG wrongSize = config;
    // Any size other than that of the structure is refused. The fake service only ever returns
    // S_OK, so E_INVALIDARG must come from TaskDialogIndirect itself.
    wrongSize.cbSize = 96;
    EXPECT_EQ(TaskDialogIndirect(&wrongSize, &button, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(TaskDialogIndirect(nullptr, &button, nullptr, nullptr), E_INVALIDARG);
    // Taking the service out restores the state that the first lines of this test depend on.
    SetTaskDialogIndirectFunc(nullptr);
    EXPECT_FALSE(IsPlatformTaskDialogServiceAvailable());
}

} // namespace
