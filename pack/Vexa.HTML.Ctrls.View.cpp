// The markup view: construction, settings, preparation, painting, links and the
// messages that drive them. Scrolling is in Vexa.HTML.Ctrls.View.Scroll.cpp.
#include "Vexa.HTML.Ctrls.h"

#include <cstdlib>

#include "Vcl.Forms.h"

namespace vexa {

using namespace vcl;

namespace {

// Decides whether colours come from the style or from the control's own properties; the style
// pointer is tested before it is used.
bool IsStyled() {
    TCustomStyleServices* Style = TStyleManager::ActiveStyle();
    return Style && Style->Enabled() && TStyleManager::IsCustomStyleActive();
}

// The width of the two one-pixel rings that WMNCPaint draws for the 3-D look. FrameInsets reserves
// this much, so the two must agree.
constexpr int ClientEdge = 2;

// One ring of a 3-D edge: the top and left sides in one colour, the others in another.
void Edge(TCanvas* C, TRect& R, TColor TopLeft, TColor BottomRight) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(TopLeft);
    C->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1));
    C->FillRect(TRect(R.Left, R.Top, R.Left + 1, R.Bottom));
    // Drawn after the top and left sides, so the top-right and bottom-left corner pixels take this
    // colour.
    C->Brush()->SetColor(BottomRight);
    C->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    C->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom));
    // R is the caller's rectangle and shrinks by one pixel on each side, so a second call draws
    // its ring just inside the first.
    R.Inflate(-1, -1);
}

} // namespace

// ---- construction ----------------------------------------------------------------------------

TVexaCustomHTMLView::TVexaCustomHTMLView(TComponent* AOwner) : TCustomControl(AOwner) {
    RegisterHTMLCtrlsStyleHooks();
    SetControlStyle(ControlStyle() + csNeedsBorderPaint);
    // The two bars have no owner and get no parent here: they serve as models holding range, page
    // and position, while the window's own bars are what the user sees.
    FHorzScrollBar = std::make_unique<TScrollBar>(nullptr);
    FVertScrollBar = std::make_unique<TScrollBar>(nullptr);
    FTmpBmp = std::make_unique<TBitmap>();

    FRender = std::make_unique<TVexaHTMLRender>();
    FRender->SetLinkSelect(true);
    // Each of these handlers looks up the view's event when it runs, so an event may be assigned,
    // replaced or cleared later without touching the render.
    FRender->SetOnImageNeededEx([this](TObject* Sender, const String& Src, TPicture* Image) {
        if (FOnGetImage) FOnGetImage(Sender, Src, Image);
    });
    FRender->SetOnVariableNeeded([this](TObject*, const String& Name, String& Value) {
        if (FOnVariableNeeded) FOnVariableNeeded(this, Name, Value);
    });
    FRender->SetOnControlCreated([this](TObject*, TControl* Control) {
        if (FOnControlCreated) FOnControlCreated(this, Control);
    });
    FRender->SetOnAdjustControlPosition([this](TObject*, TControl* Control, void* Data, int& X, int& Y) {
        if (FOnAdjustControlPosition) FOnAdjustControlPosition(this, Control, Data, X, Y);
    });
    FRender->SetOnSetControlVisibility([this](TObject* Sender, TControl* Control, void* Data, bool& Visible) {
        if (FOnControlVisibilityNeeded) FOnControlVisibilityNeeded(Sender, Control, Data, Visible);
    });
    FRender->SetControl(this);
    FRender->SetDoubleBuffered(true);

    FLinks = std::make_unique<TVexaHTMLHostLinks>(this, [this](TObject*) { ContentChanged(); });
    FOptions = std::make_unique<TVexaHTMLOptions>(this);
    FOptions->SetOnChange([this](TObject*) { ContentChanged(); });
    // The font's own notification (ParentFont bookkeeping, CM_FONTCHANGED) comes first.
    Font()->SetOnChange([this](TObject* Sender) {
        FontChanged(Sender);
        ContentChanged();
    });
    // Padding moves both the aligned child controls and the text rectangle, so the children are
    // realigned before the text is laid out again.
    Padding()->SetOnChange([this](TObject*) {
        Realign();
        ContentChanged();
    });
    SetParentColor(false);
    SetColor(clWindow);
    SetTabStop(true);
    // The distance of one wheel step, half the font's height: 8 pixels for a height of -16, so a
    // notch of three steps moves 24. CMFontChanged works it out again.
    FScrollStep = std::abs(Font()->Height()) / 2;

    FHorzScrollBar->SetOnScroll([this](TObject*, TScrollCode, int& Pos) { ScrollTo(SB_HORZ, Pos); });
    FVertScrollBar->SetOnScroll([this](TObject*, TScrollCode, int& Pos) { ScrollTo(SB_VERT, Pos); });
    auto ModelChanged = [this](TObject*) {
        // UpdateScrollBars itself sets the models, and the changes it makes there must not start
        // another update.
        if (FUpdatingScrollBars) return;
        UpdateScrollBars();
        Invalidate();
        RedrawFrame();
    };
    FHorzScrollBar->SetOnChange(ModelChanged);
    FVertScrollBar->SetOnChange(ModelChanged);
    // Comes last, so that the render, the links and the bars exist by the time a size change
    // reaches their handlers.
    SetBounds(Left(), Top(), 200, 200);
}

