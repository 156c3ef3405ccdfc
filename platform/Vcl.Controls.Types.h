// The control model's enumerations, sets, stock cursors, modal results, event
// types and message decoding helpers. Part of the Vcl.Controls unit; include
// Vcl.Controls.h.
#pragma once

#include <cstdint>
#include <functional>

#include "System.Classes.h"
#include "System.Types.h"
#include "System.UITypes.h"
#include "Winapi.Messages.h"
#include "Winapi.Windows.h"

namespace vcl {

// ---- enumerations and sets ------------------------------------------------------

VCL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom);
using TAlignSet = Set<TAlign, uint8_t>;

VCL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom);
using TAnchors = Set<TAnchorKind, uint8_t>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };


VCL_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin);
using TBorderStyle = TFormBorderStyle;   // controls use bsNone and bsSingle only

VCL_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace);
VCL_ENUM(TBevelKind, bkNone, bkTile, bkSoft, bkFlat);
VCL_ENUM(TBevelEdge, beLeft, beTop, beRight, beBottom);
using TBevelEdges = Set<TBevelEdge, uint8_t>;
using TBevelWidth = int;
using TBorderWidth = int;

VCL_ENUM(TStyleElement, seFont, seClient, seBorder);
using TStyleElements = Set<TStyleElement, uint8_t>;

enum TControlStyleItem {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed,
    csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible,
    csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector, csActionClient,
    csMenuEvents, csNeedsBorderPaint, csParentBackground, csPannable, csAlignWithMargins,
    csGestures, csPaintBlackOpaqueOnGlass, csOverrideStylePaint
};
using TControlStyle = Set<TControlStyleItem, uint32_t>;

enum TControlStateItem {
    csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing,
    csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking, csDesignerHide,
    csPanning, csRecreating, csAligning, csGlassPaint, csPrintClient
};
using TControlState = Set<TControlStateItem, uint32_t>;

// The stock cursors.
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = -22;

// Modal results (equal to the platform's dialog button identifiers).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrTryAgain = 10;
constexpr TModalResult mrContinue = 11;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

// ---- events --------------------------------------------------------------------

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, WideChar& Key)>;
using TCanResizeEvent = std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;

// ---- message decoding helpers ----------------------------------------------------

// The shift state of a mouse message's MK_ flags; Alt comes from the keyboard state.
TShiftState MouseKeysToShiftState(WPARAM Keys);
// The shift state of a key message's key data (Alt is bit 29) plus Shift and Ctrl
// from the keyboard state.
TShiftState KeyDataToShiftState(LPARAM KeyData);
TShiftState KeyboardStateToShiftState();
// True when Caption holds Key (a character code) as its "&" accelerator.
bool IsAccel(Word VK, const String& Caption);
// Caption without its accelerator marks ("&&" stays one "&").
String StripHotkey(const String& Caption);

} // namespace vcl
