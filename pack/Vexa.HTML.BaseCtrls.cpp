#include "Vexa.HTML.BaseCtrls.h"

#include <algorithm>
#include <typeinfo>

#include "Vcl.Forms.h"
#include "Vcl.Themes.h"
#include "Winapi.Windows.h"

namespace vexa {

using namespace vcl;

namespace {

bool IsStyled() {
    TCustomStyleServices* Style = TStyleManager::ActiveStyle();
    return Style && Style->Enabled() && TStyleManager::IsCustomStyleActive();
}

// Clears a flag on every way out of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~FlagScope() { FFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

// ---- construction -----------------------------------------------------------------------

TVexaCustomHTMLLabel::TVexaCustomHTMLLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() - csOpaque + csReplicatable);
    FLinks = std::make_unique<TVexaHTMLHostLinks>(this, [this](TObject* Sender) { LinkedChange(Sender); });
    FOptions = std::make_unique<TVexaHTMLOptions>(this);
    FOptions->SetOnChange([this](TObject* Sender) { SettingsChanged(Sender); });
    // The font's own notification (ParentFont bookkeeping, CM_FONTCHANGED) stays in
    // front of the label's.
    Font()->SetOnChange([this](TObject* Sender) {
        FontChanged(Sender);
        SettingsChanged(Sender);
    });

    FRender = std::make_unique<TVexaHTMLRender>();
    FRender->SetOnImageNeededEx(
        [this](TObject* Sender, const String& Src, TPicture* Image) { TriggerImageNeededEvent(Sender, Src, Image); });
    FRender->SetOnVariableNeeded(
        [this](TObject* Sender, const String& Name, String& Value) { TriggerVariableNeededEvent(Sender, Name, Value); });
    FRender->SetOnControlCreated(
        [this](TObject* Sender, TControl* Control) { TriggerControlCreatedEvent(Sender, Control); });
    FRender->SetOnAdjustControlPosition([this](TObject*, TControl* Control, void* Data, int& X, int& Y) {
        if (FOnAdjustControlPosition) FOnAdjustControlPosition(this, Control, Data, X, Y);
    });
    FRender->SetOnSetControlVisibility([this](TObject* Sender, TControl* Control, void* Data, bool& Visible) {
        if (FOnControlVisibilityNeeded) FOnControlVisibilityNeeded(Sender, Control, Data, Visible);
    });
    FRender->SetControl(this);
    FRender->SetDoubleBuffered(false);

    SetBounds(Left(), Top(), 100, 100);
    FPadding = std::make_unique<TVexaPadding>(this);
    FPadding->SetOnChange([this](TObject* Sender) { SettingsChanged(Sender); });
}

TVexaCustomHTMLLabel::~TVexaCustomHTMLLabel() {
    Destroying();
    FRender.reset();
    FPadding.reset();
    FOptions.reset();
    // Last: freeing the render tells the label its hook goes. Leaves the storage and image list.
    FLinks.reset();
}

bool TVexaCustomHTMLLabel::IsBusyWithComponentState() const {
    const TComponentState State = ComponentState();
    return State.Contains(csLoading) || State.Contains(csReading) || State.Contains(csDestroying);
}

// ---- displayed text ------------------------------------------------------------------------

String TVexaCustomHTMLLabel::GetDisplayText() {
    return FLinks->DisplayText(FCaption, FIndex);
}

bool TVexaCustomHTMLLabel::IsEmpty() { return GetDisplayText().empty(); }

String TVexaCustomHTMLLabel::GetPlainText() { return FIsHTML ? FRender->AsText() : FCaption; }

// ---- preparation -------------------------------------------------------------------------------

TColor TVexaCustomHTMLLabel::BackgroundColor() const {
    if (IsStyled() && StyleElements().Contains(seClient)) return StyleServices()->GetStyleColor(scWindow);
    return Color();
}

TColor TVexaCustomHTMLLabel::TextColor() const {
    if (IsStyled() && StyleElements().Contains(seFont)) {
        TColor Color = clWindowText;
        const auto Details =
            StyleServices()->GetElementDetails(Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled);
        if (!StyleServices()->GetElementColor(Details, ecTextColor, Color)) Color = clWindowText;
        return Color;
    }
    return Font()->Color();
}

