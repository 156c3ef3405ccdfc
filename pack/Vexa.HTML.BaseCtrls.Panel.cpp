// The markup panel: the label's windowed twin. It paints its markup inside its bevels
// and border; the embedded controls of the markup are its children and follow the
// text. Painting, hit tests and embedded controls share one text-block geometry.
#include <algorithm>
#include <typeinfo>

#include "Vcl.Forms.h"
#include "Vcl.Themes.h"
#include "Vexa.HTML.BaseCtrls.h"

namespace vexa {

using namespace vcl;

namespace {

// Holds a flag true for one scope, early returns and exceptions included. It ends with false, not
// with the earlier value, so scopes on the same flag must not nest; DoUpdate tests FUpdating
// before it opens one.
class FlagScope {
public:
    explicit FlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~FlagScope() { FFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& FFlag;
};

// DrawText flags of the plain-text caption.
UINT PlainTextFlags(TAlignment Alignment, bool WordWrap) {
    // Indexed by TAlignment, whose order is left, right, centre: taCenter is 2 and picks
    // DT_CENTER. The order of the entries must follow the enumeration.
    static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return DT_EXPANDTABS | DT_NOPREFIX | Alignments[Alignment] | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
}

} // namespace

// ---- construction -----------------------------------------------------------------------

TVexaCustomHTMLPanel::TVexaCustomHTMLPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
    // Without csSetCaption the control's name is not copied into its text. The inherited caption
    // is off as well, because Paint draws FCaption or the storage item itself.
    SetControlStyle(ControlStyle() - csSetCaption);
    TCustomPanel::SetShowCaption(false);
    SetText(String());
    FLinks = std::make_unique<TVexaHTMLHostLinks>(this, [this](TObject* Sender) { LinkedChange(Sender); });
    FOptions = std::make_unique<TVexaHTMLOptions>(this);
    FOptions->SetOnChange([this](TObject* Sender) { SettingsChanged(Sender); });
    // This handler takes the place of the control's own one on the font, so FontChanged has to be
    // called from here before the text is laid out again. A change that comes before FRender
    // exists is stopped by the test in DoUpdate.
    Font()->SetOnChange([this](TObject* Sender) {
        FontChanged(Sender);
        SettingsChanged(Sender);
    });
    Padding()->SetOnChange([this](TObject* Sender) { SettingsChanged(Sender); });

