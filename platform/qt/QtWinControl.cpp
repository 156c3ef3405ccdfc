// TWinControl's window: creating and destroying its peer, pushing state to it,
// and its painting and state notifications.
#include "QtPeers.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "QtGraphics.h"
#include "Vcl.Forms.h"

namespace vcl {

// Ties a windowed control to its peer, the object that owns the real widget. The peer is made on
// demand, with the parent's first, and receives the control's bounds, font, colour, text and
// cursor in one go; later changes reach it one by one through the CM_ handlers and setters. Most
// methods accept a missing peer, as a control can exist without a window. Painting runs from
// WMPaint through the control's own surface to its children that have no window.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    FPadding = std::make_unique<TPadding>(this);
    FPadding->SetOnChange([this](TObject*) { Realign(); });
}

TWinControl::~TWinControl() {
    if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, true);
    // A windowed control frees the controls placed on it, as the platform's does.
    while (!FControls.empty()) {
        // The loop ends because RemoveControl takes the child out of FControls, so it must come
        // before the delete.
        TControl* Child = FControls.back();
        RemoveControl(Child);
        delete Child;
    }
    DestroyHandle();
}

void TWinControl::ShowPeer(bool Value) {
    if (FPeer) FPeer->SetVisible(Value);
}

void TWinControl::FocusPeer() {
    if (FPeer) FPeer->SetFocus();
}


// Reading the handle creates the window, and those of the parents, if they do not exist yet.
HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (Parent()) Parent()->HandleNeeded();
    CreateHandle();
}

qt::WidgetPeer* TWinControl::CreatePeer() { return new qt::SurfacePeer(this); }

void TWinControl::CreateHandle() {
    // Not a repeat of the test in HandleNeeded: creating the parent there runs its
    // CreateChildHandles, which may already have made this window. Without this test a second peer
    // would replace it.
    if (FHandle) return;
    qt::EnsureGuiApplication();
    CreateWnd();
}

void TWinControl::CreateWnd() {
    FControlState += csCreating;
    FPeer.reset(CreatePeer());
    QWidget* Widget = FPeer->Widget();
    if (Parent()) {
        QWidget* ParentWidget = Parent()->Peer() ? Parent()->Peer()->Widget() : nullptr;
        if (ParentWidget && Widget->parentWidget() != ParentWidget) Widget->setParent(ParentWidget);
    }
    // Must be set before the children are created: each child calls HandleNeeded on its parent,
    // which returns at once only when FHandle is set.
    FHandle = FPeer->Handle();
    InitializePeer();
    FControlState -= csCreating;
    CreateChildHandles();
    // Windows stack in the order of the parent's controls.
    if (Parent())
        for (TControl* C : Parent()->FControls)
            if (auto* Win = dynamic_cast<TWinControl*>(C); Win && Win->FPeer && Win->FPeer->Widget())
                Win->FPeer->Widget()->raise();
}

void TWinControl::InitializePeer() {
    qt::WidgetPeer* P = FPeer.get();
    // Visibility is pushed last in this method, so the widget is shown with its bounds, font,
    // colour and text already in place.
    BoundsChanged();
    P->SetFont(*Font());
    P->SetColor(Color());
    P->SetEnabled(Enabled());
    // A peer that holds the text is given even an empty one, since GetText reads it back from
    // there; other peers are told only when there is some.
    if (P->HoldsText()) P->SetText(FText);
    else if (!FText.empty()) P->SetText(FText);
    P->SetCursor(Cursor());
    qt::ApplyPalette(P->Widget(), this);
    P->SetVisible(Visible());
}

void TWinControl::CreateChildHandles() {
    // Works on a copy, because creating a child's window may change FControls and invalidate the
    // iteration.
    for (TControl* C : std::vector<TControl*>(FControls))
        if (auto* Win = dynamic_cast<TWinControl*>(C)) Win->HandleNeeded();
}

void TWinControl::DestroyWnd() {
    for (TControl* C : FControls)
        if (auto* Win = dynamic_cast<TWinControl*>(C)) Win->DestroyHandle();
    // While such a peer lives, its text is the current one and FText may be behind. Saving it
    // before the peer goes lets InitializePeer hand it to the next peer.
    if (FPeer && FPeer->HoldsText()) FText = FPeer->Text();
    FPeer.reset();
    FHandle = nullptr;
}

void TWinControl::DestroyHandle() {
    // Both are tested because CreateWnd sets FPeer before FHandle; a creation that stopped in
    // between still gets cleaned up.
    if (!FHandle && !FPeer) return;
    FControlState += csDestroyingHandle;
    DestroyWnd();
    FControlState -= csDestroyingHandle;
}