void TVexaCustomHTMLLabel::DoUpdate() {
    FPreparedWidth = -1;   // until this preparation is complete
    if (FUpdatingLocked) return;
    if (Width() == 0 || Height() == 0) {
        // Remembered, so that growing back to the old size prepares the text again.
        FCurrentWidth = Width();
        FCurrentHeight = Height();
        return;
    }
    FCurrentWidth = Width();
    FCurrentHeight = Height();
    if (!Parent() || FUpdating || !FRender || IsBusyWithComponentState()) return;
    FlagScope Updating(FUpdating);

    TVexaHTMLData* Data = HTMLHostData(FRender.get());
    Data->AssignSettings(this);
    // An opaque label has filled its background before the text is drawn, so runs
    // need no background of their own: a document's body colour shows behind them.
    Data->SetDefaultBgColor(clNone);
    Data->SetDefaultColor(TextColor());
    Data->SetLinkColor(HTMLReadableLinkColor(Options()->LinkColor(), TextColor()));
    int MaxWidth = ClientWidth();
    if (!AutoSize()) MaxWidth -= FPadding->Left() + FPadding->Right();
    ForwardTagsWhileWanted();
    if (FIsHTML) FRender->PrepareText(GetDisplayText(), MaxWidth, FWordWrap);
    FitBounds();
    FPreparedWidth = Width();
}

// The automatic size and a repaint, for text prepared at the current width.
void TVexaCustomHTMLLabel::FitBounds() {
    {
        FlagScope InSetBounds(FAlreadyInSetBounds);
        if (FWordWrap || AutoSize()) AdjustBounds();
    }
    Invalidate();
}

void TVexaCustomHTMLLabel::AdjustBounds() {
    if (ComponentState().Contains(csLoading) || !AutoSize() || IsEmpty()) return;
    TSize Extent;
    if (FIsHTML) {
        if (HTMLHostData(FRender.get())->TextSize().cx == 0 && !FAlreadyInSetBounds) DoUpdate();
        Extent = HTMLHostData(FRender.get())->TextSize();
    } else {
        Extent = PlainTextExtent();
    }
    SetBounds(Left(), Top(), Extent.cx + FPadding->Left() + FPadding->Right(),
              Extent.cy + FPadding->Top() + FPadding->Bottom());
}

// The plain text as the platform lays it out: its lines, unwrapped.
TSize TVexaCustomHTMLLabel::PlainTextExtent() {
    TRect R = ClientRect();
    Canvas()->Font()->Assign(Font());
    Canvas()->DrawText(GetDisplayText(), R, DT_CALCRECT);
    return {R.Right, R.Bottom};
}

void TVexaCustomHTMLLabel::SettingsChanged(TObject*) {
    if (FUpdating || IsBusyWithComponentState()) return;
    DoUpdate();
    if (FTransparent)
        Invalidate();
    else
        Repaint();
}

void TVexaCustomHTMLLabel::LinkedChange(TObject*) {
    if (!ComponentState().Contains(csLoading)) DoUpdate();
}

// ---- properties ---------------------------------------------------------------------------------

void TVexaCustomHTMLLabel::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    DoUpdate();
}

void TVexaCustomHTMLLabel::SetIsHTML(bool Value) {
    if (Value == FIsHTML) return;
    FIsHTML = Value;
    HTMLShowMarkupItems(FRender.get(), FIsHTML);
    DoUpdate();
}

void TVexaCustomHTMLLabel::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    DoUpdate();
}

void TVexaCustomHTMLLabel::SetLayout(TTextLayout Value) {
    if (Value == FTextLayout) return;
    FTextLayout = Value;
    DoUpdate();
}

void TVexaCustomHTMLLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TVexaCustomHTMLLabel::SetDoubleBuffered(bool Value) {
    FDoubleBuffered = Value;
    DoUpdate();
}

void TVexaCustomHTMLLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    SetControlStyle(Value ? ControlStyle() - csOpaque : ControlStyle() + csOpaque);
    FTransparent = Value;
    DoUpdate();
    Invalidate();
}

void TVexaCustomHTMLLabel::SetStorageItemIndex(int Value) {
    if (Value == FIndex) return;
    TriggerStorageItemChanged(this, FIndex, Value);
    FIndex = Value;
    if (Storage()) DoUpdate();
}

void TVexaCustomHTMLLabel::SetStorage(TVexaHTMLStorage* Value) {
    FLinks->SetStorage(Value);
    DoUpdate();
}