    FRender = std::make_unique<TVexaHTMLRender>();
    FRender->SetOnImageNeededEx(
        [this](TObject* Sender, const String& Src, TPicture* Image) { TriggerImageNeededEvent(Sender, Src, Image); });
    FRender->SetOnVariableNeeded(
        [this](TObject* Sender, const String& Name, String& Value) { TriggerVariableNeededEvent(Sender, Name, Value); });
    FRender->SetOnControlCreated(
        [this](TObject* Sender, TControl* Control) { TriggerControlCreatedEvent(Sender, Control); });
    FRender->SetOnAdjustControlPosition([this](TObject* Sender, TControl* Control, void* Data, int& X, int& Y) {
        TriggerAdjustControlPositionEvent(Sender, Control, Data, X, Y);
    });
    FRender->SetControl(this);
    FRender->SetDoubleBuffered(false);
}

// The render goes first, and with it the embedded controls, while the panel they sit
// on still stands.
TVexaCustomHTMLPanel::~TVexaCustomHTMLPanel() {
    // Sets csDestroying before anything is freed, so IsBusyWithComponentState holds and a change
    // reported during the teardown starts no layout.
    Destroying();
    FRender.reset();
    FOptions.reset();
    FLinks.reset();
}

// While this holds no layout is made. What was set during loading is picked up by the one pass
// that Loaded runs.
bool TVexaCustomHTMLPanel::IsBusyWithComponentState() const {
    const TComponentState State = ComponentState();
    return State.Contains(csLoading) || State.Contains(csReading) || State.Contains(csDestroying);
}

// The storage item's text stands in for FCaption while FIndex names an existing item, so measuring
// and painting must read the text from here and not from FCaption.
String TVexaCustomHTMLPanel::GetDisplayText() { return FLinks->DisplayText(FCaption, FIndex); }

// ---- preparation -------------------------------------------------------------------------

TColor TVexaCustomHTMLPanel::TextColor() const {
    if (IsStyledElement(this, seFont))
        return StyleServices()->GetStyleFontColor(Enabled() ? sfPanelTextNormal : sfPanelTextDisabled);
    return Font()->Color();
}

// The one layout pass: settings and colours go to the render's data, the markup is wrapped to the
// inner width, the panel is resized to the text if it autosizes, and then the tab stop and the
// picture are brought up to date. Setters that change the text or its layout end here. While
// FUpdatingLocked is set nothing happens at all, and the size is not recorded either.
void TVexaCustomHTMLPanel::DoUpdate() {
    if (FUpdatingLocked) return;
    // Recorded before the tests below, so that the nested call is enough: SetBounds in
    // AdjustBounds raises Resize, which calls back here, notes the new size and then stops at
    // FUpdating. Without this the next Resize would see a difference and lay out again.
    FCurrentWidth = Width();
    FCurrentHeight = Height();
    if (Width() == 0 || Height() == 0) return;
    if (!Parent() || FUpdating || !FRender || IsBusyWithComponentState()) return;
    FlagScope Updating(FUpdating);

    TVexaHTMLData* Data = HTMLHostData(FRender.get());
    Data->AssignSettings(this);
    Data->SetDefaultColor(TextColor());
    // Light text means a dark background, on which the default link blue is replaced by a lighter
    // one. A link colour the program chose itself is kept.
    Data->SetLinkColor(HTMLReadableLinkColor(Options()->LinkColor(), TextColor()));
    // The text wraps inside the bevels and border as well as the padding, where it is
    // painted.
    int MaxWidth = ClientWidth() - 2 * BorderInset();
    // Without autosize the padding narrows the text: a client width of 200 with a border inset of
    // 2 and a padding of 5 on each side leaves 200 - 4 - 10 = 186.
    if (!FAutosize) MaxWidth -= Padding()->Left() + Padding()->Right();
    ForwardTagsWhileWanted();
    // A panel narrower than its borders and padding would give a negative width, hence the lower
    // bound of 0. Plain text needs no preparation; it is measured when it is painted.
    if (FIsHTML) FRender->PrepareText(GetDisplayText(), std::max(0, MaxWidth), FWordWrap);
    {
        // Tells AdjustBounds that it runs inside a layout pass, so that an empty text size does
        // not make it ask for another one.
        FlagScope InSetBounds(FAlreadyInSetBounds);
        if (FWordWrap || FAutosize) AdjustBounds();
    }
    // Comes after PrepareText, because the items to stop at are those of the markup just prepared.
    UpdateTabStop();
    Invalidate();
}

// Fits the panel to its text when it autosizes. Empty text, an empty client area and loading leave
// the bounds as they are, so the panel does not shrink to its bare borders.
void TVexaCustomHTMLPanel::AdjustBounds() {
    if (ComponentState().Contains(csLoading) || GetDisplayText().empty() || !FAutosize || ClientRect().IsEmpty())
        return;
    const int Inset = 2 * BorderInset();
    TSize Extent;
    if (FIsHTML) {
        // A width of 0 means the markup has not been laid out yet. DoUpdate does that, and its own
        // call back to this method arrives with FAlreadyInSetBounds set, which ends the recursion.
        if (HTMLHostData(FRender.get())->TextSize().cx == 0 && !FAlreadyInSetBounds) DoUpdate();
        Extent = HTMLHostData(FRender.get())->TextSize();
        // With a text of 120 x 30, a border inset of 2 and a padding of 5 on each side, this gives
        // 124 x 34, and the SetBounds below asks for 134 x 44.
        Extent = {Extent.cx + Inset, Extent.cy + Inset};
    } else {
        TRect R = ClientRect();
        Canvas()->Font()->Assign(Font());
        // DT_CALCRECT draws nothing and changes R to the measured size. The client rectangle
        // starts at 0, 0, so its right and bottom edges are the width and height.
        Canvas()->DrawText(GetDisplayText(), R, DT_CALCRECT);
        Extent = {R.Right + Inset, R.Bottom + Inset};
    }
    SetBounds(Left(), Top(), Extent.cx + Padding()->Left() + Padding()->Right(),
              Extent.cy + Padding()->Top() + Padding()->Bottom());
}

void TVexaCustomHTMLPanel::SettingsChanged(TObject*) {
    // Changes to the font, padding or options that arrive during a layout pass are dropped here,
    // so the pass cannot start itself again.
    if (FUpdating || IsBusyWithComponentState()) return;
    DoUpdate();
}

void TVexaCustomHTMLPanel::LinkedChange(TObject*) {
    if (!ComponentState().Contains(csLoading)) DoUpdate();
}

// ---- properties ------------------------------------------------------------------------------

void TVexaCustomHTMLPanel::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    DoUpdate();
}

