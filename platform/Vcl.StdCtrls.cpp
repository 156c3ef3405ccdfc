// The standard controls' own behaviour. What touches a widget lives in
// platform/qt/QtStdCtrls.cpp; here is what holds with or without a window.
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vcl {

bool IsStyledElement(const TControl* Control, TStyleElement E) {
    return StyleServices()->Enabled() && TStyleManager::IsCustomStyleActive() && Control &&
           Control->StyleElements().Contains(E);
}

// ---- TCustomLabel ------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() + csReplicatable - csOpaque);
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (Transparent() == Value) return;
    SetControlStyle(Value ? ControlStyle() - csOpaque : ControlStyle() + csOpaque);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition Value) {
    if (FEllipsisPosition == Value) return;
    FEllipsisPosition = Value;
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetAutoSize(bool Value) {
    TGraphicControl::SetAutoSize(Value);
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

UINT TCustomLabel::DrawTextFlags() const {
    static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    static constexpr UINT Ellipses[] = {0, DT_PATH_ELLIPSIS, DT_END_ELLIPSIS, DT_WORD_ELLIPSIS};
    UINT Flags = DT_EXPANDTABS | Alignments[FAlignment];
    if (FWordWrap) Flags |= DT_WORDBREAK;
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    if (!AutoSize()) Flags |= Ellipses[FEllipsisPosition];
    return Flags;
}

TColor TCustomLabel::TextColor() const {
    if (IsStyledElement(this, seFont)) {
        TCustomStyleServices* S = StyleServices();
        TColor C = clWindowText;
        S->GetElementColor(S->GetElementDetails(Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled),
                           ecTextColor, C);
        return C;
    }
    return Enabled() ? Font()->Color() : clGrayText;
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
    String Text = GetLabelText();
    // An empty caption (or a lone "&") still measures one line high.
    if ((Flags & DT_CALCRECT) && (Text.empty() || (FShowAccelChar && Text == "&"))) Text += ' ';
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    C->Font()->SetColor(TextColor());
    C->Brush()->SetStyle(bsClear);
    C->DrawText(Text, Rect, Flags);
}

void TCustomLabel::Paint() {
    TCanvas* C = Canvas();
    if (!Transparent()) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(IsStyledElement(this, seClient) ? StyleServices()->GetStyleColor(scWindow)
                                                             : Color());
        C->FillRect(ClientRect());
    }
    TRect R = ClientRect();
    const UINT Flags = DrawTextFlags();
    if (FLayout != tlTop) {
        TRect Calc = R;
        DoDrawText(Calc, Flags | DT_CALCRECT);
        const int Free = Height() - Calc.Bottom;
        R.Offset(0, FLayout == tlBottom ? Free : Free / 2);
    }
    DoDrawText(R, Flags);
}

void TCustomLabel::AdjustBounds() {
    if (!AutoSize() || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
    TRect R = ClientRect();
    if (!FWordWrap) R.Right = R.Left + 0x7FFF;
    DoDrawText(R, (DrawTextFlags() & ~UINT(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) | DT_CALCRECT);
    int X = Left();
    // A right-aligned label keeps its right edge, a centred one its centre.
    if (FAlignment == taRightJustify) X += Width() - R.Right;
    else if (FAlignment == taCenter) X += (Width() - R.Right) / 2;
    SetBounds(X, Top(), R.Right, R.Bottom);
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
    TGraphicControl::CMFontChanged(Message);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message) {
    if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(static_cast<Word>(Message.WParam), Caption()) &&
        FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
    }
}

void TCustomLabel::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGCHAR) CMDialogChar(Message);
    else TGraphicControl::Dispatch(Message);
}

// ---- TCustomEdit ---------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle(ControlStyle() - csSetCaption + csDoubleClicks);
    SetBounds(0, 0, 121, 23);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

String TCustomEdit::LimitText(const String& Value) const {
    if (FMaxLength <= 0 || Utf8Length(Value) <= size_t(FMaxLength)) return Value;
    return Utf8Slice(Value, 0, size_t(FMaxLength));
}

void TCustomEdit::SetPasswordChar(WideChar Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    PushEditOptions();
}