void TVexaCustomHTMLLabel::SetImageList(TCustomImageList* Value) {
    FLinks->SetImageList(Value);
    FRender->SetImageList(Value);
    LinkedChange(Value);
}

void TVexaCustomHTMLLabel::SetLinkPopupMenu(TPopupMenu* Value) { FLinks->SetLinkPopupMenu(Value); }

void TVexaCustomHTMLLabel::SetParameter(const String& Name, const String& Value) {
    FRender->SetParameter(Name, Value);
}

// ---- geometry -----------------------------------------------------------------------------------

// The text block placed by Layout and Alignment: the prepared text with the padding
// around it, so that once painting and hit tests take the padding off (or, with
// AutoSize, move by it) the whole text is left. Below its top the block runs to the
// client's bottom, as it does at the top: glyphs may reach a row below the text's
// measured height, and that row is not cut off. A bottom block keeps that row free.
// Plain text is placed by its own extent.
TRect TVexaCustomHTMLLabel::BlockRect(bool CenterByDivision) {
    const int W = ClientWidth(), H = ClientHeight();
    const TSize Text = FIsHTML ? HTMLHostData(FRender.get())->TextSize() : PlainTextExtent();
    const int BlockW = Text.cx + FPadding->Left() + FPadding->Right();
    const int BlockH = Text.cy + FPadding->Top() + FPadding->Bottom();
    TRect R = ClientRect();
    switch (FTextLayout) {
    case tlCenter:
        R.Top = std::max(0, (H >> 1) - (BlockH >> 1));
        break;
    case tlBottom:
        R.Top = H - BlockH - 1;
        break;
    case tlTop:
        break;
    }
    switch (FAlignment) {
    case taRightJustify:
        R.Right = W;
        R.Left = W - BlockW;
        break;
    case taCenter:
        R.Left = CenterByDivision ? (W - BlockW) / 2 : (W - BlockW) >> 1;
        R.Right = R.Left + BlockW;
        break;
    case taLeftJustify:
        break;
    }
    return R;
}

void TVexaCustomHTMLLabel::GetTextRect(TRect& R) {
    R = BlockRect(false);
    if (!AutoSize()) {
        R.Left += FPadding->Left();
        R.Top += FPadding->Top();
        R.Right -= FPadding->Right();
        R.Bottom -= FPadding->Bottom();
    }
}

bool TVexaCustomHTMLLabel::LinkAt(TPoint P, String& HRef) {
    if (!FIsHTML) return false;
    TRect R;
    GetTextRect(R);
    P.Offset(-R.Left, -R.Top);
    if (AutoSize()) P.Offset(-FPadding->Left(), -FPadding->Top());
    return FRender->IsCursorOverLink(P, TPoint{0, 0}, R, HRef);
}

// ---- painting -------------------------------------------------------------------------------------

// A paint handler lets no exception out: the backend's painting would unwind through
// it, and a stand-alone program would end. What failed is reported to the debugger.
void TVexaCustomHTMLLabel::Paint() {
    if (FUpdatingLocked || Width() == 0 || Height() == 0) return;
    try {
        PaintLabel();
    } catch (const std::exception& E) {
        OutputDebugString(String("Painting ") + ClassName() + " failed: " + E.what());
    } catch (...) {
        OutputDebugString(String("Painting ") + ClassName() + " failed");
    }
}

void TVexaCustomHTMLLabel::PaintLabel() {
    TCanvas* C = Canvas();
    if (!FTransparent) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(BackgroundColor());
        C->Pen()->SetStyle(psClear);
        C->FillRect(ClientRect());
        C->Pen()->SetStyle(psSolid);
    }
    if (IsEmpty()) {
        if (ComponentState().Contains(csDesigning)) {
            C->Pen()->SetColor(clBlack);
            C->Pen()->SetWidth(1);
            C->Pen()->SetStyle(psDash);
            C->Pen()->SetMode(pmCopy);
            C->Brush()->SetStyle(bsClear);
            C->Rectangle(0, 0, Width(), Height());
            C->Pen()->SetStyle(psSolid);
        }
        return;
    }
    C->Brush()->SetStyle(bsClear);
    C->Font()->Assign(Font());

    TRect R = BlockRect(true);
    TPoint Origin{0, 0};
    if (AutoSize()) {
        Origin = {FPadding->Left(), FPadding->Top()};
    } else {
        R.Left += FPadding->Left();
        R.Top += FPadding->Top();
        R.Right -= FPadding->Right();
        R.Bottom -= FPadding->Bottom();
    }
    TRect AR = R;   // the text area in client coordinates
    AR.Offset(Origin);
    PaintText(C, R, AR);
    // The render's own click and hover handling takes the host's client coordinates:
    // its document keeps the text area where it lies on the label, not in a buffer.
    if (FIsHTML) HTMLHostData(FRender.get())->SetRect(AR);
}

