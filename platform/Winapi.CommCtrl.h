// The platform's Winapi.CommCtrl unit: the task dialog record, its flags,
// notifications and messages, the replaceable task dialog service, and the
// progress-bar and header-control constants the pack uses.
#pragma once

#include <cstdint>
#include <functional>

#include "Winapi.Messages.h"
#include "Winapi.Windows.h"

namespace vcl {

// ---------------------------------------------------------------------------------
// Task dialog record
// ---------------------------------------------------------------------------------

using TASKDIALOG_FLAGS = int32_t;
using TASKDIALOG_COMMON_BUTTON_FLAGS = int32_t;

// A button of the record: its identifier and zero-terminated UTF-16 text.
struct TASKDIALOG_BUTTON {
    int32_t nButtonID = 0;
    const char16_t* pszButtonText = nullptr;
};
using PTASKDIALOG_BUTTON = TASKDIALOG_BUTTON*;

// The callback: dialog window, notification code, wParam, lParam, the record's
// lpCallbackData.
using PFTASKDIALOGCALLBACK = HRESULT (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                        intptr_t lpRefData);

// The members in the platform's order. Texts are zero-terminated UTF-16. The record
// has this platform's natural alignment (cbSize = sizeof(TASKDIALOGCONFIG)), not the
// byte-packed 32-bit layout of the original platform.
struct TASKDIALOGCONFIG {
    UINT cbSize;
    HWND hwndParent;
    HINSTANCE hInstance;
    TASKDIALOG_FLAGS dwFlags;
    TASKDIALOG_COMMON_BUTTON_FLAGS dwCommonButtons;
    const char16_t* pszWindowTitle;
    union {
        HICON hMainIcon;
        const char16_t* pszMainIcon;   // a predefined icon (TD_*_ICON) or resource
    };
    const char16_t* pszMainInstruction;
    const char16_t* pszContent;
    UINT cButtons;
    const TASKDIALOG_BUTTON* pButtons;
    int32_t nDefaultButton;
    UINT cRadioButtons;
    const TASKDIALOG_BUTTON* pRadioButtons;
    int32_t nDefaultRadioButton;
    const char16_t* pszVerificationText;
    const char16_t* pszExpandedInformation;
    const char16_t* pszExpandedControlText;
    const char16_t* pszCollapsedControlText;
    union {
        HICON hFooterIcon;
        const char16_t* pszFooterIcon;
    };
    const char16_t* pszFooter;
    PFTASKDIALOGCALLBACK pfCallback;
    intptr_t lpCallbackData;
    UINT cxWidth;
};
using PTASKDIALOGCONFIG = TASKDIALOGCONFIG*;

// A zeroed record with cbSize set.
inline TASKDIALOGCONFIG EmptyTaskDialogConfig() {
    TASKDIALOGCONFIG C{};
    C.cbSize = sizeof(TASKDIALOGCONFIG);
    return C;
}

// Flags (dwFlags).
constexpr TASKDIALOG_FLAGS TDF_ENABLE_HYPERLINKS = 0x0001;
constexpr TASKDIALOG_FLAGS TDF_USE_HICON_MAIN = 0x0002;
constexpr TASKDIALOG_FLAGS TDF_USE_HICON_FOOTER = 0x0004;
constexpr TASKDIALOG_FLAGS TDF_ALLOW_DIALOG_CANCELLATION = 0x0008;
constexpr TASKDIALOG_FLAGS TDF_USE_COMMAND_LINKS = 0x0010;
constexpr TASKDIALOG_FLAGS TDF_USE_COMMAND_LINKS_NO_ICON = 0x0020;
constexpr TASKDIALOG_FLAGS TDF_EXPAND_FOOTER_AREA = 0x0040;
constexpr TASKDIALOG_FLAGS TDF_EXPANDED_BY_DEFAULT = 0x0080;
constexpr TASKDIALOG_FLAGS TDF_VERIFICATION_FLAG_CHECKED = 0x0100;
constexpr TASKDIALOG_FLAGS TDF_SHOW_PROGRESS_BAR = 0x0200;
constexpr TASKDIALOG_FLAGS TDF_SHOW_MARQUEE_PROGRESS_BAR = 0x0400;
constexpr TASKDIALOG_FLAGS TDF_CALLBACK_TIMER = 0x0800;
constexpr TASKDIALOG_FLAGS TDF_POSITION_RELATIVE_TO_WINDOW = 0x1000;
constexpr TASKDIALOG_FLAGS TDF_RTL_LAYOUT = 0x2000;
constexpr TASKDIALOG_FLAGS TDF_NO_DEFAULT_RADIO_BUTTON = 0x4000;
constexpr TASKDIALOG_FLAGS TDF_CAN_BE_MINIMIZED = 0x8000;
constexpr TASKDIALOG_FLAGS TDF_NO_SET_FOREGROUND = 0x00010000;
constexpr TASKDIALOG_FLAGS TDF_SIZE_TO_CONTENT = 0x01000000;

// Common buttons (dwCommonButtons).
constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_OK_BUTTON = 0x0001;
constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_YES_BUTTON = 0x0002;
constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_NO_BUTTON = 0x0004;
constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_CANCEL_BUTTON = 0x0008;
constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_RETRY_BUTTON = 0x0010;
constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_CLOSE_BUTTON = 0x0020;

// Notifications (the callback's msg).
constexpr UINT TDN_CREATED = 0;
constexpr UINT TDN_NAVIGATED = 1;
constexpr UINT TDN_BUTTON_CLICKED = 2;
constexpr UINT TDN_HYPERLINK_CLICKED = 3;
constexpr UINT TDN_TIMER = 4;
constexpr UINT TDN_DESTROYED = 5;
constexpr UINT TDN_RADIO_BUTTON_CLICKED = 6;
constexpr UINT TDN_DIALOG_CONSTRUCTED = 7;
constexpr UINT TDN_VERIFICATION_CLICKED = 8;
constexpr UINT TDN_HELP = 9;
constexpr UINT TDN_EXPANDO_BUTTON_CLICKED = 10;

// Messages to a running dialog.
constexpr UINT TDM_NAVIGATE_PAGE = WM_USER + 101;
constexpr UINT TDM_CLICK_BUTTON = WM_USER + 102;
constexpr UINT TDM_SET_MARQUEE_PROGRESS_BAR = WM_USER + 103;
constexpr UINT TDM_SET_PROGRESS_BAR_STATE = WM_USER + 104;
constexpr UINT TDM_SET_PROGRESS_BAR_RANGE = WM_USER + 105;
constexpr UINT TDM_SET_PROGRESS_BAR_POS = WM_USER + 106;
constexpr UINT TDM_SET_PROGRESS_BAR_MARQUEE = WM_USER + 107;
constexpr UINT TDM_SET_ELEMENT_TEXT = WM_USER + 108;
constexpr UINT TDM_CLICK_RADIO_BUTTON = WM_USER + 110;
constexpr UINT TDM_ENABLE_BUTTON = WM_USER + 111;
constexpr UINT TDM_ENABLE_RADIO_BUTTON = WM_USER + 112;
constexpr UINT TDM_CLICK_VERIFICATION = WM_USER + 113;
constexpr UINT TDM_UPDATE_ELEMENT_TEXT = WM_USER + 114;
constexpr UINT TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE = WM_USER + 115;
constexpr UINT TDM_UPDATE_ICON = WM_USER + 116;

static_assert(TDM_NAVIGATE_PAGE == 1125 && TDM_UPDATE_ICON == 1140);

// Elements of TDM_SET_ELEMENT_TEXT / TDM_UPDATE_ELEMENT_TEXT.
constexpr WPARAM TDE_CONTENT = 0;
constexpr WPARAM TDE_EXPANDED_INFORMATION = 1;
constexpr WPARAM TDE_FOOTER = 2;
constexpr WPARAM TDE_MAIN_INSTRUCTION = 3;
// Icons of TDM_UPDATE_ICON.
constexpr WPARAM TDIE_ICON_MAIN = 0;
constexpr WPARAM TDIE_ICON_FOOTER = 1;

// The platform's resource-identifier form: a small number in a pointer.
inline const char16_t* MAKEINTRESOURCEW(uint16_t Id) {
    return reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(Id));
}
inline bool IS_INTRESOURCE(const void* P) { return (reinterpret_cast<uintptr_t>(P) >> 16) == 0; }