void TVexaCustomHTMLPanel::SetIsHTML(bool Value) {
    if (Value == FIsHTML) return;
    FIsHTML = Value;
    // Leaving markup mode hides the embedded controls, which would otherwise stay on top of the
    // plain text.
    HTMLShowMarkupItems(FRender.get(), FIsHTML && FShowCaption);
    // Markup is not prepared in plain-text mode, so it may be out of date by now and has to be
    // laid out again. Going the other way a repaint is enough.
    if (FIsHTML) DoUpdate();
    UpdateTabStop();
    Invalidate();
}

void TVexaCustomHTMLPanel::SetShowCaption(bool Value) {
    // Only what is shown changes, not the layout, so no DoUpdate is needed. The tab stop does
    // depend on it, as hidden items cannot be stopped at.
    FShowCaption = Value;
    HTMLShowMarkupItems(FRender.get(), FIsHTML && FShowCaption);
    UpdateTabStop();
    Invalidate();
}

void TVexaCustomHTMLPanel::SetAutoSize(bool Value) {
    FAutosize = Value;
    DoUpdate();
}

void TVexaCustomHTMLPanel::SetLayout(TTextLayout Value) {
    if (Value == FTextLayout) return;
    FTextLayout = Value;
    DoUpdate();
}

void TVexaCustomHTMLPanel::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    DoUpdate();
}

void TVexaCustomHTMLPanel::SetStorageItemIndex(int Value) {
    if (Value == FIndex) return;
    // Raised before FIndex changes, so a handler that reads the panel's index still finds the old
    // one. Setting the same index again raises nothing.
    TriggerStorageItemChanged(this, FIndex, Value);
    FIndex = Value;
    // Without a storage the text is FCaption whatever the index is, so there is nothing to lay
    // out.
    if (Storage()) DoUpdate();
}

void TVexaCustomHTMLPanel::SetStorage(TVexaHTMLStorage* Value) {
    FLinks->SetStorage(Value);
    DoUpdate();
}

void TVexaCustomHTMLPanel::SetImageList(TCustomImageList* Value) {
    // The list goes to two places: FLinks keeps the reference and listens for changes, the render
    // draws from it. Both must be set together, also to null.
    FLinks->SetImageList(Value);
    FRender->SetImageList(Value);
    SettingsChanged(Value);
}

void TVexaCustomHTMLPanel::SetLinkPopupMenu(TPopupMenu* Value) { FLinks->SetLinkPopupMenu(Value); }

void TVexaCustomHTMLPanel::SetParameter(const String& Name, const String& Value) {
    FRender->SetParameter(Name, Value);
}

// ---- geometry ----------------------------------------------------------------------------------

TRect TVexaCustomHTMLPanel::BlockRect() const {
    // Gives the text block in client coordinates, from the size of the last layout, with the
    // padding still left out. DrawRects adds it.
    const int W = ClientWidth(), H = ClientHeight(), B = BorderInset();
    const TSize Text = HTMLHostData(FRender.get())->TextSize();
    TRect R(B, B, W - B, H - B);
    switch (FTextLayout) {
        case tlCenter: {
            const int Inner = H - 2 * B;
            // With a height of 100, an inset of 2 and a text height of 30, Inner is 96, so the top
            // is 2 + 48 - 15 = 35 and the bottom 65. Text of height 120 is held between 2 and 98
            // and so starts at the top edge instead of above it.
            R.Top = B + std::max(0, (Inner >> 1) - (Text.cy >> 1));
            R.Bottom = R.Top + std::min(Text.cy, Inner);
            break;
        }
        // Unlike centred text, text higher than the panel runs out at the top here: with a bottom
        // of 98 and a height of 120 it starts at -23.
        case tlBottom: R.Top = R.Bottom - Text.cy - 1; break;
        case tlTop: break;
    }
    switch (Alignment()) {
        case taRightJustify:
            R.Right = W - B;
            R.Left = R.Right - Text.cx;
            break;
        case taCenter:
            // A width of 200 and a text width of 80 give 60 to 140. Wider text sticks out evenly
            // on both sides, so Left may be negative.
            R.Left = (W - Text.cx) / 2;
            R.Right = R.Left + Text.cx;
            break;
        case taLeftJustify: break;
    }
    return R;
}