// Paints the text area AR of the text rectangle R, as far as the canvas shows it.
void TVexaCustomHTMLLabel::PaintText(TCanvas* C, const TRect& R, const TRect& AR) {
    // Only the part of the text rectangle that can be seen is buffered: the canvas's
    // clip is the exposed part of the label, which a long text far exceeds.
    TRect Shown = C->ClipRect();
    Shown.Intersect(ClientRect());
    Shown.Intersect(R);
    if (Shown.IsEmpty()) return;
    if (FDoubleBuffered) {
        // The buffer is as fine as the surface it is copied to.
        TBitmap Buffer;
        Buffer.SetDevicePixelRatio(C->DevicePixelRatio());
        Buffer.SetSize(Shown.Width(), Shown.Height());
        const TRect Whole(0, 0, Shown.Width(), Shown.Height());
        // What lies under the text comes along, so a transparent label stays see-through.
        Buffer.Canvas()->CopyRect(Whole, C, Shown);
        Buffer.Canvas()->Brush()->SetColor(Color());
        Buffer.Canvas()->Brush()->SetStyle(bsClear);
        Buffer.Canvas()->Font()->Assign(Font());
        TRect BufferAR = AR;
        BufferAR.Offset(-Shown.Left, -Shown.Top);
        DrawContent(Buffer.Canvas(), BufferAR);
        C->CopyRect(Shown, Buffer.Canvas(), Whole);
    } else {
        DrawContent(C, AR);
    }
}

void TVexaCustomHTMLLabel::DrawContent(TCanvas* Target, const TRect& AR) {
    const TRect Clip = ClientRect();
    if (!FIsHTML) {
        TRect TextRect = AR;
        Target->Font()->Assign(Font());
        Target->Font()->SetColor(TextColor());
        Target->Brush()->SetStyle(bsClear);
        Target->DrawText(GetDisplayText(), TextRect, static_cast<UINT>(Canvas()->TextFlags()));
        return;
    }
    // Disabled text is plain grey: no contrast adjustment, which would lighten the grey
    // further on a light background.
    if (Enabled())
        FRender->DrawText(Target, FOffset, AR, clNone, Clip);
    else
        FRender->DrawTextEx(Target, FOffset, AR, true, clGrayText, clNone, clNone, clNone, clNone, Clip);
}

// ---- mouse ---------------------------------------------------------------------------------------

void TVexaCustomHTMLLabel::MouseMove(TShiftState Shift, int X, int Y) {
    FMouse.ShowScreenCursor({X, Y}, Cursor());
    TGraphicControl::MouseMove(Shift, X, Y);
}

void TVexaCustomHTMLLabel::WMLButtonUp(TMessage& Message) {
    FMouse.Release(Message, [&] { TGraphicControl::WMLButtonUp(Message); });
}

void TVexaCustomHTMLLabel::Click() {
    if (!FMouse.ClickLink([this](const String& HRef) { TriggerLinkClickEvent(this, HRef); })) TGraphicControl::Click();
}

void TVexaCustomHTMLLabel::CMMouseEnter(TMessage& Message) {
    FMouse.SaveScreenCursor();
    TGraphicControl::CMMouseEnter(Message);
}

void TVexaCustomHTMLLabel::CMMouseLeave(TMessage& Message) {
    TGraphicControl::CMMouseLeave(Message);
    FMouse.RestoreScreenCursor();
}

// A context request over a link shows the link menu when there is one.
void TVexaCustomHTMLLabel::DoContextPopup(TPoint MousePos, bool& Handled) {
    TGraphicControl::DoContextPopup(MousePos, Handled);
    if (Handled || !LinkPopupMenu() || MousePos.X < 0 || !FMouse.OverLink(MousePos)) return;
    PopupLinkMenu(ClientToScreen(MousePos));
    Handled = true;
}

