// TWinControl's window: creating and destroying its peer and pushing the control's
// state to it.
#include "Vcl.Controls.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "Vcl.Controls.Lists.h"
#include "Vcl.Forms.h"

namespace vcl {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    FPadding = std::make_unique<TPadding>(this);
    FPadding->SetOnChange([this](TObject*) { Realign(); });
}

TWinControl::~TWinControl() {
    if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, true);
    // Out of the parent's tab order here: by the time TControl's destructor leaves the
    // parent, this is no windowed control any more.
    if (Parent()) EraseFromList(Parent()->FTabList, this);
    // A windowed control frees the controls placed on it, as the platform's does.
    while (!FControls.empty()) {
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


HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (Parent()) Parent()->HandleNeeded();
    CreateHandle();
}

TWinControlPeer* TWinControl::CreatePeer() { return CreateSurfacePeer(this); }

void TWinControl::CreateHandle() {
    if (FHandle) return;
    EnsureWindowSystem();
    CreateWnd();
}

void TWinControl::CreateWnd() {
    FControlState += csCreating;
    FPeer.reset(CreatePeer());
    if (Parent() && Parent()->FPeer) FPeer->SetParentPeer(Parent()->FPeer.get());
    FHandle = FPeer->Handle();
    InitializePeer();
    FControlState -= csCreating;
    CreateChildHandles();
    StackAmongSiblings();
}

// Windows stack in the order of the parent's controls. A new window starts above its
// siblings, so only the windows of the controls after it go back on top: nothing when
// the children are created in order, which keeps a parent of many windows linear.
void TWinControl::StackAmongSiblings() {
    if (!Parent()) return;
    const auto& Siblings = Parent()->FControls;
    auto It = std::find(Siblings.begin(), Siblings.end(), this);
    if (It == Siblings.end()) return;
    for (++It; It != Siblings.end(); ++It)
        if (auto* Win = dynamic_cast<TWinControl*>(*It); Win && Win->FPeer) Win->FPeer->BringToFront();
}

void TWinControl::InitializePeer() {
    TWinControlPeer* P = FPeer.get();
    BoundsChanged();
    P->SetFont(*Font());
    P->SetColor(Color());
    P->SetEnabled(Enabled());
    if (P->HoldsText()) P->SetText(FText);
    else if (!FText.empty()) P->SetText(FText);
    P->SetCursor(Cursor());
    P->StyleChanged();
    P->SetVisible(Visible());
}

void TWinControl::CreateChildHandles() {
    for (TControl* C : std::vector<TControl*>(FControls.begin(), FControls.end()))
        if (auto* Win = dynamic_cast<TWinControl*>(C)) Win->HandleNeeded();
}

void TWinControl::DestroyWnd() {
    for (TControl* C : FControls)
        if (auto* Win = dynamic_cast<TWinControl*>(C)) Win->DestroyHandle();
    if (FPeer && FPeer->HoldsText()) FText = FPeer->Text();
    FPeer.reset();
    FHandle = nullptr;
}

void TWinControl::DestroyHandle() {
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
    if (FPeer && FPeer->HoldsText()) FPeer->SetText(Value);
}

void TWinControl::DefaultHandler(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = FPeer ? FPeer->DialogCode() : 0;
        return;
    }
    if (FPeer) {
        // The widget's own handling may run a handler that frees the control.
        TControlWatch Watch(this);
        FPeer->DefaultHandler(Message);
        if (Watch.Freed()) return;
    }
    TControl::DefaultHandler(Message);
}

bool TWinControl::Showing() const {
    return Visible() && Parent() && Parent()->Showing();
}

TPoint TWinControl::ClientOrigin() const {
    const TRect Insets = NonClientInsets();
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
    HandleNeeded();
    if (!FPeer || Width() <= 0 || Height() <= 0) return;
    FPeer->PaintTo(*Canvas, X, Y);
}

} // namespace vcl