// Predefined icons for pszMainIcon / pszFooterIcon.
constexpr uint16_t TD_WARNING_ICON_ID = 0xFFFF;
constexpr uint16_t TD_ERROR_ICON_ID = 0xFFFE;
constexpr uint16_t TD_INFORMATION_ICON_ID = 0xFFFD;
constexpr uint16_t TD_SHIELD_ICON_ID = 0xFFFC;
constexpr uint16_t TD_QUESTION_ICON_ID = 32514;   // the system's question icon (IDI_QUESTION)
inline const char16_t* const TD_WARNING_ICON = MAKEINTRESOURCEW(TD_WARNING_ICON_ID);
inline const char16_t* const TD_ERROR_ICON = MAKEINTRESOURCEW(TD_ERROR_ICON_ID);
inline const char16_t* const TD_INFORMATION_ICON = MAKEINTRESOURCEW(TD_INFORMATION_ICON_ID);
inline const char16_t* const TD_SHIELD_ICON = MAKEINTRESOURCEW(TD_SHIELD_ICON_ID);

// ---------------------------------------------------------------------------------
// The platform's task dialog service
// ---------------------------------------------------------------------------------

// The service's signature: the record and the three results (button that closed the
// dialog, selected radio button, verification state). Any result pointer may be null.
using TTaskDialogIndirectFunc = std::function<HRESULT(const TASKDIALOGCONFIG* pTaskConfig,
                                                      int* pnButton, int* pnRadioButton,
                                                      BOOL* pfVerificationFlagChecked)>;

