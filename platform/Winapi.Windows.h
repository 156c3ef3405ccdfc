// The platform's Winapi.Windows unit: handle and message types, the window-handle
// registry with SendMessage/PostMessage, ticks, debug output and the constants the
// pack uses.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "System.h"
#include "System.Types.h"

namespace vcl {

// ---------------------------------------------------------------------------------
// Basic types
// ---------------------------------------------------------------------------------

using BOOL = int32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using LONG = int32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using HRESULT = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = uint16_t;
using COLORREF = uint32_t;

// C libraries such as GLib define these as macros; the values are the same.
#ifndef FALSE
constexpr BOOL FALSE = 0;
#endif
#ifndef TRUE
constexpr BOOL TRUE = 1;
#endif

// Handles are opaque pointer-sized values; 0 is no handle.
struct HWND__;
using HWND = HWND__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HDC__;
using HDC = HDC__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HMONITOR__;
using HMONITOR = HMONITOR__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
using THandle = uintptr_t;

// The module handle of the program (a non-null token; there are no module resources
// to load through it on this platform).
extern HINSTANCE HInstance;
HINSTANCE MainInstance();

// ---------------------------------------------------------------------------------
// Results and error codes
// ---------------------------------------------------------------------------------

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_OUTOFMEMORY = 14;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_CALL_NOT_IMPLEMENTED = 120;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_CANCELLED = 1223;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;

// ---------------------------------------------------------------------------------
// Word and parameter helpers
// ---------------------------------------------------------------------------------

constexpr WORD LOWORD(uintptr_t V) { return static_cast<WORD>(V & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t V) { return static_cast<WORD>((V >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t V) { return static_cast<BYTE>(V & 0xFF); }
constexpr BYTE HIBYTE(uintptr_t V) { return static_cast<BYTE>((V >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD Low, WORD High) {
    return static_cast<LONG>(static_cast<uint32_t>(Low) | (static_cast<uint32_t>(High) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD Low, WORD High) {
    return static_cast<WPARAM>(static_cast<uint32_t>(MAKELONG(Low, High)));
}
// The 32-bit value, sign-extended as the platform's LPARAM of a MAKELONG is.
constexpr LPARAM MAKELPARAM(WORD Low, WORD High) { return static_cast<LPARAM>(MAKELONG(Low, High)); }
constexpr LRESULT MAKELRESULT(WORD Low, WORD High) { return static_cast<LRESULT>(MAKELONG(Low, High)); }
// Signed coordinates packed in the low and high words of an LPARAM.
constexpr int GET_X_LPARAM(LPARAM L) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(L))); }
constexpr int GET_Y_LPARAM(LPARAM L) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(L))); }
constexpr LPARAM PointToLParam(TPoint P) {
    return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(P.X)), static_cast<WORD>(static_cast<int16_t>(P.Y)));
}
constexpr TPoint LParamToPoint(LPARAM L) { return {GET_X_LPARAM(L), GET_Y_LPARAM(L)}; }
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM W) { return static_cast<short>(HIWORD(W)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM W) { return LOWORD(W); }

// ---------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    WORD WParamLo() const { return LOWORD(WParam); }
    WORD WParamHi() const { return HIWORD(WParam); }
    WORD LParamLo() const { return LOWORD(static_cast<uintptr_t>(LParam)); }
    WORD LParamHi() const { return HIWORD(static_cast<uintptr_t>(LParam)); }
};

// Typed views of a TMessage, in the platform's shapes.
struct TWMKey {
    TMessage& M;
    explicit TWMKey(TMessage& AMessage) : M(AMessage) {}
    WORD CharCode() const { return static_cast<WORD>(M.WParam); }
    void SetCharCode(WORD Value) { M.WParam = Value; }
    LONG KeyData() const { return static_cast<LONG>(M.LParam); }
    LRESULT& Result() { return M.Result; }
};
using TWMChar = TWMKey;
using TWMKeyDown = TWMKey;
using TWMKeyUp = TWMKey;

struct TWMMouse {
    TMessage& M;
    explicit TWMMouse(TMessage& AMessage) : M(AMessage) {}
    WORD Keys() const { return static_cast<WORD>(M.WParam); }
    int XPos() const { return GET_X_LPARAM(M.LParam); }
    int YPos() const { return GET_Y_LPARAM(M.LParam); }
    TPoint Pos() const { return LParamToPoint(M.LParam); }
    LRESULT& Result() { return M.Result; }
};
using TWMMouseMove = TWMMouse;
using TWMLButtonDown = TWMMouse;
using TWMLButtonUp = TWMMouse;