void TCustomEdit::SetMaxLength(int Value) {
    Value = std::max(0, Value);
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    PushEditOptions();
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    PushEditOptions();
}

void TCustomEdit::SetNumbersOnly(bool Value) {
    if (FNumbersOnly == Value) return;
    FNumbersOnly = Value;
    PushEditOptions();
}

void TCustomEdit::SetTextHint(const String& Value) {
    if (FTextHint == Value) return;
    FTextHint = Value;
    PushEditOptions();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    PushEditOptions();
}

void TCustomEdit::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    PushEditOptions();
}

String TCustomEdit::SelText() const {
    return Utf8Slice(Text(), size_t(SelStart()), size_t(SelLength()));
}

void TCustomEdit::ClearSelection() {
    if (ReadOnly() || SelLength() == 0) return;
    const String T = Text();
    const size_t Start = size_t(SelStart()), Count = size_t(SelLength());
    const int NewStart = SelStart();
    SetText(Utf8Slice(T, 0, Start) + Utf8Slice(T, Start + Count));
    SetSelStart(NewStart);
    SetSelLength(0);
}

void TCustomEdit::CopyToClipboard() {
    if (FPasswordChar == 0 && SelLength() > 0) Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
    if (FPasswordChar != 0 || FReadOnly) return;
    CopyToClipboard();
    ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
    if (FReadOnly) return;
    const String Pasted = Clipboard()->AsText();
    const String T = Text();
    const int Start = SelStart();
    const String NewText = Utf8Slice(T, 0, size_t(Start)) + Pasted + Utf8Slice(T, size_t(Start + SelLength()));
    SetText(LimitText(NewText));
    SetSelStart(std::min<int>(Start + int(Utf8Length(Pasted)), int(Utf8Length(Text()))));
    SetSelLength(0);
}

void TCustomEdit::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomEdit::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_COMMAND) CNCommand(Message);
    else TWinControl::Dispatch(Message);
}

void TCustomEdit::CNCommand(TMessage& Message) {
    if (HIWORD(Message.WParam) == EN_CHANGE) {
        FModified = true;
        Change();
    }
}

void TCustomEdit::SetTextValue(const String& Value) { TWinControl::SetTextValue(LimitText(Value)); }

// A text set by the program reports its change here; the user's edits come from the
// widget as EN_CHANGE.
void TCustomEdit::CMTextChanged(TMessage& Message) {
    TWinControl::CMTextChanged(Message);
    Change();
}

// ---- TMemoStrings --------------------------------------------------------------------------

namespace {

// The platform's split: lines end at CR LF, LF or CR; a final line break adds no line.
std::vector<String> SplitLines(const String& Text) {
    std::vector<String> Lines;
    String Line;
    for (size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\r' || C == '\n') {
            Lines.push_back(Line);
            Line.clear();
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
        } else {
            Line += C;
        }
    }
    if (!Line.empty()) Lines.push_back(Line);
    return Lines;
}

String JoinLines(const std::vector<String>& Lines) {
    String Text;
    for (size_t I = 0; I < Lines.size(); ++I) {
        if (I > 0) Text += "\r\n";
        Text += Lines[I];
    }
    return Text;
}

} // namespace

const std::vector<String>& TMemoStrings::Lines() const {
    if (!FValid) {
        FLines = SplitLines(FMemo->Text());
        FValid = true;
    }
    return FLines;
}

// The lines are read back from the text: a stored line may hold line breaks.
void TMemoStrings::Store(const std::vector<String>& NewLines) {
    FMemo->SetText(JoinLines(NewLines));
    FValid = false;
}

String TMemoStrings::Get(int Index) const {
    CheckIndex(Index, GetCount());
    return Lines()[size_t(Index)];
}

int TMemoStrings::GetCount() const { return static_cast<int>(Lines().size()); }

void TMemoStrings::Put(int Index, const String& S) {
    CheckIndex(Index, GetCount());
    std::vector<String> L = Lines();
    L[size_t(Index)] = S;
    Store(L);
}

int TMemoStrings::Add(const String& S) {
    const int Index = GetCount();
    Insert(Index, S);
    return Index;
}

