// The header controls: sections painted through the style services with hot tracking
// and a pressed look, and the markup header whose captions are markup with links.
#include "Vexa.HTML.Ctrls.h"

#include <algorithm>
#include <vector>

#include "Winapi.CommCtrl.h"

namespace vexa {

using namespace vcl;

// ---- the custom header -------------------------------------------------------------------------

TVexaCustomHeaderControl::TVexaCustomHeaderControl(TComponent* AOwner) : THeaderControl(AOwner) {}

int TVexaCustomHeaderControl::GetSectionWidth(int Index) const { return Sections()->Items(Index)->Width(); }

// Setting the current width again is a no-op, so OnSectionResize fires only for a real change.
// Index is an item index and is not range-checked here.
void TVexaCustomHeaderControl::SetSectionWidth(int Index, int aValue) {
    THeaderSection* Section = Sections()->Items(Index);
    if (Section->Width() == aValue) return;
    Section->SetWidth(aValue);
    if (OnSectionResize()) OnSectionResize()(this, Section);
}

// The header window's display order: the item shown at each position.
std::vector<int> TVexaCustomHeaderControl::OrderArray() {
    std::vector<int> Order(static_cast<size_t>(Sections()->Count()));
    Perform(HDM_GETORDERARRAY, Order.size(), reinterpret_cast<LPARAM>(Order.data()));
    return Order;
}

// Turns a display position into an item index. With the order {2, 0, 1}, position 0 gives item 2.
// Without DragReorder the two are the same, and a position outside the array comes back unchanged.
int TVexaCustomHeaderControl::ItemAt(int Position) {
    if (!DragReorder()) return Position;
    const std::vector<int> Order = OrderArray();
    return Position >= 0 && Position < int(Order.size()) ? Order[size_t(Position)] : Position;
}

// Index is a display position, but HDM_GETITEMRECT wants an item index, so it is mapped first.
// Callers can therefore walk positions from left to right and compare them with FActiveSection.
TRect TVexaCustomHeaderControl::GetSectionRect(int Index) {
    const int Item = ItemAt(Index);
    TRect R;
    Perform(HDM_GETITEMRECT, static_cast<WPARAM>(Item), reinterpret_cast<LPARAM>(&R));
    return R;
}

void TVexaCustomHeaderControl::WndProc(TMessage& Message) {
    // The base call comes first because the header window fills in the hit-test flags while
    // handling the message. FMouseOnDivider then keeps the latest answer for MouseDown to use.
    THeaderControl::WndProc(Message);
    if (Message.Msg == HDM_HITTEST)
        if (const auto* Info = reinterpret_cast<const HDHITTESTINFO*>(Message.LParam))
            FMouseOnDivider = Info->flags == HHT_ONDIVIDER;
}

// ---- hot tracking ----------------------------------------------------------------------------------

// The old and the new hot section are repainted at once; the window's surface is the
// only place they are drawn, so they are invalidated and painted in one go.
void TVexaCustomHeaderControl::UpdateActiveSection(int X, int Y, bool Repaint) {
    FOldActiveSection = FActiveSection;
    // Starting from -1 means a point outside the sections leaves none of them hot.
    FActiveSection = -1;
    for (int I = 0; I < Sections()->Count(); ++I)
        if (GetSectionRect(I).Contains(TPoint{X, Y})) {
            FActiveSection = I;
            break;
        }
    // Staying within the same section costs no repaint, and none is made during a drag. The active
    // section has been recorded by then in either case.
    if (!Repaint || FActiveSection == FOldActiveSection || FDragging) return;
    InvalidateSection(FOldActiveSection);
    InvalidateSection(FActiveSection);
    Update();
}

// An index of -1, meaning no section, is ignored, so UpdateActiveSection can pass the old and new
// positions without checking them.
void TVexaCustomHeaderControl::InvalidateSection(int Index) {
    if (Index >= 0 && Index < Sections()->Count()) InvalidateRect(GetSectionRect(Index));
}

// ---- painting -------------------------------------------------------------------------------------------

void TVexaCustomHeaderControl::PaintWindow(HDC DC) {
    if (!HandleAllocated() || Width() <= 0 || Height() <= 0) return;
    const int Saved = SaveDC(DC);
    TCanvas* C = Canvas();
    C->SetHandle(DC);
    try {
        C->Font()->Assign(Font());
        // A style hook that overrides painting takes over the whole surface. The markup header's
        // hook comes back through DrawSectionByIndex for each section.
        if (TStyleHook* Hook = TStyleManager::Engine()->HookOf(this); Hook && Hook->OverridePaint()) {
            Hook->Paint(C);
        } else {
            int Right = 0;
            for (int I = 0; I < Sections()->Count(); ++I) {
                TRect R;
                const bool Active = I == FActiveSection;
                DrawSectionByIndex(C, I, R, Active && FMouseDown, Active && !FMouseDown);
                // Keeps the rightmost edge seen so far, which is where the empty area begins. With
                // sections ending at 180 in a control 300 wide, Rest runs from 180 to 302; if the
                // sections reach past that, Rest is empty and nothing is drawn.
                Right = std::max(Right, R.Right);
            }
            const TRect Rest(Right, 0, Width() + 2, Height());
            if (!Rest.IsEmpty())
                StyleServices()->DrawElement(C, StyleServices()->GetElementDetails(thHeaderItemNormal), Rest);
        }
    } catch (...) {
        // The canvas must let go of the DC on failure too, since the DC belongs to the caller and
        // the canvas outlives this call.
        C->SetHandle(nullptr);
        RestoreDC(DC, Saved);
        throw;
    }
    C->SetHandle(nullptr);
    RestoreDC(DC, Saved);
}

// Index is a display position. SectionRect is a separate copy because DrawSectionItem receives R
// by reference and may change it, while the section's bounds must stay fixed during drawing.
void TVexaCustomHeaderControl::DrawSectionByIndex(TCanvas* Canvas, int Index, TRect& R, bool Pressed, bool Hot) {
    R = GetSectionRect(Index);
    const TRect SectionRect = R;
    DrawSectionItem(Canvas, Sections()->Items(ItemAt(Index)), R, SectionRect, Pressed, Hot);
}

TThemedElementDetails TVexaCustomHeaderControl::SectionDetails(bool Pressed, bool Hot) const {
    TThemedHeader Element = thHeaderItemNormal;
    // While a divider is being dragged, sections keep the normal look, even the one under the
    // mouse.
    if (!FMouseDownOnDivider) {
        if (Pressed) Element = thHeaderItemPressed;
        else if (Hot) Element = thHeaderItemHot;
    }
    return StyleServices()->GetElementDetails(Element);
}

// Insets the section by 2 pixels and moves it up by 1: 0,0 to 100,24 becomes 2,1 to 98,21. The
// markup header starts from the same rectangle.
TRect TVexaCustomHeaderControl::SectionTextRect(const TRect& SectionRect) {
    TRect R = SectionRect;
    R.Inflate(-2, -2);
    R.Offset(0, -1);
    return R;
}

void TVexaCustomHeaderControl::DrawSectionItem(TCanvas* Canvas, THeaderSection* Section, TRect& R,
                                               const TRect& SectionRect, bool Pressed, bool Hot) {
    TCustomStyleServices* S = StyleServices();
    const TThemedElementDetails Details = SectionDetails(Pressed, Hot);
    S->DrawElement(Canvas, Details, SectionRect);
    TRect TextRect = SectionTextRect(SectionRect);
    UINT Flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (Section->Alignment() == taRightJustify) Flags |= DT_RIGHT;
    else if (Section->Alignment() == taCenter) Flags |= DT_CENTER;
    if (TCustomImageList* List = Images(); List && Section->ImageIndex() >= 0 && Section->ImageIndex() < List->Count()) {
        // Undoes the upward shift for the image. In the 24-pixel-high example this is (0 + 24 - 1
        // - 21) / 2 = 1, so the image is drawn at 2 rather than 1.
        const int Down = (SectionRect.Top + SectionRect.Bottom - TextRect.Top - TextRect.Bottom) / 2;
        List->Draw(Canvas, TextRect.Left, TextRect.Top + Down, Section->ImageIndex());
        TextRect.Left += List->Width() + 1;
    }
    // A clear brush keeps the text from filling its background over the themed element just drawn.
    Canvas->Brush()->SetStyle(bsClear);
    S->DrawText(Canvas->Handle(), Details, Section->Text(), TextRect, Flags);
    R = SectionRect;
}

// The owner-draw path: OnDrawSection, then the section in its normal look.
void TVexaCustomHeaderControl::DrawSection(THeaderSection* Section, const TRect& Rect, bool Pressed) {
    THeaderControl::DrawSection(Section, Rect, Pressed);
    int Position = Section->Index();
    if (DragReorder()) {
        const std::vector<int> Order = OrderArray();
        for (size_t I = 0; I < Order.size(); ++I)
            if (Order[I] == Section->Index()) Position = int(I);
    }
    TRect R = Rect;
    DrawSectionItem(Canvas(), Sections()->Items(Position), R, Rect, false, false);
}

// ---- the mouse ---------------------------------------------------------------------------------------------

void TVexaCustomHeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // FMouseOnDivider comes from the last hit test seen by WndProc, not from X and Y here. Only a
    // left press off the dividers in the hsButtons style counts as pressing a section.
    if (Button == mbLeft && !FMouseOnDivider && Style() == hsButtons) {
        FMouseDown = true;
        Invalidate();
    }
    FMouseDownOnDivider = Button == mbLeft && FMouseOnDivider;
    THeaderControl::MouseDown(Button, Shift, X, Y);
}