void TWinControl::RecreateWnd() {
    if (!HandleAllocated()) return;
    FControlState += csRecreating;
    DestroyHandle();
    HandleNeeded();
    FControlState -= csRecreating;
}

void TWinControl::BoundsChanged() {
    if (!FPeer) return;
    TRect R = BoundsRect();
    if (Parent()) {
        // Bounds count from the parent's client area, but the widget is placed within the parent's
        // whole widget. With Left 10 and a left inset of 2, the widget goes to 12.
        const TRect Insets = Parent()->NonClientInsets();
        R.Offset(Insets.Left, Insets.Top);
    }
    FPeer->SetBounds(R);
}

void TWinControl::SetZOrder(bool TopMost) {
    TControl::SetZOrder(TopMost);
    if (FPeer) FPeer->SetZOrder(TopMost);
}

String TWinControl::GetText() const {
    if (FPeer && FPeer->HoldsText()) return FPeer->Text();
    return TControl::GetText();
}

void TWinControl::SetTextValue(const String& Value) {
    TControl::SetTextValue(Value);
    // Only peers that hold the text are served here; CMTextChanged serves the others.
    if (FPeer && FPeer->HoldsText()) FPeer->SetText(Value);
}

void TWinControl::DefaultHandler(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = FPeer ? FPeer->DialogCode() : 0;
        return;
    }
    // WidgetPeer compares the message's address with the one it offered, so handlers must pass on
    // the same TMessage object; a copy would not deliver the event there.
    if (FPeer) FPeer->DefaultHandler(Message);
    TControl::DefaultHandler(Message);
}

bool TWinControl::Showing() const {
    return Visible() && Parent() && Parent()->Showing();
}

TPoint TWinControl::ClientOrigin() const {
    const TRect Insets = NonClientInsets();
    // For example, a parentless control at (100, 50) with insets (4, 20) gives (104, 70); a child
    // at (10, 10) with insets (2, 2) then gives (116, 82).
    TPoint Origin{Left() + Insets.Left, Top() + Insets.Top};
    if (Parent()) Origin = Origin + Parent()->ClientOrigin();
    return Origin;
}

void TWinControl::Invalidate() {
    if (FPeer) FPeer->Invalidate(nullptr);
}

void TWinControl::InvalidateRect(const TRect& R) {
    if (!FPeer) return;
    TRect Window = R;
    const TRect Insets = NonClientInsets();
    Window.Offset(Insets.Left, Insets.Top);
    FPeer->Invalidate(&Window);
}

void TWinControl::Update() {
    if (FPeer) FPeer->Update();
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
    DisableAlign();
    for (TControl* C : FControls) C->SetBounds(C->Left() + DeltaX, C->Top() + DeltaY, C->Width(), C->Height());
    EnableAlign();
    Invalidate();
}