void TMemoStrings::Insert(int Index, const String& S) {
    CheckIndex(Index, GetCount() + 1);
    // Adding at the end is what a log does all day: append without rebuilding.
    if (Index == GetCount() && S.find_first_of("\r\n") == String::npos) {
        FMemo->AppendLine(S);
        return;
    }
    std::vector<String> L = Lines();
    L.insert(L.begin() + Index, S);
    Store(L);
}

void TMemoStrings::Delete(int Index) {
    CheckIndex(Index, GetCount());
    std::vector<String> L = Lines();
    L.erase(L.begin() + Index);
    Store(L);
}

void TMemoStrings::Clear() { Store({}); }

void TMemoStrings::SetText(const String& Value) { FMemo->SetText(Value); }

// ---- TCustomMemo -----------------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
    SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    PushMemoOptions();
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    PushMemoOptions();
}

void TCustomMemo::SetWantTabs(bool Value) {
    if (FWantTabs == Value) return;
    FWantTabs = Value;
    PushMemoOptions();
}

void TCustomMemo::SetTextValue(const String& Value) {
    FLines->Invalidate();
    TWinControl::SetTextValue(Value);
}

void TCustomMemo::CMTextChanged(TMessage& Message) {
    FLines->Invalidate();
    TCustomEdit::CMTextChanged(Message);
}

void TCustomMemo::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == EN_CHANGE) FLines->Invalidate();
    TCustomEdit::Dispatch(Message);
}

// ---- TCustomComboBox ---------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
    SetBounds(0, 0, 145, 23);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    FItems->SetOnChange([this](TObject*) { ItemsChanged(); });
}

TCustomComboBox::~TCustomComboBox() { FItems->SetOnChange({}); }

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    const String OldText = Text();
    FStyle = Value;
    if (HandleAllocated()) RecreateWnd();
    if (FStyle != csDropDownList) SetTextValue(OldText);
}

void TCustomComboBox::SetDropDownCount(int Value) {
    FDropDownCount = std::max(1, Value);
    PushComboOptions();
}

void TCustomComboBox::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    FItems->SetSorted(Value);
}

void TCustomComboBox::SetMaxLength(int Value) {
    FMaxLength = std::max(0, Value);
    PushComboOptions();
}

void TCustomComboBox::SetTextHint(const String& Value) {
    FTextHint = Value;
    PushComboOptions();
}

void TCustomComboBox::Clear() {
    SetItemIndex(-1);
    FItems->Clear();
    if (FStyle != csDropDownList) SetTextValue(String());
}

void TCustomComboBox::ItemsChanged() {
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    PushItems();
}

String TCustomComboBox::GetText() const {
    if (!HandleAllocated() && FStyle == csDropDownList)
        return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String();
    return TWinControl::GetText();
}

// A fixed list can only show one of its items: the text selects the item it names.
void TCustomComboBox::SetTextValue(const String& Value) {
    if (FStyle == csDropDownList) {
        SetItemIndex(FItems->IndexOf(Value));
        return;
    }
    TWinControl::SetTextValue(Value);
    SelectItemOfText(Value);
}

void TCustomComboBox::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomComboBox::Select() {
    if (FOnSelect) FOnSelect(this);
    else Change();
}

void TCustomComboBox::DropDown() {
    if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (FOnCloseUp) FOnCloseUp(this);
}

void TCustomComboBox::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_COMMAND) CNCommand(Message);
    else TWinControl::Dispatch(Message);
}

void TCustomComboBox::CNCommand(TMessage& Message) {
    switch (HIWORD(Message.WParam)) {
    case CBN_SELCHANGE:
        FItemIndex = static_cast<int>(Message.LParam);
        Click();
        Select();
        break;
    case CBN_EDITCHANGE:
        // Typed text selects the item it names, or none.
        FItemIndex = FItems->IndexOf(Text());
        Change();
        break;
    case CBN_DROPDOWN: DropDown(); break;
    case CBN_CLOSEUP: CloseUp(); break;
    default: break;
    }
}

// ---- buttons -----------------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
    // Clicks come from the widget's own notification (BN_CLICKED), which also covers
    // the keyboard; the generic press-and-release click would fire twice.
    SetControlStyle(ControlStyle() - csClickEvents - csDoubleClicks);
    SetTabStop(true);
}