struct TWMMouseWheel {
    TMessage& M;
    explicit TWMMouseWheel(TMessage& AMessage) : M(AMessage) {}
    WORD Keys() const { return LOWORD(M.WParam); }
    short WheelDelta() const { return GET_WHEEL_DELTA_WPARAM(M.WParam); }
    int XPos() const { return GET_X_LPARAM(M.LParam); }
    int YPos() const { return GET_Y_LPARAM(M.LParam); }
};

struct TWMScroll {
    TMessage& M;
    explicit TWMScroll(TMessage& AMessage) : M(AMessage) {}
    int ScrollCode() const { return static_cast<int16_t>(LOWORD(M.WParam)); }
    int Pos() const { return static_cast<int16_t>(HIWORD(M.WParam)); }
    HWND ScrollBar() const { return reinterpret_cast<HWND>(M.LParam); }
};
using TWMHScroll = TWMScroll;
using TWMVScroll = TWMScroll;

using TWndMethod = std::function<void(TMessage&)>;

// ---------------------------------------------------------------------------------
// Window handles and message delivery
// ---------------------------------------------------------------------------------

// Gives a new handle whose messages go to Proc; Owner is whatever object the handle
// stands for (a control, or nullptr). Handles are never reused while the process runs.
HWND RegisterWindowHandle(TWndMethod Proc, void* Owner);
// Forgets the handle: it no longer receives messages (also safe from inside a message
// it is handling) and its posted messages are dropped. Unknown handles are ignored.
void UnregisterWindowHandle(HWND Wnd);
void* WindowOwner(HWND Wnd);                 // nullptr for an unknown handle
// Replaces the procedure of a registered handle; false for an unknown one.
bool SetWindowHandleProc(HWND Wnd, TWndMethod Proc);
bool IsWindow(HWND Wnd);
// A utility window: a handle with a procedure and no control behind it.
HWND AllocateHWnd(TWndMethod Proc);
void DeallocateHWnd(HWND Wnd);
size_t RegisteredWindowCount();
// The registered handles, oldest first.
std::vector<HWND> RegisteredWindows();