TVexaCustomHTMLView::~TVexaCustomHTMLView() {
    // The handlers hold a pointer to this view, so they are taken off before anything they use is
    // released.
    FHorzScrollBar->SetOnScroll({});
    FHorzScrollBar->SetOnChange({});
    FVertScrollBar->SetOnScroll({});
    FVertScrollBar->SetOnChange({});
    // Sets the destroying state, which makes ContentChanged and RedrawFrame do nothing while the
    // parts below are released.
    Destroying();
    FLinks.reset();   // leaves the storage and the image list
    FOptions.reset();
    FHorzScrollBar.reset();
    FVertScrollBar.reset();
    FRender.reset();
    FTmpBmp.reset();
}

void TVexaCustomHTMLView::SetOnTagFound(TVexaHTMLTagFoundEvent Value) {
    FOnTagFound = std::move(Value);
    // The tag callback calls FOnTagFound without testing it, so the render may be given that
    // callback only while a handler is assigned.
    FTags.Want(FRender.get(), bool(FOnTagFound));
}

bool TVexaCustomHTMLView::IsLoading() const { return ComponentState().Contains(csLoading); }

// ---- displayed text ------------------------------------------------------------------------------

bool TVexaCustomHTMLView::IsStorageLinkEmpty() const { return FLinks->IsStorageLinkEmpty(FIndex); }

String TVexaCustomHTMLView::GetDisplayText() const { return FLinks->DisplayText(FCaption, FIndex); }

bool TVexaCustomHTMLView::IsEmpty() { return GetDisplayText().empty(); }

void TVexaCustomHTMLView::LoadFromFile(const String& AFileName) {
    TStringList Lines;
    Lines.LoadFromFile(AFileName);
    SetCaption(Lines.Text());
}

// ---- settings --------------------------------------------------------------------------------------

void TVexaCustomHTMLView::SetCaption(const String& Value) {
    // There is no test for an equal text: setting the same caption again still lays the document
    // out and scrolls it to the top. While loading the text is only stored, and Loaded prepares
    // it.
    FCaption = Value;
    ContentChanged();
}

void TVexaCustomHTMLView::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    // The first update drops or restores the horizontal range and brings the text rectangle up to
    // date, PrepareView then lays out to that width, and the second update takes in the new text
    // height. The view ends at the top, as PrepareView resets the offset.
    UpdateScrollBars();
    PrepareView();
    UpdateScrollBars();
    Invalidate();
    RedrawFrame();
}

void TVexaCustomHTMLView::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // The frame's width changes the client area.
    Perform(WM_SIZE, 0, 0);
    Invalidate();
}

void TVexaCustomHTMLView::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    // What lies beneath comes from the parent's own painting of the same place.
    SetControlStyle(Value ? ControlStyle() + csParentBackground : ControlStyle() - csParentBackground);
    // Whether the text has a background colour of its own is settled in PrepareView, so a repaint
    // alone would not do. The same holds for the background type, whereas the gradient's colours
    // and steps are read only while painting.
    ContentChanged();
}

void TVexaCustomHTMLView::SetBackgroundType(TVexaBackgroundType Value) {
    if (Value == FBackgroundType) return;
    FBackgroundType = Value;
    ContentChanged();
}

void TVexaCustomHTMLView::SetGradientStartColor(TColor Value) {
    if (Value == FGradientStartColor) return;
    FGradientStartColor = Value;
    Invalidate();
}

void TVexaCustomHTMLView::SetGradientEndColor(TColor Value) {
    if (Value == FGradientEndColor) return;
    FGradientEndColor = Value;
    Invalidate();
}

void TVexaCustomHTMLView::SetGradientSteps(int Value) {
    if (Value == FGradientSteps) return;
    // At least one step is kept, so 0 or a negative number is stored as 1.
    FGradientSteps = std::max(1, Value);
    Invalidate();
}