void TButtonControl::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_COMMAND) CNCommand(Message);
    else TWinControl::Dispatch(Message);
}

void TButtonControl::CNCommand(TMessage& Message) {
    if (HIWORD(Message.WParam) == BN_CLICKED) Click();
}

void TButtonControl::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    PushWordWrap();
}

void TButtonControl::CMTextChanged(TMessage& Message) {
    TWinControl::CMTextChanged(Message);
    PushCaption();
}

TCustomButton::TCustomButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 75, 25);
}

void TCustomButton::SetDefault(bool Value) {
    if (FDefault == Value) return;
    FDefault = Value;
    TCustomForm* Form = GetParentForm(this);
    UpdateActive(Form ? Form->ActiveControl() : nullptr);
}

void TCustomButton::SetElevationRequired(bool Value) {
    if (FElevationRequired == Value) return;
    FElevationRequired = Value;
    PushButtonLook();
}

void TCustomButton::UpdateActive(TWinControl* FocusedControl) {
    const bool WasActive = FActive;
    if (dynamic_cast<TCustomButton*>(FocusedControl)) FActive = FocusedControl == this;
    else FActive = FDefault;
    if (WasActive != FActive) PushButtonLook();
}

void TCustomButton::Click() {
    if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TCustomButton::CMDialogKey(TMessage& Message) {
    const Word Key = static_cast<Word>(Message.WParam);
    const bool Plain = KeyDataToShiftState(Message.LParam).Empty();
    if (((Key == VK_RETURN && FActive) || (Key == VK_ESCAPE && FCancel)) && Plain && IsEnabledInParents() &&
        Showing()) {
        Click();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogKey(Message);
}

void TCustomButton::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}

void TCustomButton::CMFocusChanged(TMessage& Message) {
    UpdateActive(reinterpret_cast<TWinControl*>(Message.LParam));
    TButtonControl::CMFocusChanged(Message);
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    if (Value == cbGrayed && !FAllowGrayed) Value = cbUnchecked;
    if (FState == Value) return;
    FState = Value;
    PushCheckState();
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetAllowGrayed(bool Value) {
    if (FAllowGrayed == Value) return;
    FAllowGrayed = Value;
    if (!Value && FState == cbGrayed) SetState(cbUnchecked);
    PushCheckState();
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    PushCheckState();
}

void TCustomCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

// The widget toggled itself; the control decides the state and fires OnClick once.
void TCustomCheckBox::CNCommand(TMessage& Message) {
    if (HIWORD(Message.WParam) != BN_CLICKED) return;
    Toggle();
    PushCheckState();
}

void TCustomCheckBox::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        Toggle();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    SetTabStop(Value);
    PushCheckState();
    if (Value) {
        TurnSiblingsOff();
        if (!ClicksDisabled()) Click();
    }
}

void TRadioButton::TurnSiblingsOff() {
    TWinControl* P = Parent();
    if (!P) return;
    for (int I = 0; I < P->ControlCount(); ++I)
        if (auto* Sibling = dynamic_cast<TRadioButton*>(P->Controls(I)); Sibling && Sibling != this)
            Sibling->SetChecked(false);
}

void TRadioButton::CNCommand(TMessage& Message) {
    if (HIWORD(Message.WParam) != BN_CLICKED) return;
    // A click on a checked radio button keeps it checked.
    SetChecked(true);
    PushCheckState();
}

void TRadioButton::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        SetChecked(true);
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}

// ---- TScrollBar -------------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 121, 17);
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    PushScrollParams();
}

int TScrollBar::MaxPosition() const { return std::max(FMin, FMax - std::max(FPageSize - 1, 0)); }

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin) throw EInvalidOperation("Scroll bar property out of range");
    const bool RangeChanged = AMin != FMin || AMax != FMax;
    FMin = AMin;
    FMax = AMax;
    const int NewPosition = std::clamp(APosition, FMin, MaxPosition());
    const bool PositionChanged = NewPosition != FPosition;
    FPosition = NewPosition;
    if (RangeChanged || PositionChanged) PushScrollParams();
    if (PositionChanged) Change();
}