// Runs the installed service; E_NOTIMPL when there is none (this platform has none of
// its own), E_INVALIDARG for a null record or a wrong cbSize.
HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* pTaskConfig, int* pnButton,
                           int* pnRadioButton, BOOL* pfVerificationFlagChecked);
// Installs a service (tests install a fake that speaks the protocol); an empty
// function removes it.
void SetTaskDialogIndirectFunc(TTaskDialogIndirectFunc Func);
// True only while a service is installed.
bool IsPlatformTaskDialogServiceAvailable();

// ---------------------------------------------------------------------------------
// Progress bar
// ---------------------------------------------------------------------------------

constexpr DWORD PBS_SMOOTH = 0x01, PBS_VERTICAL = 0x04, PBS_MARQUEE = 0x08, PBS_SMOOTHREVERSE = 0x10;
constexpr UINT PBM_SETRANGE = WM_USER + 1, PBM_SETPOS = WM_USER + 2, PBM_DELTAPOS = WM_USER + 3,
               PBM_SETSTEP = WM_USER + 4, PBM_STEPIT = WM_USER + 5, PBM_SETRANGE32 = WM_USER + 6,
               PBM_GETRANGE = WM_USER + 7, PBM_GETPOS = WM_USER + 8, PBM_SETBARCOLOR = WM_USER + 9,
               PBM_SETMARQUEE = WM_USER + 10, PBM_GETSTEP = WM_USER + 13, PBM_SETSTATE = WM_USER + 16,
               PBM_GETSTATE = WM_USER + 17;
constexpr int PBST_NORMAL = 1, PBST_ERROR = 2, PBST_PAUSED = 3;

// ---------------------------------------------------------------------------------
// Header control and notifications
// ---------------------------------------------------------------------------------

struct NMHDR {
    HWND hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    UINT code = 0;
};

constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;
constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;
constexpr UINT HHT_NOWHERE = 0x0001, HHT_ONHEADER = 0x0002, HHT_ONDIVIDER = 0x0004,
               HHT_ONDIVOPEN = 0x0008, HHT_ABOVE = 0x0100, HHT_BELOW = 0x0200,
               HHT_TORIGHT = 0x0400, HHT_TOLEFT = 0x0800;

struct HDHITTESTINFO {
    TPoint pt;
    UINT flags = 0;
    int iItem = -1;
};

} // namespace vcl
