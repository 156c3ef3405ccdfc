// What the standard controls ask of their windows beyond what every windowed
// control asks (Vcl.Controls.Peer.h): an edit's selection and options, a memo's
// lines, a button's caption and check state, a combo box's list, a scroll bar's
// range. Each control keeps its state and pushes it here; the window reports what
// the user did as the platform's notifications, through the control's WindowProc
// (CN_COMMAND with EN_CHANGE, BN_CLICKED, CBN_SELCHANGE…, CN_HSCROLL/CN_VSCROLL).
//
// The backend makes each kind's peer in its factory below; a test may put a peer
// of its own under a control by overriding the control's CreatePeer.
#pragma once

#include "Vcl.Controls.Peer.h"
#include "Vcl.StdCtrls.h"

namespace vcl {

// ---- edits -----------------------------------------------------------------------------

// The editing the one-line edit and the memo share.
class TCustomEditPeer : public virtual TWinControlPeer {
public:
    virtual void SelectAll() = 0;
    virtual void Undo() = 0;
};

// What a one-line edit shows besides its text.
struct TEditOptions {
    int MaxLength = 0;   // 0: no limit
    bool ReadOnly = false;
    String TextHint;
    bool Border = true;
    TAlignment Alignment = taLeftJustify;
    bool NumbersOnly = false;
    WideChar PasswordChar = 0;   // shown for every character; 0 shows the text
};

class TEditPeer : public TCustomEditPeer {
public:
    virtual void SetOptions(const TEditOptions& Options) = 0;
    // The selection in characters (code points); SelStart is the caret when nothing
    // is selected.
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    // Selects Length characters from Start; with Length 0 the caret goes to Start.
    virtual void SetSelection(int Start, int Length) = 0;
};

// What a memo shows besides its text.
struct TMemoOptions {
    TScrollStyle ScrollBars = ssNone;
    bool WordWrap = true;   // long lines wrap at the window's width (not with a horizontal bar)
    bool ReadOnly = false;
    bool WantTabs = false;  // Tab types a tab instead of moving the focus
    String TextHint;
    bool Border = true;
};

class TMemoPeer : public TCustomEditPeer {
public:
    virtual void SetOptions(const TMemoOptions& Options) = 0;
    // Adds S as the last line without rebuilding the text; reports no change.
    virtual void AppendLine(const String& S) = 0;
    // Shows the end of the text.
    virtual void ScrollToEnd() = 0;
};

// ---- the combo box ------------------------------------------------------------------------

// What a combo box shows besides its text and list.
struct TComboBoxOptions {
    int DropDownCount = 8;   // the items the open list shows without scrolling
    int MaxLength = 0;       // of the edit's text; 0: no limit
    String TextHint;
};

// The window reports the user's doing as CN_COMMAND: CBN_SELCHANGE (the chosen item's
// index in LParam), CBN_EDITCHANGE, CBN_DROPDOWN and CBN_CLOSEUP. An editable combo's
// text is the window's text; a fixed list's text is its selected item.
class TComboBoxPeer : public virtual TWinControlPeer {
public:
    // Replaces the list and selects ItemIndex (-1: none). An editable combo shows the
    // selected item's text, or keeps its own text when none is selected.
    virtual void SetItems(const TStrings& Items, int ItemIndex) = 0;
    // Selects the item (-1: none) without a notification.
    virtual void SetItemIndex(int Index) = 0;
    virtual void SetOptions(const TComboBoxOptions& Options) = 0;
    virtual bool DroppedDown() const = 0;
    virtual void SetDroppedDown(bool Value) = 0;
    // Selects the edit's whole text.
    virtual void SelectAll() = 0;
};

// ---- buttons -----------------------------------------------------------------------------

class TButtonControlPeer : public virtual TWinControlPeer {
public:
    // The caption keeps its "&" marks for the underline; the accelerator itself is
    // the platform's (Alt+letter reaches the control as CM_DIALOGCHAR).
    virtual void SetCaption(const String& Caption) = 0;
    // Lets the caption break onto several lines within the control's width.
    virtual void SetWordWrap(bool Value) = 0;
};

class TButtonPeer : public TButtonControlPeer {
public:
    // Shows the button as the one Enter clicks now.
    virtual void SetActive(bool Value) = 0;
    // Shows the shield of a command that needs elevated rights.
    virtual void SetShield(bool Value) = 0;
};

// A box (or circle) beside a caption; clicks anywhere on the control count.
class TCheckControlPeer : public TButtonControlPeer {
public:
    // taLeftJustify puts the caption left of the box.
    virtual void SetAlignment(TLeftRight Value) = 0;
};

class TCheckBoxPeer : public TCheckControlPeer {
public:
    // AllowGrayed lets the user reach cbGrayed too.
    virtual void SetState(TCheckBoxState State, bool AllowGrayed) = 0;
};

class TRadioButtonPeer : public TCheckControlPeer {
public:
    // The control unchecks its group itself; the window shows this button alone.
    virtual void SetChecked(bool Value) = 0;
};

// ---- the scroll bar --------------------------------------------------------------------------

struct TScrollBarParams {
    TScrollBarKind Kind = sbHorizontal;
    int Min = 0;
    int MaxPosition = 100;   // the highest position the thumb can take
    int SmallChange = 1;
    int PageStep = 1;        // the page the thumb stands for and a click beside it moves
    int Position = 0;
};

// The window reports the user's scrolling as CN_HSCROLL or CN_VSCROLL (the scroll
// code, and the thumb's position in LParam); the control decides the position.
class TScrollBarPeer : public virtual TWinControlPeer {
public:
    virtual void SetParams(const TScrollBarParams& Params) = 0;
};

// ---- the backend's peers -------------------------------------------------------------------

TEditPeer* CreateEditPeer(TCustomEdit* Edit);
TMemoPeer* CreateMemoPeer(TCustomMemo* Memo);
TComboBoxPeer* CreateComboBoxPeer(TCustomComboBox* ComboBox);
TButtonPeer* CreateButtonPeer(TCustomButton* Button);
TCheckBoxPeer* CreateCheckBoxPeer(TCustomCheckBox* CheckBox);
TRadioButtonPeer* CreateRadioButtonPeer(TRadioButton* RadioButton);
TScrollBarPeer* CreateScrollBarPeer(TScrollBar* ScrollBar);

} // namespace vcl