void TVexaCustomHTMLPanel::DrawRects(TRect& R, TRect& AR, TPoint& Origin) const {
    // R is the block and AR the rectangle the markup is drawn into. With autosize the padding
    // shifts AR against R; otherwise it is cut out of R and the two are equal. For text at the top
    // left with an inset of 2 and a padding of 5, R starts at 2, 2 with autosize and at 7, 7
    // without, but AR starts at 7, 7 in both cases.
    R = BlockRect();
    Origin = TPoint(0, 0);
    if (FAutosize) {
        Origin = TPoint(Padding()->Left(), Padding()->Top());
    } else {
        R.Left += Padding()->Left();
        R.Top += Padding()->Top();
        R.Right -= Padding()->Right();
        R.Bottom -= Padding()->Bottom();
    }
    AR = R;
    AR.Offset(Origin);
}

void TVexaCustomHTMLPanel::GetTextRect(TRect& R) {
    TRect AR;
    TPoint Origin;
    DrawRects(R, AR, Origin);
}

// The engine adds the padding itself.
TPoint TVexaCustomHTMLPanel::GetBorderOffset() {
    TRect R, AR;
    TPoint Origin;
    DrawRects(R, AR, Origin);
    // With AR starting at 7, 7 and a padding of 5 this is 2, 2, the border alone. Leaving the
    // padding in would count it twice.
    return TPoint(AR.Left - Padding()->Left(), AR.Top - Padding()->Top());
}

// Hit tests use the rectangle the markup is painted into, so what is under the mouse
// is what was painted there.
bool TVexaCustomHTMLPanel::LinkAt(TPoint P, String& HRef) {
    if (!FIsHTML || !FShowCaption) return false;
    TRect R, AR;
    TPoint Origin;
    DrawRects(R, AR, Origin);
    // Makes the point relative to the drawn text: with AR starting at 7, 7 a click at 57, 17 is
    // looked up at 50, 10.
    P.Offset(-AR.Left, -AR.Top);
    return FRender->IsCursorOverLink(P, TPoint{0, 0}, AR, HRef);
}

// ---- painting ----------------------------------------------------------------------------------

void TVexaCustomHTMLPanel::Paint() {
    if (FUpdatingLocked || Width() == 0 || Height() == 0) return;
    TCustomPanel::Paint();   // background, bevels and border; its own caption is off
    if (!FShowCaption) return;
    if (!FIsHTML) {
        PaintPlainText();
        return;
    }
    PaintMarkup(Canvas());
}

// Besides drawing, this puts the embedded controls in their places. PlaceControls relies on that
// and calls it with a scratch bitmap, so C need not be the panel's own canvas.
void TVexaCustomHTMLPanel::PaintMarkup(TCanvas* C) {
    C->Brush()->SetStyle(bsClear);
    C->Font()->Assign(Font());
    TRect R, AR;
    TPoint Origin;
    DrawRects(R, AR, Origin);
    if (DoubleBuffered() && R.Width() > 0 && R.Height() > 0) {
        TBitmap Buffer(R.Width(), R.Height());
        // The buffer covers R only, so the target is moved to the buffer's origin: R at 2, 2 and
        // AR at 7, 7 give a start of 5, 5.
        TRect Local = AR;
        Local.Offset(-R.Left, -R.Top);
        // The markup is drawn with a clear brush, so the background already painted has to be in
        // the buffer first; otherwise the copy back would wipe it out.
        Buffer.Canvas()->CopyRect(TRect(0, 0, R.Width(), R.Height()), C, R);
        Buffer.Canvas()->Brush()->SetColor(Color());
        Buffer.Canvas()->Brush()->SetStyle(bsClear);
        Buffer.Canvas()->Font()->Assign(Font());
        DrawMarkup(Buffer.Canvas(), Local);
        C->CopyRect(R, Buffer.Canvas(), TRect(0, 0, R.Width(), R.Height()));
        // Clicks and mouse moves on the panel are found in the panel's coordinates.
        HTMLHostData(FRender.get())->SetRect(AR);
    } else {
        DrawMarkup(C, AR);
    }
}