void TVexaCustomHTMLLabel::PopupLinkMenu(TPoint Point) {
    FMouse.ShowLinkMenu(LinkPopupMenu(), Point.X < 0 ? ClientToScreen(TPoint{0, 0}) : Point);
}

// ---- events ------------------------------------------------------------------------------------------

TObject* TVexaCustomHTMLLabel::EventSender() {
    if (FReturnParentAsSender && Parent()) return Parent();
    return this;
}

void TVexaCustomHTMLLabel::TriggerLinkClickEvent(TObject*, const String& HRef) {
    if (FCheckLinks) {
        bool Consumed = false;
        SetStorageItemIndex(FLinks->LinkTarget(HRef, FIndex, FNotFoundIndex, Consumed));
        if (Consumed) return;
    }
    if (FOnLinkClick) FOnLinkClick(EventSender(), HRef);
}

void TVexaCustomHTMLLabel::TriggerImageNeededEvent(TObject*, const String& Src, TPicture* Image) {
    if (FOnGetImage) FOnGetImage(EventSender(), Src, Image);
}

void TVexaCustomHTMLLabel::TriggerVariableNeededEvent(TObject*, const String& aVar, String& aVal) {
    if (FOnVariableNeeded) FOnVariableNeeded(EventSender(), aVar, aVal);
}

void TVexaCustomHTMLLabel::TriggerControlCreatedEvent(TObject*, TControl* aControl) {
    if (FOnControlCreated) FOnControlCreated(this, aControl);
}

void TVexaCustomHTMLLabel::TriggerStorageItemChanged(TObject*, int OldItemIndex, int NewItemIndex) {
    if (FOnStorageItemChanged) FOnStorageItemChanged(this, OldItemIndex, NewItemIndex);
}

void TVexaCustomHTMLLabel::TriggerTagFound(TObject*, String& Tag, TVexaHTMLItem*& Item, TStringList*& Params,
                                           bool aClosing, bool aSupported) {
    if (FOnTagFound) FOnTagFound(this, Tag, Item, Params, aClosing, aSupported);
}

bool TVexaCustomHTMLLabel::MayOverrideTagHook() const { return typeid(*this) != typeid(TVexaCustomHTMLLabel); }

void TVexaCustomHTMLLabel::SetOnTagFound(TVexaHTMLTagFoundEvent Value) {
    FOnTagFound = std::move(Value);
    ForwardTagsWhileWanted();
}

// ---- the control's life -----------------------------------------------------------------------------

void TVexaCustomHTMLLabel::SetParent(TWinControl* AParent) {
    TGraphicControl::SetParent(AParent);
    DoUpdate();
}

void TVexaCustomHTMLLabel::AdjustSize() {
    TGraphicControl::AdjustSize();
    DoUpdate();
}

void TVexaCustomHTMLLabel::Loaded() {
    TGraphicControl::Loaded();
    DoUpdate();
}

// The layout depends on the width alone: a new height of text that was prepared at
// this width only needs the automatic size and a repaint, which keeps a long text
// from being laid out again when a dialog cuts its label short.
void TVexaCustomHTMLLabel::Resize() {
    TGraphicControl::Resize();
    if (Width() == FCurrentWidth && Height() == FCurrentHeight) return;
    if (Width() == FPreparedWidth && Height() != 0 && !FUpdating) {
        FCurrentHeight = Height();
        FitBounds();
        return;
    }
    DoUpdate();
}

void TVexaCustomHTMLLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == Storage()) SetStorage(nullptr);
    if (AComponent == ImageList()) SetImageList(nullptr);
    if (AComponent == LinkPopupMenu()) SetLinkPopupMenu(nullptr);
}

void TVexaCustomHTMLLabel::UpdateStyleElements() {
    if (!ComponentState().Contains(csLoading)) DoUpdate();
    TGraphicControl::UpdateStyleElements();
}

void TVexaCustomHTMLLabel::CMColorChanged(TMessage&) {
    if (!ComponentState().Contains(csLoading)) DoUpdate();
}

void TVexaCustomHTMLLabel::CMFontChanged(TMessage&) { SetParentFont(false); }

void TVexaCustomHTMLLabel::CMStyleChanged(TMessage&) { DoUpdate(); }

} // namespace vexa
