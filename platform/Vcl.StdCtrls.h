// The platform's Vcl.StdCtrls unit: labels, edits, memos, combo boxes, buttons,
// check boxes, radio buttons, scroll bars and group boxes.
//
// The windowed controls are native-backed: a Qt widget does the editing, but every
// event reaches the control's WindowProc first, and the widget's notifications come
// back as the platform's CN_COMMAND / CN_HSCROLL messages, so hooks see them too.
// A control keeps its state in fields while it has no window and pushes it to the
// widget when the window is made.
#pragma once

#include <memory>

#include "System.Classes.h"
#include "Vcl.Controls.h"
#include "Vcl.Graphics.h"

namespace vcl {

class TCustomForm;

// Notification codes of the native controls (the high word of CN_COMMAND's WParam).
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
// Scroll codes of WM_HSCROLL / WM_VSCROLL.
constexpr WORD SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
               SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
               SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6, SB_BOTTOM = 7, SB_RIGHT = 7,
               SB_ENDSCROLL = 8;

VCL_ENUM(TTextLayout, tlTop, tlCenter, tlBottom);
VCL_ENUM(TEllipsisPosition, epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis);

// ---- TLabel ----------------------------------------------------------------------------

class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);
    VCL_CLASS(TCustomLabel, TGraphicControl)

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
    void SetTransparent(bool Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    TEllipsisPosition EllipsisPosition() const { return FEllipsisPosition; }
    void SetEllipsisPosition(TEllipsisPosition Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    void SetAutoSize(bool Value) override;

    // The DT_* flags the label draws with (alignment, wrapping, prefix, ellipsis).
    UINT DrawTextFlags() const;
    // The colour the caption is drawn in: the style's label colour when styled with
    // seFont, else Font.Color (grey text when disabled).
    TColor TextColor() const;

protected:
    void Paint() override;
    virtual void DoDrawText(TRect& Rect, UINT Flags);
    virtual String GetLabelText() const { return Caption(); }
    void AdjustBounds();
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMDialogChar(TMessage& Message);
    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

private:
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    TEllipsisPosition FEllipsisPosition = epNone;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
    VCL_CLASS(TLabel, TCustomLabel)
};

// ---- TEdit -----------------------------------------------------------------------------

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    VCL_CLASS(TCustomEdit, TWinControl)

    WideChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(WideChar Value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);   // 0: no limit; a longer text is cut
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool NumbersOnly() const { return FNumbersOnly; }
    void SetNumbersOnly(bool Value);
    String TextHint() const { return FTextHint; }
    void SetTextHint(const String& Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    // A one-line edit entered from the keyboard or by the program selects its whole text.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }

    // Selection in characters (code points).
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    String SelText() const;
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(String()); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    virtual void Change();
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    // Keeps the text within MaxLength.
    void SetTextValue(const String& Value) override;
    void Dispatch(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    virtual void CNCommand(TMessage& Message);
    virtual bool IsMultiLine() const { return false; }
    // Pushes the settings to the window (a memo pushes its own kind); nothing without one.
    virtual void PushOptions();

private:
    String LimitText(const String& Value) const;
    WideChar FPasswordChar = 0;
    int FMaxLength = 0;
    bool FReadOnly = false;
    bool FNumbersOnly = false;
    String FTextHint;
    TBorderStyle FBorderStyle = bsSingle;
    TAlignment FAlignment = taLeftJustify;
    bool FModified = false;
    bool FAutoSelect = true;
    int FSelStart = 0;
    int FSelLength = 0;
    TNotifyEvent FOnChange;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
    VCL_CLASS(TEdit, TCustomEdit)
};

// ---- TMemo -----------------------------------------------------------------------------

VCL_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth);

class TCustomMemo;

// The lines of a memo, read from and written to the memo's text (so they always
// agree with what the widget shows).
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TCustomMemo* AMemo) : FMemo(AMemo) {}
    VCL_CLASS(TMemoStrings, TStrings)
    int Add(const String& S) override;
    void Insert(int Index, const String& S) override;
    void Delete(int Index) override;
    void Clear() override;
    void SetText(const String& Value) override;
    void Invalidate() { FValid = false; }

protected:
    String Get(int Index) const override;
    int GetCount() const override;
    void Put(int Index, const String& S) override;

private:
    const std::vector<String>& Lines() const;
    void Store(const std::vector<String>& Lines);
    TCustomMemo* FMemo;
    mutable std::vector<String> FLines;
    mutable bool FValid = false;
};

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;
    VCL_CLASS(TCustomMemo, TCustomEdit)

    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value);
    // Shows the end of the text (the newest line of a log).
    void ScrollToEnd();

protected:
    friend class TMemoStrings;
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    void SetTextValue(const String& Value) override;
    void CMTextChanged(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    bool IsMultiLine() const override { return true; }
    // Appends a line at the end without rebuilding the widget's text.
    void AppendLine(const String& S);
    void PushOptions() override;

private:
    std::unique_ptr<TMemoStrings> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
    VCL_CLASS(TMemo, TCustomMemo)
};

// ---- TComboBox ---------------------------------------------------------------------------

VCL_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable);

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;
    VCL_CLASS(TCustomComboBox, TWinControl)

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    int ItemIndex() const;
    void SetItemIndex(int Value);   // -1 clears the selection; no events fire
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value);
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    String TextHint() const { return FTextHint; }
    void SetTextHint(const String& Value);
    void Clear();
    void SelectAll();

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    TNotifyEvent OnSelect() const { return FOnSelect; }
    void SetOnSelect(TNotifyEvent Value) { FOnSelect = std::move(Value); }
    TNotifyEvent OnDropDown() const { return FOnDropDown; }
    void SetOnDropDown(TNotifyEvent Value) { FOnDropDown = std::move(Value); }
    TNotifyEvent OnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(TNotifyEvent Value) { FOnCloseUp = std::move(Value); }