void TVexaCustomHTMLPanel::DrawMarkup(TCanvas* Target, const TRect& AR) {
    const TRect Clip = ClientRect();
    if (Enabled())
        FRender->DrawText(Target, FOffset, AR, clNone, Clip);
    else
        FRender->DrawTextEx(Target, FOffset, AR, true, clGrayText, clNone, clNone, clNone, clNone, Clip);
}

// Plain-text mode shows Caption as ordinary text, aligned and laid out as the markup
// would be.
void TVexaCustomHTMLPanel::PaintPlainText() {
    TCanvas* C = Canvas();
    const int B = BorderInset();
    TRect R(B + Padding()->Left(), B + Padding()->Top(), ClientWidth() - B - Padding()->Right(),
            ClientHeight() - B - Padding()->Bottom());
    const UINT Flags = PlainTextFlags(Alignment(), FWordWrap);
    C->Font()->Assign(Font());
    C->Font()->SetColor(Enabled() ? TextColor() : clGrayText);
    C->Brush()->SetStyle(bsClear);
    // Measured on a copy, as DT_CALCRECT changes the rectangle and R still has to keep the full
    // width for alignment. The flags are those of the drawing below, so both wrap alike.
    TRect Measured = R;
    C->DrawText(GetDisplayText(), Measured, Flags | DT_CALCRECT);
    // With 86 of height and a text of 26, 60 are free: centred text moves down by 30, bottom text
    // by 60. Text that is too high has nothing free and starts at the top in every layout.
    const int Free = std::max(0, R.Height() - Measured.Height());
    if (FTextLayout == tlCenter) R.Top += Free / 2;
    else if (FTextLayout == tlBottom) R.Top += Free;
    C->DrawText(GetDisplayText(), R, Flags);
}

// ---- mouse and keys ----------------------------------------------------------------------------

void TVexaCustomHTMLPanel::MouseMove(TShiftState Shift, int X, int Y) {
    FMouse.ShowScreenCursor({X, Y}, Cursor());
    TCustomPanel::MouseMove(Shift, X, Y);
}

void TVexaCustomHTMLPanel::WMLButtonUp(TMessage& Message) {
    TControlWatch Watch(this);
    FMouse.Release(Message, [&] { TCustomPanel::WMLButtonUp(Message); });
    // Looks at the selection the click has left behind, so it must follow the release. It is
    // skipped when a handler has freed the panel meanwhile.
    if (!Watch.Freed()) FocusClickedItem();
}

void TVexaCustomHTMLPanel::Click() {
    // A click on a link is reported as a link click only; the ordinary click follows just when no
    // link was hit.
    if (!FMouse.ClickLink([this](const String& HRef) { TriggerLinkClickEvent(this, HRef); })) TCustomPanel::Click();
}

void TVexaCustomHTMLPanel::CMMouseEnter(TMessage& Message) {
    // Pairs with RestoreScreenCursor in CMMouseLeave. The cursor must be saved before the first
    // mouse move replaces it with the hand or the panel's own.
    FMouse.SaveScreenCursor();
    TCustomPanel::CMMouseEnter(Message);
}

void TVexaCustomHTMLPanel::CMMouseLeave(TMessage& Message) {
    TCustomPanel::CMMouseLeave(Message);
    FMouse.RestoreScreenCursor();
}

void TVexaCustomHTMLPanel::DoContextPopup(TPoint MousePos, bool& Handled) {
    TCustomPanel::DoContextPopup(MousePos, Handled);
    // The inherited handler goes first and may take the popup over. A negative X means the menu
    // was asked for from the keyboard, where no link is under the mouse. AutoPopup is tested here
    // too, because ShowLinkMenu would open nothing while Handled below still kept the ordinary
    // menu away.
    if (Handled || !LinkPopupMenu() || !LinkPopupMenu()->AutoPopup() || MousePos.X < 0 || !FMouse.OverLink(MousePos))
        return;
    FMouse.ShowLinkMenu(LinkPopupMenu(), ClientToScreen(MousePos));
    Handled = true;
}

// ---- events ------------------------------------------------------------------------------------