void TVexaCustomHeaderControl::MouseMove(TShiftState Shift, int X, int Y) {
    THeaderControl::MouseMove(Shift, X, Y);
    // A held button counts as a drag only when sections can be reordered. Hot tracking then
    // pauses, so the active section stays as it was when the drag began.
    FDragging = FMouseDown && DragReorder();
    if (!ComponentState().Contains(csDesigning) && !FDragging) UpdateActiveSection(X, Y, true);
    // Dragging a divider can move the sections after it, so the whole header is repainted, not
    // just one section.
    if (FMouseDownOnDivider) Invalidate();
}

void TVexaCustomHeaderControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    THeaderControl::MouseUp(Button, Shift, X, Y);
    // These flags and both positions are reset before UpdateActiveSection, which would skip its
    // repaint while FDragging is set. Starting from -1 also makes a section under the mouse count
    // as a change, even if it was active before.
    FDragging = false;
    FMouseDownOnDivider = false;
    FActiveSection = FOldActiveSection = -1;
    if (Button == mbLeft && Style() == hsButtons && !ComponentState().Contains(csDesigning)) {
        UpdateActiveSection(X, Y, true);
        // Invalidate only queues the paint, so it runs after FMouseDown is cleared and shows the
        // section hot instead of pressed.
        Invalidate();
        FMouseDown = false;
    }
}

void TVexaCustomHeaderControl::CMMouseEnter(TMessage& Message) {
    THeaderControl::CMMouseEnter(Message);
    if (!ComponentState().Contains(csDesigning) && !FMouseDown) Invalidate();
}

void TVexaCustomHeaderControl::CMMouseLeave(TMessage& Message) {
    THeaderControl::CMMouseLeave(Message);
    if (ComponentState().Contains(csDesigning)) return;
    // The active section is forgotten even while the button is down, but the repaint is then left
    // to a later event. With -1 here the markup header's LinkAt finds no link until the mouse is
    // tracked again.
    FActiveSection = FOldActiveSection = -1;
    if (!FMouseDown) Invalidate();
}

} // namespace vexa
