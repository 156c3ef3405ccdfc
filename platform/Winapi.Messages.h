// The platform's Winapi.Messages unit: window-message numbers, the component
// library's own CM_* messages and the CN_* notifications reflected to controls.
#pragma once

#include <cstdint>

namespace vcl {

using MessageId = uint32_t;

// Window messages.
constexpr MessageId WM_NULL = 0x0000;
// Values are fixed by the platform and must not be renumbered to close gaps. Numeric order is not
// delivery order either: WM_NCCREATE (0x0081) reaches a new window before WM_CREATE (0x0001), and
// WM_NCDESTROY (0x0082) follows WM_DESTROY (0x0002).
constexpr MessageId WM_CREATE = 0x0001;
constexpr MessageId WM_DESTROY = 0x0002;
constexpr MessageId WM_MOVE = 0x0003;
constexpr MessageId WM_SIZE = 0x0005;
constexpr MessageId WM_ACTIVATE = 0x0006;
constexpr MessageId WM_SETFOCUS = 0x0007;
constexpr MessageId WM_KILLFOCUS = 0x0008;
constexpr MessageId WM_ENABLE = 0x000A;
constexpr MessageId WM_SETREDRAW = 0x000B;
// SetWindowText sends this with LParam pointing at the characters of the caller's String. The
// pointer is only borrowed for the length of the call, so a handler that wants to keep the text
// must copy it, and posting such a message would leave the pointer dangling.
constexpr MessageId WM_SETTEXT = 0x000C;
constexpr MessageId WM_GETTEXT = 0x000D;
constexpr MessageId WM_GETTEXTLENGTH = 0x000E;
constexpr MessageId WM_PAINT = 0x000F;
constexpr MessageId WM_CLOSE = 0x0010;
constexpr MessageId WM_QUERYENDSESSION = 0x0011;
// PostQuitMessage in Winapi.Windows.Ui.cpp does not queue this number; it ends the program through
// Application->Terminate().
constexpr MessageId WM_QUIT = 0x0012;
constexpr MessageId WM_ERASEBKGND = 0x0014;
constexpr MessageId WM_SYSCOLORCHANGE = 0x0015;
constexpr MessageId WM_ENDSESSION = 0x0016;
constexpr MessageId WM_SHOWWINDOW = 0x0018;
constexpr MessageId WM_WININICHANGE = 0x001A;
// Same value as WM_WININICHANGE, so the two cannot both be case labels in one switch, and a
// handler for either one receives both.
constexpr MessageId WM_SETTINGCHANGE = 0x001A;
constexpr MessageId WM_ACTIVATEAPP = 0x001C;
constexpr MessageId WM_FONTCHANGE = 0x001D;
constexpr MessageId WM_TIMECHANGE = 0x001E;
constexpr MessageId WM_CANCELMODE = 0x001F;
constexpr MessageId WM_SETCURSOR = 0x0020;
constexpr MessageId WM_MOUSEACTIVATE = 0x0021;
constexpr MessageId WM_GETMINMAXINFO = 0x0024;
constexpr MessageId WM_NEXTDLGCTL = 0x0028;
constexpr MessageId WM_DRAWITEM = 0x002B;
constexpr MessageId WM_MEASUREITEM = 0x002C;
constexpr MessageId WM_SETFONT = 0x0030;
constexpr MessageId WM_GETFONT = 0x0031;
constexpr MessageId WM_WINDOWPOSCHANGING = 0x0046;
constexpr MessageId WM_WINDOWPOSCHANGED = 0x0047;
constexpr MessageId WM_COPYDATA = 0x004A;
constexpr MessageId WM_NOTIFY = 0x004E;
constexpr MessageId WM_INPUTLANGCHANGE = 0x0051;
constexpr MessageId WM_HELP = 0x0053;
constexpr MessageId WM_CONTEXTMENU = 0x007B;
constexpr MessageId WM_STYLECHANGING = 0x007C;
constexpr MessageId WM_STYLECHANGED = 0x007D;
constexpr MessageId WM_GETICON = 0x007F;
constexpr MessageId WM_SETICON = 0x0080;
constexpr MessageId WM_NCCREATE = 0x0081;
constexpr MessageId WM_NCDESTROY = 0x0082;
constexpr MessageId WM_NCCALCSIZE = 0x0083;
constexpr MessageId WM_NCHITTEST = 0x0084;
constexpr MessageId WM_NCPAINT = 0x0085;
constexpr MessageId WM_NCACTIVATE = 0x0086;
constexpr MessageId WM_GETDLGCODE = 0x0087;
// The non-client mouse messages run parallel to the client ones at a distance of 0x0160:
// WM_NCLBUTTONDOWN 0x00A1 + 0x0160 = 0x0201, which is WM_LBUTTONDOWN. They lie outside
// WM_MOUSEFIRST..WM_MOUSELAST, so a range test for mouse input does not catch them.
constexpr MessageId WM_NCMOUSEMOVE = 0x00A0;
constexpr MessageId WM_NCLBUTTONDOWN = 0x00A1;
constexpr MessageId WM_NCLBUTTONUP = 0x00A2;
constexpr MessageId WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr MessageId WM_NCRBUTTONDOWN = 0x00A4;
constexpr MessageId WM_NCRBUTTONUP = 0x00A5;
constexpr MessageId WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr MessageId WM_NCMBUTTONDOWN = 0x00A7;
constexpr MessageId WM_NCMBUTTONUP = 0x00A8;
constexpr MessageId WM_NCMBUTTONDBLCLK = 0x00A9;
// Lower bound for range tests on keyboard messages, not a message of its own. It equals
// WM_KEYDOWN, so a switch can name only one of them.
constexpr MessageId WM_KEYFIRST = 0x0100;
constexpr MessageId WM_KEYDOWN = 0x0100;
constexpr MessageId WM_KEYUP = 0x0101;
constexpr MessageId WM_CHAR = 0x0102;
constexpr MessageId WM_DEADCHAR = 0x0103;
// The SYS forms sit 4 above their plain counterparts: WM_KEYDOWN 0x0100 + 4 = 0x0104, WM_KEYUP
// 0x0101 + 4 = 0x0105, WM_CHAR 0x0102 + 4 = 0x0106.
constexpr MessageId WM_SYSKEYDOWN = 0x0104;
constexpr MessageId WM_SYSKEYUP = 0x0105;
constexpr MessageId WM_SYSCHAR = 0x0106;
// Inclusive upper bound. It lies above WM_SYSCHAR (0x0106), so a test against
// WM_KEYFIRST..WM_KEYLAST also accepts 0x0107 to 0x0109, for which no other constant is declared
// here.
constexpr MessageId WM_KEYLAST = 0x0109;
constexpr MessageId WM_INITDIALOG = 0x0110;
constexpr MessageId WM_COMMAND = 0x0111;
constexpr MessageId WM_SYSCOMMAND = 0x0112;
constexpr MessageId WM_TIMER = 0x0113;
constexpr MessageId WM_HSCROLL = 0x0114;
constexpr MessageId WM_VSCROLL = 0x0115;
constexpr MessageId WM_INITMENU = 0x0116;
constexpr MessageId WM_INITMENUPOPUP = 0x0117;
constexpr MessageId WM_MENUSELECT = 0x011F;
constexpr MessageId WM_ENTERIDLE = 0x0121;
constexpr MessageId WM_CHANGEUISTATE = 0x0127;
constexpr MessageId WM_UPDATEUISTATE = 0x0128;
constexpr MessageId WM_QUERYUISTATE = 0x0129;
// The seven colour queries are consecutive, 0x0132 to 0x0138, and each has a CN_ twin below,
// through which the control itself can answer for its colours.
constexpr MessageId WM_CTLCOLORMSGBOX = 0x0132;
constexpr MessageId WM_CTLCOLOREDIT = 0x0133;
constexpr MessageId WM_CTLCOLORLISTBOX = 0x0134;
constexpr MessageId WM_CTLCOLORBTN = 0x0135;
constexpr MessageId WM_CTLCOLORDLG = 0x0136;
constexpr MessageId WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr MessageId WM_CTLCOLORSTATIC = 0x0138;
// Lower bound for range tests on client-area mouse messages; equal to WM_MOUSEMOVE, so only one of
// the two can be a case label.
constexpr MessageId WM_MOUSEFIRST = 0x0200;
constexpr MessageId WM_MOUSEMOVE = 0x0200;
// Buttons come in groups of three, down, up and double click: left 0x0201 to 0x0203, right 0x0204
// to 0x0206, middle 0x0207 to 0x0209. Subtracting WM_LBUTTONDOWN and dividing by 3 gives the
// button, the remainder the action: 0x0205 gives 4, so button 1 (right), action 1 (up).
constexpr MessageId WM_LBUTTONDOWN = 0x0201;
constexpr MessageId WM_LBUTTONUP = 0x0202;
constexpr MessageId WM_LBUTTONDBLCLK = 0x0203;
constexpr MessageId WM_RBUTTONDOWN = 0x0204;
constexpr MessageId WM_RBUTTONUP = 0x0205;
constexpr MessageId WM_RBUTTONDBLCLK = 0x0206;
constexpr MessageId WM_MBUTTONDOWN = 0x0207;
constexpr MessageId WM_MBUTTONUP = 0x0208;
constexpr MessageId WM_MBUTTONDBLCLK = 0x0209;
constexpr MessageId WM_MOUSEWHEEL = 0x020A;
constexpr MessageId WM_XBUTTONDOWN = 0x020B;
constexpr MessageId WM_XBUTTONUP = 0x020C;
constexpr MessageId WM_MOUSEHWHEEL = 0x020E;
// Inclusive upper bound, equal to WM_MOUSEHWHEEL. Code that filters with it must compare with <=,
// or horizontal wheel messages drop out.
constexpr MessageId WM_MOUSELAST = 0x020E;
constexpr MessageId WM_PARENTNOTIFY = 0x0210;
constexpr MessageId WM_ENTERMENULOOP = 0x0211;
constexpr MessageId WM_EXITMENULOOP = 0x0212;
constexpr MessageId WM_SIZING = 0x0214;
constexpr MessageId WM_CAPTURECHANGED = 0x0215;
constexpr MessageId WM_MOVING = 0x0216;
constexpr MessageId WM_DEVICECHANGE = 0x0219;
constexpr MessageId WM_ENTERSIZEMOVE = 0x0231;
constexpr MessageId WM_EXITSIZEMOVE = 0x0232;
// Hover and leave are numbered outside WM_MOUSEFIRST..WM_MOUSELAST, so they need a test of their
// own.
constexpr MessageId WM_MOUSEHOVER = 0x02A1;
constexpr MessageId WM_MOUSELEAVE = 0x02A3;
constexpr MessageId WM_DPICHANGED = 0x02E0;
constexpr MessageId WM_CUT = 0x0300;
constexpr MessageId WM_COPY = 0x0301;
constexpr MessageId WM_PASTE = 0x0302;
constexpr MessageId WM_CLEAR = 0x0303;
constexpr MessageId WM_UNDO = 0x0304;
constexpr MessageId WM_HOTKEY = 0x0312;
constexpr MessageId WM_PRINT = 0x0317;
constexpr MessageId WM_PRINTCLIENT = 0x0318;
constexpr MessageId WM_THEMECHANGED = 0x031A;
// Numbers from here up to 0x7FFF belong to the individual window class, so the same value can mean
// different things to different windows.
constexpr MessageId WM_USER = 0x0400;
// Start of the application's private range, which ends at 0xBFFF. The CM_ and CN_ blocks below
// live inside it, so an application message must stay clear of them: WM_APP + 0x3000 is 0xB000,
// the same number as CM_ACTIVATE.
constexpr MessageId WM_APP = 0x8000;

// WM_ACTIVATE states.
constexpr uint32_t WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND commands.
constexpr uint32_t SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
                   SC_NEXTWINDOW = 0xF040, SC_PREVWINDOW = 0xF050, SC_CLOSE = 0xF060,
                   SC_VSCROLL = 0xF070, SC_HSCROLL = 0xF080, SC_MOUSEMENU = 0xF090,
                   SC_KEYMENU = 0xF100, SC_RESTORE = 0xF120, SC_TASKLIST = 0xF130,
                   SC_CONTEXTHELP = 0xF180;

// WM_NCHITTEST answers.
constexpr int HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2,
              HTSYSMENU = 3, HTSIZE = 4, HTMENU = 5, HTHSCROLL = 6, HTVSCROLL = 7,
              HTMINBUTTON = 8, HTMAXBUTTON = 9, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12,
              HTTOPLEFT = 13, HTTOPRIGHT = 14, HTBOTTOM = 15, HTBOTTOMLEFT = 16,
              HTBOTTOMRIGHT = 17, HTBORDER = 18, HTCLOSE = 20, HTHELP = 21;

// The component library's own messages.
constexpr MessageId CM_BASE = 0xB000;
// Offset zero, so this message has the value of CM_BASE itself; a test for the CM_ block has to
// include its lower bound.
constexpr MessageId CM_ACTIVATE = CM_BASE + 0;
constexpr MessageId CM_DEACTIVATE = CM_BASE + 1;
constexpr MessageId CM_GOTFOCUS = CM_BASE + 2;
constexpr MessageId CM_LOSTFOCUS = CM_BASE + 3;
constexpr MessageId CM_CANCELMODE = CM_BASE + 4;
constexpr MessageId CM_DIALOGKEY = CM_BASE + 5;
constexpr MessageId CM_DIALOGCHAR = CM_BASE + 6;
constexpr MessageId CM_FOCUSCHANGED = CM_BASE + 7;
constexpr MessageId CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr MessageId CM_PARENTCOLORCHANGED = CM_BASE + 9;
// Offsets are decimal while the base is hexadecimal: + 10 gives 0xB00A, not 0xB010. The value
// 0xB010 belongs to offset 16, CM_CTL3DCHANGED.
constexpr MessageId CM_HITTEST = CM_BASE + 10;
constexpr MessageId CM_VISIBLECHANGED = CM_BASE + 11;
constexpr MessageId CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr MessageId CM_COLORCHANGED = CM_BASE + 13;
constexpr MessageId CM_FONTCHANGED = CM_BASE + 14;
constexpr MessageId CM_CURSORCHANGED = CM_BASE + 15;
constexpr MessageId CM_CTL3DCHANGED = CM_BASE + 16;
constexpr MessageId CM_PARENTCTL3DCHANGED = CM_BASE + 17;
// SetWindowText performs this on the control after WM_SETTEXT has been handled, so a handler sees
// it as a notice about the text and not as a carrier of it: both parameters are 0.
constexpr MessageId CM_TEXTCHANGED = CM_BASE + 18;
constexpr MessageId CM_MOUSEENTER = CM_BASE + 19;
constexpr MessageId CM_MOUSELEAVE = CM_BASE + 20;
constexpr MessageId CM_MENUCHANGED = CM_BASE + 21;
constexpr MessageId CM_APPKEYDOWN = CM_BASE + 22;
constexpr MessageId CM_APPSYSCOMMAND = CM_BASE + 23;
constexpr MessageId CM_BUTTONPRESSED = CM_BASE + 24;
constexpr MessageId CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr MessageId CM_ENTER = CM_BASE + 26;
constexpr MessageId CM_EXIT = CM_BASE + 27;
constexpr MessageId CM_DESIGNHITTEST = CM_BASE + 28;
constexpr MessageId CM_ICONCHANGED = CM_BASE + 29;
constexpr MessageId CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr MessageId CM_INVOKEHELP = CM_BASE + 31;
constexpr MessageId CM_WINDOWHOOK = CM_BASE + 32;
constexpr MessageId CM_RELEASE = CM_BASE + 33;
constexpr MessageId CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr MessageId CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
// This message and the next three share names with WM_ messages but not their offsets:
// WM_SYSCOLORCHANGE is 0x0015, this is 0xB000 + 36 = 0xB024. The WM_ number therefore cannot be
// turned into the CM_ one by adding a base, as it can for CN_.
constexpr MessageId CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr MessageId CM_WININICHANGE = CM_BASE + 37;
// One letter away from CM_FONTCHANGED (offset 14). Both are plain integers, so a mix-up compiles
// without complaint.
constexpr MessageId CM_FONTCHANGE = CM_BASE + 38;
constexpr MessageId CM_TIMECHANGE = CM_BASE + 39;
constexpr MessageId CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr MessageId CM_UIACTIVATE = CM_BASE + 41;
constexpr MessageId CM_UIDEACTIVATE = CM_BASE + 42;
constexpr MessageId CM_DOCWINDOWACTIVATE = CM_BASE + 43;
constexpr MessageId CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr MessageId CM_GETDATALINK = CM_BASE + 45;
constexpr MessageId CM_CHILDKEY = CM_BASE + 46;
constexpr MessageId CM_DRAG = CM_BASE + 47;
constexpr MessageId CM_HINTSHOW = CM_BASE + 48;
constexpr MessageId CM_DIALOGHANDLE = CM_BASE + 49;
constexpr MessageId CM_ISTOOLCONTROL = CM_BASE + 50;
constexpr MessageId CM_RECREATEWND = CM_BASE + 51;
constexpr MessageId CM_INVALIDATE = CM_BASE + 52;
constexpr MessageId CM_SYSFONTCHANGED = CM_BASE + 53;
constexpr MessageId CM_CONTROLCHANGE = CM_BASE + 54;
constexpr MessageId CM_CHANGED = CM_BASE + 55;
constexpr MessageId CM_DOCKCLIENT = CM_BASE + 56;
constexpr MessageId CM_UNDOCKCLIENT = CM_BASE + 57;
constexpr MessageId CM_FLOAT = CM_BASE + 58;
constexpr MessageId CM_BORDERCHANGED = CM_BASE + 59;
constexpr MessageId CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr MessageId CM_PARENTBIDIMODECHANGED = CM_BASE + 61;
constexpr MessageId CM_ALLCHILDRENFLIPPED = CM_BASE + 62;
constexpr MessageId CM_ACTIONUPDATE = CM_BASE + 63;
constexpr MessageId CM_ACTIONEXECUTE = CM_BASE + 64;
constexpr MessageId CM_HINTSHOWPAUSE = CM_BASE + 65;
constexpr MessageId CM_DOCKNOTIFICATION = CM_BASE + 66;
constexpr MessageId CM_MOUSEWHEEL = CM_BASE + 67;
constexpr MessageId CM_ISSHORTCUT = CM_BASE + 68;
// Offset 69 is skipped. Later messages keep their own explicit numbers, so closing the gap would
// shift values that other code may rely on.
constexpr MessageId CM_INVALIDATEDOCKHOST = CM_BASE + 70;
constexpr MessageId CM_SETACTIVECONTROL = CM_BASE + 71;
constexpr MessageId CM_POPUPHWNDDESTROY = CM_BASE + 72;
constexpr MessageId CM_CREATEPOPUP = CM_BASE + 73;
constexpr MessageId CM_DESTROYHANDLE = CM_BASE + 74;
constexpr MessageId CM_MOUSEACTIVATE = CM_BASE + 75;
constexpr MessageId CM_CONTROLLISTCHANGING = CM_BASE + 76;
constexpr MessageId CM_BUFFEREDPRINTCLIENT = CM_BASE + 77;
constexpr MessageId CM_UNTHEMECONTROL = CM_BASE + 78;
constexpr MessageId CM_DOUBLEBUFFEREDCHANGED = CM_BASE + 79;
constexpr MessageId CM_PARENTDOUBLEBUFFEREDCHANGED = CM_BASE + 80;
constexpr MessageId CM_STYLECHANGED = CM_BASE + 81;
// An alias, not a further message: it takes no offset, and a switch cannot list it beside
// CM_STYLECHANGED. It is also distinct from the platform's WM_THEMECHANGED (0x031A).
constexpr MessageId CM_THEMECHANGED = CM_STYLECHANGED;
constexpr MessageId CM_GESTURE = CM_BASE + 82;
constexpr MessageId CM_CUSTOMGESTURESCHANGED = CM_BASE + 83;
constexpr MessageId CM_GESTUREMANAGERCHANGED = CM_BASE + 84;
constexpr MessageId CM_STANDARDGESTURESCHANGED = CM_BASE + 85;
constexpr MessageId CM_INPUTLANGCHANGE = CM_BASE + 86;
constexpr MessageId CM_TABLETOPTIONSCHANGED = CM_BASE + 87;
constexpr MessageId CM_PARENTTABLETOPTIONSCHANGED = CM_BASE + 88;
constexpr MessageId CM_CUSTOMSTYLECHANGED = CM_BASE + 89;
// Differs from CM_SYSFONTCHANGED (offset 53, 0xB035) by a single S; this one is 0xB05A.
constexpr MessageId CM_SYSFONTSCHANGED = CM_BASE + 90;
// Highest offset in use, 0xB05B. New messages go after it and must stay below CN_BASE (0xBC00),
// where the reflected block starts.
constexpr MessageId CM_PARENTVISIBLECHANGED = CM_BASE + 91;

// Pins the numbering at compile time: 0xB000 + 81 = 0xB051. It trips when the base or this one
// offset changes, but an edit to another entry's offset passes unnoticed.
static_assert(CM_STYLECHANGED == 0xB051);

// Window messages reflected back to the control that caused them.
constexpr MessageId CN_BASE = 0xBC00;
// The offset is a literal because this header declares no WM_ constant with that number; the rule
// is the same as for the rest, giving 0xBC2F.
constexpr MessageId CN_CHARTOITEM = CN_BASE + 0x002F;
// A reflected number is the window message plus CN_BASE, here 0xBC00 + 0x0111 = 0xBD11, and
// subtracting the base gives the original back. This works for messages below WM_USER: 0x03FF
// lands on 0xBFFF, the end of the application range, while 0x0400 would fall outside it.
constexpr MessageId CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr MessageId CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr MessageId CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr MessageId CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr MessageId CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr MessageId CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
constexpr MessageId CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr MessageId CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr MessageId CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr MessageId CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr MessageId CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr MessageId CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr MessageId CN_VSCROLL = CN_BASE + WM_VSCROLL;
// The separate number lets a control tell a reflected key, 0xBD00, from the ordinary WM_KEYDOWN,
// 0x0100, and handle the two differently.
constexpr MessageId CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr MessageId CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr MessageId CN_CHAR = CN_BASE + WM_CHAR;
constexpr MessageId CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr MessageId CN_SYSCHAR = CN_BASE + WM_SYSCHAR;

} // namespace vcl
