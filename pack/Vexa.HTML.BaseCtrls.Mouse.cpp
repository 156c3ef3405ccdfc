// The mouse handling the markup label, panel and view share: where a click happened,
// clicks on links, the hand cursor over links and the link menu; and whether the
// markup's items take input at all.
#include "Vexa.HTML.BaseCtrls.h"

#include "Vcl.Forms.h"
#include "Vexa.HookComponent.h"

namespace vexa {

using namespace vcl;

// Hiding has to touch each embedded control, since they are real child controls that stay on
// screen when the text is not painted. Showing only switches the hook on; the controls come back
// when painting places them.
void HTMLShowMarkupItems(TVexaHTMLRender* Render, bool Shown) {
    if (!Render) return;
    if (TVexaHookComponent* Hook = Render->Hook()) Hook->SetActive(Shown);
    if (Shown || !Render->Data()) return;
    for (TVexaHTMLItem* Item : Render->Data()->Items())
        if (auto* ControlItem = dynamic_cast<TVexaHTMLControlItem*>(Item))
            if (ControlItem->Control()) ControlItem->Control()->SetVisible(false);
}

TVexaHTMLHostMouse::TVexaHTMLHostMouse(TControl* AHost, TLinkAt ALinkAt) : FHost(AHost), FLinkAt(std::move(ALinkAt)) {}

bool TVexaHTMLHostMouse::OverLink(TPoint P) const {
    String HRef;
    return FLinkAt(P, HRef);
}

void TVexaHTMLHostMouse::Release(const TMessage& Message, const std::function<void()>& Inherited) {
    FClickPoint = LParamToPoint(Message.LParam);
    FHasClickPoint = true;
    // Clears the flag on every way out, an exception from the handler included, so a later click
    // without a button message does not use this stale point.
    struct Forget {
        bool& Flag;
        ~Forget() { Flag = false; }
    } Guard{FHasClickPoint};
    Inherited();
}

bool TVexaHTMLHostMouse::ClickLink(const std::function<void(const String&)>& Report) const {
    // A click raised inside Release counts where the button message said it happened, even if the
    // mouse has moved since. Any other click falls back to the current mouse position.
    const TPoint P = FHasClickPoint ? FClickPoint : FHost->ScreenToClient(MousePos());
    String HRef;
    if (!FLinkAt(P, HRef)) return false;
    Report(HRef);
    return true;
}

// A host destroyed under the mouse gets no leave message, so the saved cursor is put back here.
TVexaHTMLHostMouse::~TVexaHTMLHostMouse() {
    if (FInside) RestoreScreenCursor();
}

void TVexaHTMLHostMouse::SaveScreenCursor() {
    if (Screen) FScreenCursor = Screen->Cursor();
    FInside = true;
}

void TVexaHTMLHostMouse::RestoreScreenCursor() {
    FInside = false;
    if (Screen) Screen->SetCursor(FScreenCursor);
}

void TVexaHTMLHostMouse::ShowScreenCursor(TPoint P, TCursor Normal) const {
    if (Screen) Screen->SetCursor(OverLink(P) ? crHandPoint : Normal);
}

void TVexaHTMLHostMouse::ShowLinkMenu(TPopupMenu* Menu, TPoint ScreenPoint) const {
    if (!Menu || !Menu->AutoPopup()) return;
    FHost->SendCancelMode(nullptr);
    // Set before Popup, so the menu's handlers can tell which host it was opened for.
    Menu->SetPopupComponent(FHost);
    Menu->Popup(ScreenPoint.X, ScreenPoint.Y);
}

} // namespace vexa