void TVexaCustomHTMLView::SetStorage(TVexaHTMLStorage* Value) {
    FLinks->SetStorage(Value);
    ContentChanged();
}

void TVexaCustomHTMLView::SetStorageItemIndex(int Value) {
    if (Value == FIndex) return;
    // The handler runs before the index changes and gets the old and the new value;
    // StorageItemIndex still answers the old one during the call.
    if (FOnStorageItemChanged) FOnStorageItemChanged(this, FIndex, Value);
    FIndex = Value;
    // Without a storage the caption is shown and the index has no effect on it, so no new layout
    // is needed.
    if (FLinks->Storage()) ContentChanged();
}

void TVexaCustomHTMLView::SetImageList(TCustomImageList* Value) {
    FLinks->SetImageList(Value);
    // The render needs the list for its images, while FLinks keeps the reference that Notification
    // compares against; both must change together.
    FRender->SetImageList(Value);
    ContentChanged();
}

void TVexaCustomHTMLView::SetCursor(TCursor Value) {
    if (Value == FCursor) return;
    FCursor = Value;
    // The last mouse point is tested only while the mouse is over the view, so a pointer elsewhere
    // cannot bring up the hand.
    ApplyCursor(FMouseOver && FMouse.OverLink(ScreenToClient(MousePos())));
}

// Calls the inherited setter by name: the view's own SetCursor would store the hand in FCursor and
// lose the cursor asked for.
void TVexaCustomHTMLView::ApplyCursor(bool OverLink) { TCustomControl::SetCursor(OverLink ? crHandPoint : FCursor); }

void TVexaCustomHTMLView::SetParameter(const String& Name, const String& Value) {
    FRender->SetParameter(Name, Value);
}

void TVexaCustomHTMLView::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    // FLinks is null before the constructor makes it and again once the destructor releases it,
    // and notices may arrive at either time.
    if (Operation != opRemove || !FLinks) return;
    if (AComponent == FLinks->ImageList()) SetImageList(nullptr);
    if (AComponent == FLinks->LinkPopupMenu()) SetLinkPopupMenu(nullptr);
    // Drops the reference to a storage that is going away; the view then lays out its caption
    // instead.
    if (AComponent == FLinks->Storage()) SetStorage(nullptr);
}

// ---- preparation --------------------------------------------------------------------------------------

TColor TVexaCustomHTMLView::BackgroundColor() const {
    if (IsStyled() && StyleElements().Contains(seClient)) return StyleServices()->GetStyleColor(scEdit);
    return Color();
}

TColor TVexaCustomHTMLView::TextColor() const {
    // The disabled colour comes from the style alone: without one, the font's colour is used
    // whether the view is enabled or not.
    if (IsStyled() && StyleElements().Contains(seFont))
        return StyleServices()->GetStyleFontColor(Enabled() ? sfEditBoxTextNormal : sfEditBoxTextDisabled);
    return Font()->Color();
}

void TVexaCustomHTMLView::ContentChanged() {
    // While loading, each property would cause a layout of its own; Loaded does one for them all.
    // During destruction the render may already be gone.
    if (IsLoading() || ComponentState().Contains(csDestroying)) return;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TVexaCustomHTMLView::PrepareView() {
    // Every preparation starts at the top. Callers that want to stay where they are save the
    // offset and put it back afterwards.
    FOffset = {0, 0};
    TVexaHTMLData* Data = HTMLHostData(FRender.get());
    Data->AssignSettings(this);
    // Text over a gradient or over the parent lays no colour of its own behind it.
    const bool Solid = !FTransparent && FBackgroundType == bgtColorFill;
    // Follows AssignSettings, so the colours given here are the ones that stand.
    Data->SetDefaultBgColor(Solid ? BackgroundColor() : clNone);
    Data->SetDefaultColor(TextColor());
    Data->SetLinkColor(HTMLReadableLinkColor(FOptions->LinkColor(), TextColor()));
    // Without a window the settings are stored but nothing is laid out; CreateWnd calls again once
    // there is one.
    if (!HandleAllocated()) return;
    // The width comes from the last UpdateTextRect, so after a size change the scroll bars must be
    // updated first. Wrapping waits until loading is over.
    FRender->PrepareText(GetDisplayText(), FTextRect.Width(), FWordWrap && !IsLoading());
    Invalidate();
}

void TVexaCustomHTMLView::CreateWnd() {
    TCustomControl::CreateWnd();
    PrepareView();
    UpdateScrollBars();
    // The first layout ran before UpdateScrollBars had set the text rectangle, so wrapped text is
    // laid out again to the true width. Unwrapped text does not depend on it.
    if (FWordWrap) PrepareView();
}

void TVexaCustomHTMLView::Loaded() {
    // The inherited call ends the loading state, so the PrepareView below can apply word wrap.
    TCustomControl::Loaded();
    UpdateScrollBars();
    if (HandleAllocated()) {
        PrepareView();
        Invalidate();
    }
}

void TVexaCustomHTMLView::WMSize(TMessage& Message) {
    TCustomControl::WMSize(Message);
    if (FUpdatingScrollBars) return;
    // Brings the text rectangle to the new size before wrapped text is laid out to it; the second
    // update below then measures the new height. Unwrapped text keeps its layout and its scroll
    // position.
    UpdateScrollBars();
    if (FWordWrap) PrepareView();
    UpdateScrollBars();
    Invalidate();
}

void TVexaCustomHTMLView::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    FOffset = {0, 0};
    if (FWordWrap) {
        // Wrapped text takes two passes: this layout may make the vertical bar appear or go, and
        // the one below uses the width that is left then.
        PrepareView();
        UpdateScrollBars();
    }
    PrepareView();
    UpdateScrollBars();
    InvalidateView();
}