void TScrollBar::SetPageSize(int Value) {
    if (Value < 0 || Value > FMax - FMin + 1) throw EInvalidOperation("Scroll bar property out of range");
    FPageSize = Value;
    SetParams(FPosition, FMin, FMax);
    PushScrollParams();
}

void TScrollBar::SetSmallChange(int Value) {
    FSmallChange = std::max(1, Value);
    PushScrollParams();
}

void TScrollBar::SetLargeChange(int Value) {
    FLargeChange = std::max(1, Value);
    PushScrollParams();
}

void TScrollBar::Change() {
    if (FOnChange) FOnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (FOnScroll) FOnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_HSCROLL || Message.Msg == CN_VSCROLL) CNScroll(Message);
    else TWinControl::Dispatch(Message);
}

// The widget asked to move (WParam: scroll code, high word the thumb position); the
// control decides the new position, the OnScroll handler may change it.
void TScrollBar::CNScroll(TMessage& Message) {
    const int Code = static_cast<int16_t>(LOWORD(Message.WParam));
    int Pos = FPosition;
    switch (Code) {
    case SB_LINEUP: Pos -= FSmallChange; break;
    case SB_LINEDOWN: Pos += FSmallChange; break;
    case SB_PAGEUP: Pos -= FLargeChange; break;
    case SB_PAGEDOWN: Pos += FLargeChange; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: Pos = static_cast<int>(Message.LParam); break;
    case SB_TOP: Pos = FMin; break;
    case SB_BOTTOM: Pos = MaxPosition(); break;
    default: break;
    }
    Pos = std::clamp(Pos, FMin, MaxPosition());
    static constexpr TScrollCode Codes[] = {scLineUp, scLineDown, scPageUp, scPageDown, scPosition,
                                            scTrack, scTop, scBottom, scEndScroll};
    Scroll(Codes[std::clamp(Code, 0, 8)], Pos);
    SetPosition(Pos);
    PushScrollParams();
}

// ---- TCustomGroupBox ----------------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + csAcceptsControls + csSetCaption + csParentBackground);
    SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::AdjustClientRect(TRect& Rect) const {
    TCustomControl::AdjustClientRect(Rect);
    Rect.Top += FontLineHeight(Font());
    Rect.Inflate(-1, -1);
}

void TCustomGroupBox::Paint() {
    TCanvas* C = Canvas();
    const bool StyledClient = IsStyledElement(this, seClient);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(StyledClient ? StyleServices()->GetStyleColor(scWindow) : Color());
    C->FillRect(ClientRect());
    C->Font()->Assign(Font());
    const int H = C->TextHeight("0");
    TRect Frame = ClientRect();
    Frame.Top += H / 2;
    C->Brush()->SetColor(IsStyledElement(this, seBorder) ? StyleServices()->GetStyleColor(scBorder) : clBtnShadow);
    C->FrameRect(Frame);
    if (Caption().empty()) return;
    TRect TextRect = Bounds(8, 0, 0, H);
    C->DrawText(Caption(), TextRect, DT_CALCRECT | DT_SINGLELINE);
    TextRect.Inflate(2, 0);
    C->Brush()->SetColor(StyledClient ? StyleServices()->GetStyleColor(scWindow) : Color());
    C->FillRect(TextRect);
    TextRect.Inflate(-2, 0);
    C->Brush()->SetStyle(bsClear);
    TColor TextColor = Enabled() ? Font()->Color() : clGrayText;
    if (IsStyledElement(this, seFont))
        TextColor = StyleServices()->GetStyleFontColor(Enabled() ? sfGroupBoxTextNormal : sfGroupBoxTextDisabled);
    C->Font()->SetColor(TextColor);
    C->DrawText(Caption(), TextRect, DT_SINGLELINE);
}

void TCustomGroupBox::CMTextChanged(TMessage& Message) {
    Invalidate();
    Realign();
}


// ---- class registration ------------------------------------------------------------------------