// Runs the handle's procedure now and returns its answer. An unknown handle answers
// 0 and does nothing.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Queues the message for the UI loop; FALSE for an unknown handle. A message whose
// handle is gone before delivery is dropped.
BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Delivers the messages posted so far (messages posted meanwhile wait for the next
// call); true when any was delivered. The backend calls it from its loop.
bool DispatchPostedMessages();
size_t PostedMessageCount();
// Called once each time the queue goes from empty to non-empty, so the backend can
// schedule DispatchPostedMessages on its loop. nullptr removes the wakeup.
void SetPostedMessageWakeup(std::function<void()> Wakeup);

// ---------------------------------------------------------------------------------
// Time and debug output
// ---------------------------------------------------------------------------------

// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD GetTickCount();
uint64_t GetTickCount64();
void Sleep(DWORD Milliseconds);
// Writes the text and a line break to stderr, and hands it to the hook when one is set.
void OutputDebugString(const String& Text);
void SetOutputDebugStringHook(std::function<void(const String&)> Hook);

// ---------------------------------------------------------------------------------
// Virtual keys and key states
// ---------------------------------------------------------------------------------

constexpr WORD VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04;
constexpr WORD VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14;
constexpr WORD VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;
constexpr WORD VK_SELECT = 0x29, VK_PRINT = 0x2A, VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C;
constexpr WORD VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F;
// '0'..'9' = 0x30..0x39 and 'A'..'Z' = 0x41..0x5A are the ASCII codes.
constexpr WORD VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D;
constexpr WORD VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63,
               VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67,
               VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69;
constexpr WORD VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D,
               VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F;
constexpr WORD VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75,
               VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;
constexpr WORD VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
constexpr WORD VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3,
               VK_LMENU = 0xA4, VK_RMENU = 0xA5;

constexpr WORD MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
               MK_MBUTTON = 0x0010, MK_XBUTTON1 = 0x0020, MK_XBUTTON2 = 0x0040;
constexpr int WHEEL_DELTA = 120;

// ---------------------------------------------------------------------------------
// Message box
// ---------------------------------------------------------------------------------

constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
               MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_CANCELTRYCONTINUE = 0x6;
constexpr UINT MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
               MB_ICONASTERISK = 0x40, MB_USERICON = 0x80;
constexpr UINT MB_ICONERROR = MB_ICONHAND, MB_ICONSTOP = MB_ICONHAND,
               MB_ICONWARNING = MB_ICONEXCLAMATION, MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_APPLMODAL = 0x0000, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000, MB_HELP = 0x4000;
constexpr UINT MB_SETFOREGROUND = 0x10000, MB_TOPMOST = 0x40000, MB_RIGHT = 0x80000, MB_RTLREADING = 0x100000;
constexpr UINT MB_TYPEMASK = 0x0F, MB_ICONMASK = 0xF0, MB_DEFMASK = 0xF00;

constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7,
              IDCLOSE = 8, IDHELP = 9, IDTRYAGAIN = 10, IDCONTINUE = 11;

// ---------------------------------------------------------------------------------
// Text drawing flags
// ---------------------------------------------------------------------------------

constexpr UINT DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
               DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
               DT_TABSTOP = 0x80, DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400,
               DT_NOPREFIX = 0x800, DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000,
               DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000,
               DT_RTLREADING = 0x20000, DT_WORD_ELLIPSIS = 0x40000, DT_NOFULLWIDTHCHARBREAK = 0x80000,
               DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000;

// ---------------------------------------------------------------------------------
// Show commands, window positions, styles, scrolling, cursors, icons
// ---------------------------------------------------------------------------------

constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2,
              SW_SHOWMAXIMIZED = 3, SW_MAXIMIZE = 3, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5,
              SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7, SW_SHOWNA = 8, SW_RESTORE = 9,
              SW_SHOWDEFAULT = 10;

constexpr UINT SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004,
               SWP_NOREDRAW = 0x0008, SWP_NOACTIVATE = 0x0010, SWP_FRAMECHANGED = 0x0020,
               SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080, SWP_NOCOPYBITS = 0x0100,
               SWP_NOOWNERZORDER = 0x0200, SWP_NOSENDCHANGING = 0x0400;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

constexpr DWORD WS_EX_TRANSPARENT = 0x00000020, WS_EX_TOOLWINDOW = 0x00000080,
                WS_EX_TOPMOST = 0x00000008, WS_EX_APPWINDOW = 0x00040000,
                WS_EX_LAYOUTRTL = 0x00400000;

constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
// The scroll codes of WM_HSCROLL / WM_VSCROLL (SB_LINEUP...) are declared in Vcl.StdCtrls.

constexpr int DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
              DLGC_WANTMESSAGE = 0x0004, DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010,
              DLGC_UNDEFPUSHBUTTON = 0x0020, DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080,
              DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000;

// Cursor and icon resource identifiers (MAKEINTRESOURCE values).
constexpr int IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515,
              IDC_UPARROW = 32516, IDC_SIZENWSE = 32642, IDC_SIZENESW = 32643,
              IDC_SIZEWE = 32644, IDC_SIZENS = 32645, IDC_SIZEALL = 32646, IDC_NO = 32648,
              IDC_HAND = 32649, IDC_APPSTARTING = 32650, IDC_HELP = 32651;
constexpr int IDI_APPLICATION = 32512, IDI_HAND = 32513, IDI_QUESTION = 32514,
              IDI_EXCLAMATION = 32515, IDI_ASTERISK = 32516, IDI_WINLOGO = 32517,
              IDI_SHIELD = 32518;
constexpr int IDI_WARNING = IDI_EXCLAMATION, IDI_ERROR = IDI_HAND, IDI_INFORMATION = IDI_ASTERISK;

constexpr UINT IMAGE_BITMAP = 0, IMAGE_ICON = 1, IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000, LR_MONOCHROME = 0x0001, LR_COPYRETURNORG = 0x0004,
               LR_COPYDELETEORG = 0x0008, LR_LOADFROMFILE = 0x0010, LR_DEFAULTSIZE = 0x0040,
               LR_SHARED = 0x8000;

constexpr DWORD MONITOR_DEFAULTTONULL = 0, MONITOR_DEFAULTTOPRIMARY = 1, MONITOR_DEFAULTTONEAREST = 2;

// System metrics the pack asks for.
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3,
              SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7,
              SM_CYDLGFRAME = 8, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13,
              SM_CYCURSOR = 14, SM_CYMENU = 15, SM_CXSMICON = 49, SM_CYSMICON = 50;

// System settings (SystemParametersInfo): the lines one wheel notch scrolls, read
// from the desktop when the application starts (3 until then).
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068, SPI_SETWHEELSCROLLLINES = 0x0069;
BOOL SystemParametersInfo(UINT Action, UINT Param, void* PvParam, UINT WinIni);

// A window's own scroll bars (SB_HORZ, SB_VERT). A bar shows while its range holds
// more than a page (nPage <= nMax - nMin) and then takes its thickness off the client
// area; the position stays within nMin .. nMax - max(nPage - 1, 0).
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
constexpr UINT SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_DISABLENOSCROLL = 0x8,
               SIF_TRACKPOS = 0x10, SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
// Answers the bar's position after the change.
int SetScrollInfo(HWND Wnd, int Bar, const SCROLLINFO* Info, BOOL Redraw);
BOOL GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info);
int GetScrollPos(HWND Wnd, int Bar);