void TVexaCustomHTMLView::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    FScrollStep = std::abs(Font()->Height()) / 2;
    PrepareView();
    UpdateScrollBars();
    Invalidate();
    RedrawFrame();
}

// The render holds the background colour given to it in PrepareView, so the text is prepared
// again, which also scrolls it to the top.
void TVexaCustomHTMLView::CMColorChanged(TMessage&) { PrepareView(); }

void TVexaCustomHTMLView::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    FHorzScrollBar->SetEnabled(Enabled());
    FVertScrollBar->SetEnabled(Enabled());
    // Under a style the text takes the style's normal or disabled colour: the text is
    // prepared again in that colour, where it is scrolled to.
    if (IsStyled() && StyleElements().Contains(seFont) && HandleAllocated()) {
        const TPoint Kept = FOffset;
        PrepareView();
        FOffset = Kept;
        Invalidate();
    }
}

// ---- painting -------------------------------------------------------------------------------------------

void TVexaCustomHTMLView::InvalidateView() {
    // Scrolling changes only what lies inside the padding, so the rest of the client area is not
    // repainted.
    if (HandleAllocated()) InvalidateRect(FViewRect);
}

void TVexaCustomHTMLView::RedrawFrame() {
    if (HandleAllocated() && FBorderStyle == bsSingle && !ComponentState().Contains(csDestroying)) Invalidate();
}

// The window's surface is already an off-screen buffer clipped to the update area, so
// the view paints straight into it and never erases separately.
void TVexaCustomHTMLView::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TVexaCustomHTMLView::PaintBackground(TCanvas* C, const TRect& R) {
    switch (FBackgroundType) {
    case bgtColorFill:
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(BackgroundColor());
        C->FillRect(R);
        break;
    case bgtHorzGradient:
    case bgtVertGradient:
        HTMLGradientFill(C, R, FGradientStartColor, FGradientEndColor, FGradientSteps,
                         FBackgroundType == bgtVertGradient);
        break;
    }
}

void TVexaCustomHTMLView::Paint() {
    if (FUpdatingLocked) return;
    TCanvas* C = Canvas();
    if (!FTransparent) PaintBackground(C, ClientRect());
    // The background is already in place, so the brush is cleared to keep the text from filling
    // over it.
    C->Brush()->SetStyle(bsClear);
    FRender->DrawText(C, FOffset, FTextRect, clNone, FTextRect);
}

TRect TVexaCustomHTMLView::FrameInsets() const {
    TRect Insets = TCustomControl::FrameInsets();
    if (FBorderStyle == bsSingle) {
        // Two pixels a side for the 3-D edge, one for the plain line, added to the inherited
        // insets. These are the pixels WMNCPaint draws on.
        const int Edge = Ctl3D() ? ClientEdge : 1;
        Insets.Left += Edge;
        Insets.Top += Edge;
        Insets.Right += Edge;
        Insets.Bottom += Edge;
    }
    return Insets;
}

