// The control under the mouse, capture, controls found by window and by point, and
// synthetic input. Part of the Vcl.Controls unit; include Vcl.Controls.h.
#pragma once

#include "Vcl.Controls.h"

namespace vcl {

// ---- globals of the unit -------------------------------------------------------------

// The control under the mouse (windowed or graphic), as tracked for CM_MOUSEENTER/LEAVE.
TControl* MouseControl();
// The control that has captured the mouse, or null.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// Forgets Control as the mouse or capture control (it goes away or leaves its parent).
void ReleaseMouseTracking(TControl* Control);
// Makes Control the control under the mouse: CM_MOUSELEAVE to the previous one,
// CM_MOUSEENTER to the new one.
void SetMouseControl(TControl* Control);
// The control that owns the window, or null.
TWinControl* FindControl(HWND Handle);
// The innermost enabled control at a screen point.
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled);
// The innermost windowed control at a screen point.
TWinControl* FindVCLWindow(TPoint Pos);
// The form (or other top-level container) a control stands on.
TCustomForm* GetParentForm(TControl* Control, bool TopForm = true);
TWinControl* GetTopParent(TControl* Control);
// Current mouse position in screen coordinates.
TPoint MousePos();

// ---- synthetic input ---------------------------------------------------------------------
// Delivers input the way the desktop does, as backend events to the control's window
// (a graphic control's parent window), so every WindowProc on the way sees it. Tests
// and the modal driver use these. An exception a handler raises comes out of the call.

enum TInputAction { iaPress, iaRelease, iaDoubleClick, iaMove };
void SendMouseInput(TControl* Control, TInputAction Action, TMouseButton Button, TPoint ClientPos,
                    TShiftState Shift = {});
void SendWheelInput(TControl* Control, TPoint ClientPos, int WheelDelta, TShiftState Shift = {});
// A context-menu request at a client point (Pos (-1, -1): from the keyboard).
void SendContextMenuInput(TControl* Control, TPoint ClientPos);
// A key press or release at a windowed control; Text is what the key types (empty
// for keys that type nothing).
void SendKeyInput(TWinControl* Control, TInputAction Action, Word Key, TShiftState Shift = {},
                  const String& Text = {});
// The pop-up menu now showing: chooses its item (by caption, "&" ignored) or closes it.
bool ChooseActiveMenuItem(const String& Caption);

} // namespace vcl