// WM_HSCROLL / WM_VSCROLL carry the scroll code in the low word of WParam and the
// position from bit 16 on: the high word holds its low 16 bits, as on the platform,
// and the full 32-bit position reaches past it, so long documents scroll whole.
constexpr WPARAM ScrollWParam(WORD Code, int Pos) {
    return static_cast<WPARAM>(Code) | (static_cast<WPARAM>(static_cast<uint32_t>(Pos)) << 16);
}
constexpr int ScrollWParamPos(WPARAM W) {
    if constexpr (sizeof(WPARAM) >= 8) return static_cast<int>(static_cast<uint32_t>(W >> 16));
    else return static_cast<int16_t>(HIWORD(W));
}

// ---------------------------------------------------------------------------------
// Window-system calls implemented by the control layer (Vcl.Controls / Vcl.Forms and
// the Qt backend). Declarations of such calls go in this section; their definitions
// live with the controls, which own windows, rectangles, monitors and message boxes.
// ---------------------------------------------------------------------------------

// Stops (Wnd != 0) or resumes (Wnd == 0) painting of a window; one window at a time.
BOOL LockWindowUpdate(HWND Wnd);

// Rectangles are in screen coordinates (GetClientRect: client coordinates). A
// form's window rectangle includes the nominal frame of its border style.
BOOL GetWindowRect(HWND Wnd, TRect* Rect);
BOOL GetClientRect(HWND Wnd, TRect* Rect);
BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags);
BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint);
HWND GetParent(HWND Wnd);
BOOL IsWindowVisible(HWND Wnd);
BOOL IsWindowEnabled(HWND Wnd);
BOOL EnableWindow(HWND Wnd, BOOL Enable);   // answers TRUE when the window was disabled before
HWND GetActiveWindow();
HWND SetActiveWindow(HWND Wnd);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND Wnd);
HWND GetFocus();
HWND SetFocus(HWND Wnd);
BOOL GetCursorPos(TPoint* Point);
BOOL SetCursorPos(int X, int Y);
BOOL ClientToScreen(HWND Wnd, TPoint* Point);
BOOL ScreenToClient(HWND Wnd, TPoint* Point);
BOOL ShowWindow(HWND Wnd, int CmdShow);
BOOL InvalidateRect(HWND Wnd, const TRect* Rect, BOOL Erase);
BOOL UpdateWindow(HWND Wnd);
BOOL RedrawWindow(HWND Wnd, const TRect* Rect, void* Region, UINT Flags);
BOOL SetWindowText(HWND Wnd, const String& Text);
int GetWindowText(HWND Wnd, String& Text);      // answers the length in bytes
int GetWindowTextLength(HWND Wnd);
BOOL DestroyWindow(HWND Wnd);
void PostQuitMessage(int ExitCode);
HWND WindowFromPoint(TPoint Point);

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    TRect rcMonitor;
    TRect rcWork;
    DWORD dwFlags = 0;
};
constexpr DWORD MONITORINFOF_PRIMARY = 1;
HMONITOR MonitorFromWindow(HWND Wnd, DWORD Flags);
HMONITOR MonitorFromPoint(TPoint Point, DWORD Flags);
HMONITOR MonitorFromRect(const TRect* Rect, DWORD Flags);
BOOL GetMonitorInfo(HMONITOR Monitor, MONITORINFO* Info);
int GetSystemMetrics(int Index);

// A real modal message box; answers the IDxxx of the button pressed (IDCANCEL when
// closed without one, 0 when no box could be shown).
int MessageBox(HWND Wnd, const String& Text, const String& Caption, UINT Type);
BOOL MessageBeep(UINT Type);

// Key state: the high bit (negative result) is set while the key is down.
int16_t GetKeyState(int VirtKey);
int16_t GetAsyncKeyState(int VirtKey);

// Timers deliver WM_TIMER (WParam = IDEvent) to the window through SendMessage on the
// UI loop. The answer is IDEvent (or a new identifier when IDEvent is 0 and Wnd is
// 0); 0 when the window is unknown.
using TIMERPROC = void (*)(HWND, UINT, uintptr_t, DWORD);
uintptr_t SetTimer(HWND Wnd, uintptr_t IDEvent, UINT Elapse, TIMERPROC TimerFunc);
BOOL KillTimer(HWND Wnd, uintptr_t IDEvent);

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001, RDW_ERASE = 0x0004, RDW_ALLCHILDREN = 0x0080,
               RDW_UPDATENOW = 0x0100, RDW_FRAME = 0x0400;

} // namespace vcl