namespace {

const std::vector<String> AlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};
const std::vector<String> BorderStyleNames{"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};

// The controls' common published properties live on TControl and TWinControl, so
// every registered control class inherits them.
void RegisterControlBases() {
    RegisterClassInfo<TControl>("TControl", "TComponent")
        .Abstract()
        .Int("Tag", &TControl::Tag, &TControl::SetTag, 0)
        .Int("Left", &TControl::Left, &TControl::SetLeft)
        .Int("Top", &TControl::Top, &TControl::SetTop)
        .Int("Width", &TControl::Width, &TControl::SetWidth)
        .Int("Height", &TControl::Height, &TControl::SetHeight)
        .Bool("Visible", &TControl::Visible, &TControl::SetVisible, 1)
        .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, 1)
        .Str("Hint", &TControl::Hint, &TControl::SetHint)
        .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Color("Color", &TControl::Color, &TControl::SetColor)
        .Object("Font", "TFont", &TControl::Font, &TControl::SetFont)
        .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Enum("Align", "TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"},
              &TControl::Align, &TControl::SetAlign, alNone)
        .SetOf("Anchors", "TAnchors", {"akLeft", "akTop", "akRight", "akBottom"}, &TControl::Anchors,
               &TControl::SetAnchors)
        .Bool("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins, 0)
        .IntOf("Cursor", "TCursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .SetOf("StyleElements", "TStyleElements", {"seFont", "seClient", "seBorder"}, &TControl::StyleElements,
               &TControl::SetStyleElements)
        .Event("OnClick", "TNotifyEvent", &TControl::OnClick, &TControl::SetOnClick)
        .Event("OnDblClick", "TNotifyEvent", &TControl::OnDblClick, &TControl::SetOnDblClick)
        .Event("OnMouseEnter", "TNotifyEvent", &TControl::OnMouseEnter, &TControl::SetOnMouseEnter)
        .Event("OnMouseLeave", "TNotifyEvent", &TControl::OnMouseLeave, &TControl::SetOnMouseLeave)
        .Event("OnResize", "TNotifyEvent", &TControl::OnResize, &TControl::SetOnResize);
    RegisterClassInfo<TWinControl>("TWinControl", "TControl")
        .Abstract()
        .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
        .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Bool("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
        .Bool("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
        .Event("OnEnter", "TNotifyEvent", &TWinControl::OnEnter, &TWinControl::SetOnEnter)
        .Event("OnExit", "TNotifyEvent", &TWinControl::OnExit, &TWinControl::SetOnExit)
        .Event("OnKeyDown", "TKeyEvent", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown)
        .Event("OnKeyUp", "TKeyEvent", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp)
        .Event("OnKeyPress", "TKeyPressEvent", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
    RegisterClassInfo<TGraphicControl>("TGraphicControl", "TControl").Abstract();
    RegisterClassInfo<TCustomControl>("TCustomControl", "TWinControl").Abstract();
}

template <typename T>
void RegisterEditProperties(TClassRegistration<T>& R) {
    R.Str("Text", &T::Text, &T::SetText)
        .Char("PasswordChar", &T::PasswordChar, &T::SetPasswordChar, 0)
        .Int("MaxLength", &T::MaxLength, &T::SetMaxLength, 0)
        .Bool("ReadOnly", &T::ReadOnly, &T::SetReadOnly, 0)
        .Bool("NumbersOnly", &T::NumbersOnly, &T::SetNumbersOnly, 0)
        .Str("TextHint", &T::TextHint, &T::SetTextHint)
        .Enum("BorderStyle", "TBorderStyle", BorderStyleNames, &T::BorderStyle, &T::SetBorderStyle, bsSingle)
        .Enum("Alignment", "TAlignment", AlignmentNames, &T::Alignment, &T::SetAlignment, taLeftJustify)
        .Event("OnChange", "TNotifyEvent", &T::OnChange, &T::SetOnChange);
}

void RegisterStdControls() {
    RegisterControlBases();
    {
        auto R = RegisterClassInfo<TEdit>("TEdit", "TWinControl");
        RegisterEditProperties(R);
    }
    {
        auto R = RegisterClassInfo<TMemo>("TMemo", "TWinControl");
        RegisterEditProperties(R);
        R.Object("Lines", "TStrings", &TMemo::Lines, &TMemo::SetLines)
            .Enum("ScrollBars", "TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}, &TMemo::ScrollBars,
                  &TMemo::SetScrollBars, ssNone)
            .Bool("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, 1)
            .Bool("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, 1)
            .Bool("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, 0);
    }
    RegisterClassInfo<TComboBox>("TComboBox", "TWinControl")
        .Enum("Style", "TComboBoxStyle",
              {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"},
              &TComboBox::Style, &TComboBox::SetStyle, csDropDown)
        .Object("Items", "TStrings", &TComboBox::Items, &TComboBox::SetItems)
        .Int("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
        .Str("Text", &TComboBox::Text, &TComboBox::SetText)
        .Int("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
        .Bool("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, 0)
        .Int("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength, 0)
        .Str("TextHint", &TComboBox::TextHint, &TComboBox::SetTextHint)
        .Event("OnChange", "TNotifyEvent", &TComboBox::OnChange, &TComboBox::SetOnChange)
        .Event("OnSelect", "TNotifyEvent", &TComboBox::OnSelect, &TComboBox::SetOnSelect)
        .Event("OnDropDown", "TNotifyEvent", &TComboBox::OnDropDown, &TComboBox::SetOnDropDown)
        .Event("OnCloseUp", "TNotifyEvent", &TComboBox::OnCloseUp, &TComboBox::SetOnCloseUp);
    RegisterClassInfo<TButton>("TButton", "TWinControl")
        .Str("Caption", &TButton::Caption, &TButton::SetCaption)
        .Bool("Default", &TButton::Default, &TButton::SetDefault, 0)
        .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel, 0)
        .IntOf("ModalResult", "TModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone)
        .Bool("ElevationRequired", &TButton::ElevationRequired, &TButton::SetElevationRequired, 0)
        .Bool("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap, 0);
    RegisterClassInfo<TCheckBox>("TCheckBox", "TWinControl")
        .Str("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption)
        .Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, 0)
        .Enum("State", "TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"}, &TCheckBox::State,
              &TCheckBox::SetState, cbUnchecked)
        .Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, 0)
        .Enum("Alignment", "TLeftRight", AlignmentNames, &TCheckBox::Alignment, &TCheckBox::SetAlignment,
              taRightJustify)
        .Bool("WordWrap", &TCheckBox::WordWrap, &TCheckBox::SetWordWrap, 0);
    RegisterClassInfo<TRadioButton>("TRadioButton", "TWinControl")
        .Str("Caption", &TRadioButton::Caption, &TRadioButton::SetCaption)
        .Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, 0)
        .Enum("Alignment", "TLeftRight", AlignmentNames, &TRadioButton::Alignment, &TRadioButton::SetAlignment,
              taRightJustify)
        .Bool("WordWrap", &TRadioButton::WordWrap, &TRadioButton::SetWordWrap, 0);
    RegisterClassInfo<TLabel>("TLabel", "TGraphicControl")
        .Str("Caption", &TLabel::Caption, &TLabel::SetCaption)
        .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, 1)
        .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, 0)
        .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Enum("Layout", "TTextLayout", {"tlTop", "tlCenter", "tlBottom"}, &TLabel::Layout, &TLabel::SetLayout, tlTop)
        .Enum("Alignment", "TAlignment", AlignmentNames, &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
        .Bool("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, 1)
        .Enum("EllipsisPosition", "TEllipsisPosition", {"epNone", "epPathEllipsis", "epEndEllipsis", "epWordEllipsis"},
              &TLabel::EllipsisPosition, &TLabel::SetEllipsisPosition, epNone)
        .Object("FocusControl", "TWinControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    RegisterClassInfo<TScrollBar>("TScrollBar", "TWinControl")
        .Enum("Kind", "TScrollBarKind", {"sbHorizontal", "sbVertical"}, &TScrollBar::Kind, &TScrollBar::SetKind,
              sbHorizontal)
        .Int("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
        .Int("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
        .Int("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
        .Int("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0)
        .Int("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
        .Int("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1)
        .Event("OnChange", "TNotifyEvent", &TScrollBar::OnChange, &TScrollBar::SetOnChange);
    RegisterClassInfo<TGroupBox>("TGroupBox", "TCustomControl").Str("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption);
}

const bool StdControlsRegistered = (RegisterStdControls(), true);

} // namespace

} // namespace vcl