// The frame (a sunken client edge, or a plain line without the 3-D look) and the
// square between two scroll bars, drawn sunken.
void TVexaCustomHTMLView::WMNCPaint(TMessage& Message) {
    TCustomControl::WMNCPaint(Message);
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    // The message carries the device context to draw on; with none, only the inherited painting
    // happens.
    if (!DC) return;
    TCanvas C;
    C.SetHandle(DC);
    if (const TRect Corner = ScrollBarCorner(); !Corner.IsEmpty()) {
        TRect R = Corner;
        Edge(&C, R, clBtnShadow, clBtnHighlight);
    }
    if (FBorderStyle == bsSingle) {
        // Covers the whole window from its own top-left corner, frame included, not the client
        // area.
        TRect R(0, 0, Width(), Height());
        if (Ctl3D()) {
            Edge(&C, R, clBtnShadow, clBtnHighlight);
            Edge(&C, R, cl3DDkShadow, cl3DLight);
        } else {
            Edge(&C, R, clWindowFrame, clWindowFrame);
        }
    }
    // The device context belongs to the message's sender, so the canvas lets go of it before it is
    // destroyed.
    C.SetHandle(nullptr);
}

void TVexaCustomHTMLView::WMNCHitTest(TMessage& Message) {
    TCustomControl::WMNCHitTest(Message);
    if (Message.Result == HTBORDER) Message.Result = HTSIZE;
}

// ---- links and the mouse ------------------------------------------------------------------------------------

bool TVexaCustomHTMLView::LinkAt(TPoint P, String& HRef) {
    // Added to a client point, this gives the document point: with an offset of 100 and a text
    // rectangle starting at 5, Src is 95 and client row 25 is document row 120.
    const TPoint Src{FOffset.X - FTextRect.Left, FOffset.Y - FTextRect.Top};
    return FRender->IsCursorOverLink(P, Src, FTextRect, HRef);
}

void TVexaCustomHTMLView::CMMouseEnter(TMessage& Message) {
    FMouseOver = true;
    TCustomControl::CMMouseEnter(Message);
}

void TVexaCustomHTMLView::CMMouseLeave(TMessage& Message) {
    FMouseOver = false;
    TCustomControl::CMMouseLeave(Message);
}

void TVexaCustomHTMLView::MouseMove(TShiftState Shift, int X, int Y) {
    ApplyCursor(FMouse.OverLink({X, Y}));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TVexaCustomHTMLView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Takes the focus on a press, since the scrolling keys reach only the focused window.
    if (CanFocus() && !Focused()) SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TVexaCustomHTMLView::WMLButtonUp(TMessage& Message) {
    FMouse.Release(Message, [&] { TCustomControl::WMLButtonUp(Message); });
}

void TVexaCustomHTMLView::Click() {
    // A click that lands on a link goes to the link handling and does not raise the ordinary click
    // as well.
    if (!FMouse.ClickLink([this](const String& HRef) { TriggerLinkClickEvent(this, HRef); })) TCustomControl::Click();
}

void TVexaCustomHTMLView::TriggerLinkClickEvent(TObject*, const String& HRef) {
    if (FCheckLinks) {
        bool Consumed = false;
        // Consumed is filled in by LinkTarget before it is tested. The index is set in either
        // case, and an unchanged index does nothing; a consumed link never reaches OnLinkClick.
        // Enter on a selected link takes this path too.
        SetStorageItemIndex(FLinks->LinkTarget(HRef, FIndex, FNotFoundIndex, Consumed));
        if (Consumed) return;
    }
    if (FOnLinkClick) FOnLinkClick(this, HRef);
}

// A context-menu request over a link shows the link menu; elsewhere the ordinary one.
void TVexaCustomHTMLView::WMContextMenu(TMessage& Message) {
    if (Message.Result != 0 || ComponentState().Contains(csDesigning)) return;
    const TPoint ScreenPos = LParamToPoint(Message.LParam);
    // A request from the keyboard carries -1 in both coordinates. One of them alone may be -1 for
    // a real point, as on a monitor left of or above the main one.
    const bool FromMouse = ScreenPos.X != -1 || ScreenPos.Y != -1;
    if (!FromMouse || !FMouse.OverLink(ScreenToClient(ScreenPos))) {
        TCustomControl::WMContextMenu(Message);
        return;
    }
    bool Handled = false;
    // The popup handler gets the first say, and setting Handled keeps the link menu from showing.
    // The message counts as answered either way.
    DoContextPopup(ScreenToClient(ScreenPos), Handled);
    if (!Handled) PopupLinkMenu(ScreenPos);
    Message.Result = 1;
}

void TVexaCustomHTMLView::PopupLinkMenu(TPoint Point) {
    FMouse.ShowLinkMenu(FLinks->LinkPopupMenu(), Point.X < 0 ? ClientToScreen(TPoint{0, 0}) : Point);
}

} // namespace vexa