protected:
    virtual void Change();
    // A selection made by the user: OnSelect, or OnChange when OnSelect is not set.
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    String GetText() const override;
    void SetTextValue(const String& Value) override;
    void Dispatch(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    virtual void CNCommand(TMessage& Message);
    void ItemsChanged();
    void SelectItemOfText(const String& Value);
    // Push the list and the options to the window (TComboBoxPeer).
    void PushItems();
    void PushComboOptions();


private:
    TComboBoxStyle FStyle = csDropDown;
    std::unique_ptr<TStringList> FItems;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    bool FSorted = false;
    int FMaxLength = 0;
    String FTextHint;
    TNotifyEvent FOnChange, FOnSelect, FOnDropDown, FOnCloseUp;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
    VCL_CLASS(TComboBox, TCustomComboBox)
};

// ---- Buttons -----------------------------------------------------------------------------

class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    VCL_CLASS(TButtonControl, TWinControl)
    // Lets the caption break onto several lines within the control's width.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    // While set, changing the check state does not fire OnClick.
    bool ClicksDisabled() const { return FClicksDisabled; }
    void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
    void Dispatch(TMessage& Message) override;
    virtual void CNCommand(TMessage& Message);
    void CMTextChanged(TMessage& Message) override;
    void PushCaption();
    void PushWordWrap();

private:
    bool FClicksDisabled = false;
    bool FWordWrap = false;
};

class TCustomButton : public TButtonControl {
public:
    explicit TCustomButton(TComponent* AOwner);
    VCL_CLASS(TCustomButton, TButtonControl)

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool ElevationRequired() const { return FElevationRequired; }
    void SetElevationRequired(bool Value);
    // True while Enter would click this button (it is focused, or it is the default
    // button and no other button has the focus).
    bool Active() const { return FActive; }

    // Sets the parent form's ModalResult, then fires OnClick.
    void Click() override;

protected:
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    void CMDialogKey(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMFocusChanged(TMessage& Message) override;
    void PushButtonLook();
    // Works out whether Enter would click this button now.
    void UpdateActive(TWinControl* FocusedControl);

private:
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    TModalResult FModalResult = mrNone;
    bool FElevationRequired = false;
};

class TButton : public TCustomButton {
public:
    explicit TButton(TComponent* AOwner) : TCustomButton(AOwner) {}
    VCL_CLASS(TButton, TCustomButton)
};

VCL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed);

class TCustomCheckBox : public TButtonControl {
public:
    explicit TCustomCheckBox(TComponent* AOwner);
    VCL_CLASS(TCustomCheckBox, TButtonControl)

    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    // Changing the state fires OnClick (as the platform does).
    void SetState(TCheckBoxState Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);

protected:
    // The user clicked: the next state in the cycle unchecked, checked (, grayed).
    virtual void Toggle();
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    void CNCommand(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void PushCheckState();

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TLeftRight FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
    VCL_CLASS(TCheckBox, TCustomCheckBox)
};

// Radio buttons with the same parent form one group: checking one unchecks the others.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    VCL_CLASS(TRadioButton, TButtonControl)

    bool Checked() const { return FChecked; }
    // Checking fires OnClick and unchecks the siblings.
    void SetChecked(bool Value);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value) { FAlignment = Value; }

protected:
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    void CNCommand(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    // Tells the form's arrow keys that this is a radio button (DLGC_RADIOBUTTON).
    void WMGetDlgCode(TMessage& Message) override;
    void PushCheckState();

private:
    void TurnSiblingsOff();
    bool FChecked = false;
    TLeftRight FAlignment = taRightJustify;
};

// ---- TScrollBar -----------------------------------------------------------------------------

VCL_ENUM(TScrollBarKind, sbHorizontal, sbVertical);
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* AOwner);
    VCL_CLASS(TScrollBar, TWinControl)

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const { return FMin; }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    int Position() const { return FPosition; }
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value);
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value);
    // Position is kept within Min .. Max - PageSize + 1 (the platform's range).
    void SetParams(int APosition, int AMin, int AMax);

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    TScrollEvent OnScroll() const { return FOnScroll; }
    void SetOnScroll(TScrollEvent Value) { FOnScroll = std::move(Value); }

protected:
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    void Dispatch(TMessage& Message) override;
    void CNScroll(TMessage& Message);
    void PushScrollParams();
    int MaxPosition() const;

private:
    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0, FMax = 100, FPosition = 0, FPageSize = 0, FSmallChange = 1, FLargeChange = 1;
    TNotifyEvent FOnChange;
    TScrollEvent FOnScroll;
};

// ---- TGroupBox --------------------------------------------------------------------------------

class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner);
    VCL_CLASS(TCustomGroupBox, TCustomControl)
    void AdjustClientRect(TRect& Rect) const override;

protected:
    void Paint() override;
    void CMTextChanged(TMessage& Message) override;
};

class TGroupBox : public TCustomGroupBox {
public:
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
    VCL_CLASS(TGroupBox, TCustomGroupBox)
};

// True when the control draws with the active custom style's element E.
bool IsStyledElement(const TControl* Control, TStyleElement E);

// Push buttons copy their face (the style's bevel under the caption) from a picture
// drawn once per look, where the copy has the very pixels of drawing it in place.
// Off, every face is drawn anew (to compare the two).
void SetButtonFaceReuse(bool Enabled);

// Registers the unit's published classes with the class registry (the platform's
// start, RegisterPlatformClasses, calls it).
void RegisterStdControls();

} // namespace vcl