// A link named like a storage item shows that item, as in the label.
void TVexaCustomHTMLPanel::TriggerLinkClickEvent(TObject*, const String& HRef) {
    if (FCheckLinks) {
        bool Consumed = false;
        // If the storage has an item named like the link at index 2, the panel shows item 2 and
        // OnLinkClick is not raised. For an unknown name it goes to FNotFoundIndex and the event
        // still follows. When the current index names no storage item, the index stays as it is.
        SetStorageItemIndex(FLinks->LinkTarget(HRef, FIndex, FNotFoundIndex, Consumed));
        if (Consumed) return;
    }
    if (FOnLinkClick) FOnLinkClick(this, HRef);
}

void TVexaCustomHTMLPanel::TriggerImageNeededEvent(TObject*, const String& Src, TPicture* Image) {
    if (FOnGetImage) FOnGetImage(this, Src, Image);
}

void TVexaCustomHTMLPanel::TriggerVariableNeededEvent(TObject*, const String& aVar, String& aVal) {
    if (FOnVariableNeeded) FOnVariableNeeded(this, aVar, aVal);
}

void TVexaCustomHTMLPanel::TriggerAdjustControlPositionEvent(TObject*, TControl* aControl, void* aData, int& X,
                                                             int& Y) {
    if (FOnAdjustControlPosition) FOnAdjustControlPosition(this, aControl, aData, X, Y);
}

void TVexaCustomHTMLPanel::TriggerControlCreatedEvent(TObject*, TControl* aControl) {
    if (FOnControlCreated) FOnControlCreated(this, aControl);
}

void TVexaCustomHTMLPanel::TriggerStorageItemChanged(TObject*, int OldItemIndex, int NewItemIndex) {
    if (FOnStorageItemChanged) FOnStorageItemChanged(this, OldItemIndex, NewItemIndex);
}

void TVexaCustomHTMLPanel::TriggerTagFound(TObject*, String& Tag, TVexaHTMLItem*& Item, TStringList*& Params,
                                           bool aClosing, bool aSupported) {
    if (FOnTagFound) FOnTagFound(this, Tag, Item, Params, aClosing, aSupported);
}

// True for each descendant, whether it overrides the hook or not, as the type alone cannot tell.
// Inside this class's constructor the type is still the base one, so the answer is only final
// later; DoUpdate asks for the forwarding again in each pass it carries out.
bool TVexaCustomHTMLPanel::MayOverrideTagHook() const { return typeid(*this) != typeid(TVexaCustomHTMLPanel); }

void TVexaCustomHTMLPanel::SetOnTagFound(TVexaHTMLTagFoundEvent Value) {
    FOnTagFound = std::move(Value);
    ForwardTagsWhileWanted();
}

// ---- the control's life ------------------------------------------------------------------------

void TVexaCustomHTMLPanel::SetParent(TWinControl* AParent) {
    TCustomPanel::SetParent(AParent);
    // Without a parent DoUpdate makes no layout, so the first one for a panel created in code can
    // start here.
    DoUpdate();
}

void TVexaCustomHTMLPanel::Loaded() {
    TCustomPanel::Loaded();
    // Must follow the inherited call, which ends the loading state; before it DoUpdate would
    // return without a layout.
    DoUpdate();
}

void TVexaCustomHTMLPanel::Resize() {
    TCustomPanel::Resize();
    // A resize to the size last recorded, such as the one the layout itself caused, needs no new
    // pass.
    if (Width() != FCurrentWidth || Height() != FCurrentHeight) DoUpdate();
}

void TVexaCustomHTMLPanel::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomPanel::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Going through the setters also takes the change links off the dying component, and the text
    // falls back to FCaption at once.
    if (AComponent == Storage()) SetStorage(nullptr);
    if (AComponent == ImageList()) SetImageList(nullptr);
    if (AComponent == LinkPopupMenu()) SetLinkPopupMenu(nullptr);
}

void TVexaCustomHTMLPanel::CMTextChanged(TMessage& Message) {
    DoUpdate();
    TCustomPanel::CMTextChanged(Message);
}

void TVexaCustomHTMLPanel::CMStyleChanged(TMessage& Message) {
    TCustomPanel::CMStyleChanged(Message);
    // The text colour and the readable link colour may come from the style, so they are fetched
    // again once the inherited handler has dealt with the change.
    DoUpdate();
}

} // namespace vexa