void TWinControl::PaintTo(TCanvas* Canvas, int X, int Y) {
    if (!Canvas) return;
    QWidget* Widget = qt::WidgetOf(this);
    if (!Widget || Width() <= 0 || Height() <= 0) return;
    // Pending layout requests are carried out first, so that child widgets are rendered at their
    // final places.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The window is rendered into an image of its own, filled once with the
    // control's colour, which then becomes the bitmap drawn on Canvas.
    QImage Image(Widget->size(), QImage::Format_ARGB32_Premultiplied);
    // The render below passes DrawChildren without DrawWindowBackground, so the fill has to supply
    // the background.
    qt::ClearImage(Image, Image.rect(), qt::ToQColor(Color()));
    Widget->render(&Image, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    auto Bitmap = std::make_unique<TBitmap>();
    qt::BitmapImage(*Bitmap) = std::move(Image);
    Canvas->Draw(X, Y, Bitmap.get());
}

// ---- TWinControl: painting -------------------------------------------------------------------

void TWinControl::WMPaint(TMessage& Message) {
    if (Message.WParam == 0) {
        DefaultHandler(Message);
        return;
    }
    PaintHandler(Message);
}

void TWinControl::PaintHandler(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    PaintWindow(DC);
    PaintControls(DC, nullptr);
}

void TWinControl::PaintWindow(HDC DC) {
    TMessage Message;
    Message.Msg = WM_PAINT;
    Message.WParam = reinterpret_cast<WPARAM>(DC);
    // Goes directly to DefaultHandler; sent through Perform, this WM_PAINT with a DC would come
    // back to WMPaint and recurse.
    DefaultHandler(Message);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
    auto It = FControls.begin();
    // If First is not among the children, the search gives the end and nothing is painted.
    if (First) It = std::find(FControls.begin(), FControls.end(), First);
    TRect Clip;
    GetClipBox(DC, &Clip);
    for (; It != FControls.end(); ++It) {
        TControl* C = *It;
        if (dynamic_cast<TWinControl*>(C)) continue;
        if (!C->Visible() && !(C->ComponentState().Contains(csDesigning))) continue;
        if (C->Width() <= 0 || C->Height() <= 0) continue;
        // An empty clip box does not exclude anything. With a clip of (0, 0, 50, 50), a child
        // whose Left is 60 is skipped.
        if (!Clip.IsEmpty() && !Clip.IntersectsWith(C->BoundsRect())) continue;
        const int Saved = SaveDC(DC);
        // Moves the origin to the child's corner, so the child paints from (0, 0). The clip below
        // is given in these coordinates and must follow the move.
        MoveWindowOrg(DC, C->Left(), C->Top());
        IntersectClipRect(DC, 0, 0, C->Width(), C->Height());
        try {
            C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        } catch (...) {
            // The DC is shared with whatever paints next, so the origin and clip are put back on
            // failure too.
            RestoreDC(DC, Saved);
            throw;
        }
        RestoreDC(DC, Saved);
    }
}

void TWinControl::PaintBackground(HDC DC) {
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    Canvas.Brush()->SetColor(Color());
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.FillRect(ClientRect());
    Canvas.SetHandle(nullptr);
}

// The background: a control with ParentBackground shows what its parent painted
// (already on the surface); others fill with their colour.
void TWinControl::WMEraseBkgnd(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    if (DC && !ParentBackground()) PaintBackground(DC);
    Message.Result = 1;
}

void TWinControl::WMSize(TMessage& Message) {
    DefaultHandler(Message);
    Realign();
}

void TWinControl::WMSetCursor(TMessage& Message) {
    const TPoint P = LParamToPoint(Message.LParam);
    TControl* Target = ControlAtPos(P, false);
    if (!Target) Target = this;
    // A child without a window has no widget to carry its cursor, so this control's widget takes
    // the cursor of whatever lies under the pointer.
    if (FPeer) FPeer->SetCursor(Target->Cursor());
    Message.Result = 1;
}

void TWinControl::WMContextMenu(TMessage& Message) {
    if (Message.Result != 0) return;
    const TPoint ScreenPos = LParamToPoint(Message.LParam);
    // A position of (-1, -1) means the menu was asked for from the keyboard, so there is no point
    // to look up a child by.
    if (ScreenPos.X != -1 || ScreenPos.Y != -1) {
        if (TControl* Child = ControlAtPos(ScreenToClient(ScreenPos), false)) {
            // The child gets a copy, so whatever it changes is dropped unless it reports the
            // message handled with a nonzero Result.
            TMessage Routed = Message;
            Child->Perform(Routed);
            if (Routed.Result != 0) { Message.Result = Routed.Result; return; }
        }
    }
    TControl::WMContextMenu(Message);
}

// ---- TWinControl: state notifications ---------------------------------------------------------

void TWinControl::CMEnabledChanged(TMessage& Message) {
    if (!Enabled() && Focused()) {
        if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, false);
    }
    if (FPeer) FPeer->SetEnabled(Enabled());
    Invalidate();
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
    if (!Visible() && Parent()) {
        // The focus may be on a control inside this one, which disappears along with it, hence
        // ContainsControl rather than Focused.
        if (TCustomForm* Form = GetParentForm(this); Form && ContainsControl(Form->FocusedControl()))
            Form->DefocusControl(this, false);
    }
    if (FPeer) FPeer->SetVisible(Visible());
    Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TWinControl::CMShowingChanged(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMColorChanged(TMessage& Message) {
    if (FPeer) FPeer->SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
    Invalidate();
}

void TWinControl::CMFontChanged(TMessage& Message) {
    if (FPeer) FPeer->SetFont(*Font());
    NotifyControls(CM_PARENTFONTCHANGED);
    Invalidate();
}

void TWinControl::CMTextChanged(TMessage& Message) {
    if (FPeer && !FPeer->HoldsText()) FPeer->SetText(FText);
    Invalidate();
}

void TWinControl::CMStyleChanged(TMessage& Message) {
    if (FPeer) FPeer->StyleChanged();
    Invalidate();
}

void TWinControl::CMCursorChanged(TMessage& Message) {
    if (FPeer) FPeer->SetCursor(Cursor());
}

} // namespace vcl
