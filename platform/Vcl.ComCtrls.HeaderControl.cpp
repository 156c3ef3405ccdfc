// The header control: section layout, hot tracking, clicks, resizing and painting.
#include "Vcl.ComCtrls.h"

#include <algorithm>
#include <cmath>

#include "System.TypInfo.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Winapi.CommCtrl.h"

namespace vcl {

// Lays out sections side by side, paints them and turns mouse input into clicks and resizes.
// FOrder links the two ways of counting: its index is the position on screen and its value the
// section's index in FSections, so code must know which of the two it holds. MouseDown starts
// either a resize (FTrackSection) or a press (FPressedSection), both -1 when idle; MouseMove
// carries on a resize or follows the hot section, and MouseUp ends what was begun. Hit tests from
// MouseDown and MouseMove travel as HDM_HITTEST messages through Dispatch.
THeaderControl::THeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(std::make_unique<THeaderSections>(this)),
      FImageChangeLink(std::make_unique<TChangeLink>()) {
    SetAlign(alTop);
    SetBounds(0, 0, 200, 17);
    SetControlStyle(ControlStyle() - csClickEvents);
    // The callback holds a bare pointer to this control; the destructor takes the link off the
    // image list before the link goes.
    FImageChangeLink->SetOnChange([this](TObject*) { Invalidate(); });
}

THeaderControl::~THeaderControl() {
    TStyleManager::Engine()->Notification(this);
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
}

void THeaderControl::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    // The link must leave the old list before FImages changes, or that list would keep repainting
    // this control.
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    SetComponentReference(this, FImages, Value);
    if (Value) Value->RegisterChanges(FImageChangeLink.get());
    Invalidate();
}

void THeaderControl::SetStyle(THeaderStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Invalidate();
}

void THeaderControl::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    ForgetComponentReference(FImages, AComponent, Operation);
}

// Auto-sized sections share what the fixed ones leave of the header's width.
void THeaderControl::UpdateAutoSizeSections() {
    int Fixed = 0, AutoCount = 0;
    for (int I = 0; I < FSections->Count(); ++I) {
        THeaderSection* S = FSections->Items(I);
        if (S->AutoSize()) ++AutoCount;
        else Fixed += S->Width();
    }
    // Also guards the division below.
    if (AutoCount == 0) return;
    // With a width of 200, fixed sections of 80 and two auto-sized ones, each gets 60. Division
    // rounds down, so a few pixels may stay over, and fixed sections wider than the header leave
    // 0. SetWidth may still move the share into the section's own limits.
    const int Each = std::max(0, (ClientWidth() - Fixed) / AutoCount);
    // Each changed width notifies the collection, whose Update calls this method again. Holding
    // updates back lets every section get its width before that happens.
    FSections->BeginUpdate();
    for (int I = 0; I < FSections->Count(); ++I)
        if (THeaderSection* S = FSections->Items(I); S->AutoSize()) S->SetWidth(Each);
    FSections->EndUpdate();
}

void THeaderControl::Resize() {
    TCustomControl::Resize();
    UpdateAutoSizeSections();
}

// Index is a position on screen, not a section index. With widths 50, 70, 30 and FOrder {2, 0, 1},
// position 1 is section 0 and spans 30 to 80. A position beyond the end of FOrder stands for the
// section of the same index, and one out of range gives an empty rectangle.
TRect THeaderControl::SectionRect(int Index) const {
    if (Index < 0 || Index >= FSections->Count()) return {};
    int X = 0;
    for (int Pos = 0; Pos < Index; ++Pos) X += FSections->Items(FOrder.size() > size_t(Pos) ? FOrder[size_t(Pos)] : Pos)->Width();
    const int Item = FOrder.size() > size_t(Index) ? FOrder[size_t(Index)] : Index;
    return TRect(X, 0, X + FSections->Items(Item)->Width(), ClientHeight());
}

int THeaderControl::HitTest(TPoint P, UINT& Flags) const {
    Flags = HHT_NOWHERE;
    if (P.Y < 0) { Flags = HHT_ABOVE; return -1; }
    if (P.Y >= ClientHeight()) { Flags = HHT_BELOW; return -1; }
    if (P.X < 0) { Flags = HHT_TOLEFT; return -1; }
    // The grip reaches 4 pixels to each side of a section's right edge: for an edge at 100, X from
    // 96 to 103 counts as the divider.
    constexpr int Grip = 4;
    for (int Pos = 0; Pos < FSections->Count(); ++Pos) {
        const TRect R = SectionRect(Pos);
        const int Item = FOrder.size() > size_t(Pos) ? FOrder[size_t(Pos)] : Pos;
        // Tested before the section's body and from left to right, so the first pixels of a
        // section belong to its left neighbour's divider.
        if (P.X >= R.Right - Grip && P.X < R.Right + Grip) {
            // Near a divider, the section to its left is the one being resized.
            Flags = HHT_ONDIVIDER;
            return Item;
        }
        if (R.Contains(P)) {
            Flags = HHT_ONHEADER;
            return Item;
        }
    }
    // Right of the last section and its grip, Flags is still HHT_NOWHERE.
    return -1;
}

void THeaderControl::HDMessage(TMessage& Message) {
    switch (Message.Msg) {
    case HDM_GETITEMCOUNT: Message.Result = FSections->Count(); break;
    case HDM_GETITEMRECT: {
        const int Item = int(Message.WParam);
        // The message names a section, while SectionRect wants a position, so the section is
        // looked up in FOrder first.
        const auto It = std::find(FOrder.begin(), FOrder.end(), Item);
        auto* R = reinterpret_cast<TRect*>(Message.LParam);
        if (!R || It == FOrder.end()) { Message.Result = 0; break; }
        *R = SectionRect(int(It - FOrder.begin()));
        Message.Result = 1;
        break;
    }
    case HDM_GETORDERARRAY: {
        auto* Order = reinterpret_cast<int*>(Message.LParam);
        // Never copies more than the caller has room for or FOrder holds.
        const size_t Count = std::min<size_t>(Message.WParam, FOrder.size());
        if (Order) std::copy_n(FOrder.begin(), Count, Order);
        Message.Result = Order ? 1 : 0;
        break;
    }
    case HDM_SETORDERARRAY: {
        const auto* Order = reinterpret_cast<const int*>(Message.LParam);
        if (!Order || Message.WParam != FOrder.size()) { Message.Result = 0; break; }
        std::vector<int> New(Order, Order + FOrder.size());
        // The new order must name each section exactly once, so a sorted copy has to read 0, 1, 2
        // and so on. {2, 0, 1} passes; {0, 0, 2} fails at index 1 and leaves FOrder as it was.
        std::vector<int> Sorted = New;
        std::sort(Sorted.begin(), Sorted.end());
        for (size_t I = 0; I < Sorted.size(); ++I)
            if (Sorted[I] != int(I)) { Message.Result = 0; return; }
        FOrder = New;
        Invalidate();
        Message.Result = 1;
        break;
    }
    case HDM_HITTEST: {
        auto* Info = reinterpret_cast<HDHITTESTINFO*>(Message.LParam);
        if (!Info) { Message.Result = -1; break; }
        Info->iItem = HitTest(Info->pt, Info->flags);
        Message.Result = Info->iItem;
        break;
    }
    default: break;
    }
}

void THeaderControl::Dispatch(TMessage& Message) {
    // Messages in this range stop at HDMessage; those it has no case for don't reach the inherited
    // Dispatch.
    if (Message.Msg >= HDM_FIRST && Message.Msg <= HDM_SETORDERARRAY) HDMessage(Message);
    else TCustomControl::Dispatch(Message);
}

void THeaderControl::DrawSection(THeaderSection* Section, const TRect& Rect, bool Pressed) {
    // An owner-drawn section without a handler is just filled with the control's colour.
    if (FOnDrawSection) FOnDrawSection(this, Section, Rect, Pressed);
    else {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(Rect);
    }
}

void THeaderControl::DrawSectionDefault(TCanvas* C, THeaderSection* Section, const TRect& Rect, bool Pressed,
                                        bool Hot) {
    TCustomStyleServices* S = StyleServices();
    // Pressed outranks hot when both hold.
    const TThemedElementDetails D =
        S->GetElementDetails(Pressed ? thHeaderItemPressed : Hot ? thHeaderItemHot : thHeaderItemNormal);
    S->DrawElement(C, D, Rect);
    TRect TextRect = Rect;
    TextRect.Inflate(-4, 0);
    // An index outside the list counts as no image, so the text keeps its place.
    if (FImages && Section->ImageIndex() >= 0 && Section->ImageIndex() < FImages->Count()) {
        FImages->Draw(C, TextRect.Left, Rect.Top + (Rect.Height() - FImages->Height()) / 2, Section->ImageIndex());
        // For a section starting at 100 with a 16-pixel image, the image is drawn at 104 and the
        // text starts at 122.
        TextRect.Left += FImages->Width() + 2;
    }
    TTextFormat Flags{tfSingleLine, tfVerticalCenter, tfEndEllipsis};
    if (Section->Alignment() == taRightJustify) Flags += tfRight;
    else if (Section->Alignment() == taCenter) Flags += tfCenter;
    C->Font()->Assign(Font());
    TColor TextColor = Font()->Color();
    // The font's own colour stands unless the style is in charge of this control's fonts.
    if (IsStyledElement(this, seFont)) S->GetElementColor(D, ecTextColor, TextColor);
    S->DrawText(C, D, Section->Text(), TextRect, Flags, TextColor);
}

void THeaderControl::Paint() {
    TCanvas* C = Canvas();
    // A style hook that overrides painting replaces everything below, including owner-drawn
    // sections.
    if (TStyleHook* Hook = TStyleManager::Engine()->HookOf(this); Hook && Hook->OverridePaint()) {
        Hook->Paint(C);
        return;
    }
    int Right = 0;
    for (int Pos = 0; Pos < FSections->Count(); ++Pos) {
        const int Item = FOrder.size() > size_t(Pos) ? FOrder[size_t(Pos)] : Pos;
        THeaderSection* Section = FSections->Items(Item);
        const TRect R = SectionRect(Pos);
        // FPressedSection and FHotSection hold section indexes, so they are compared with Item and
        // not with Pos.
        const bool Pressed = Item == FPressedSection && FTrackSection < 0;
        const bool Hot = FHotTrack && Item == FHotSection;
        if (Section->Style() == hsOwnerDraw) DrawSection(Section, R, Pressed);
        else DrawSectionDefault(C, Section, R, Pressed, Hot);
        Right = std::max(Right, R.Right);
    }
    // The strip right of the last section gets the plain header background.
    const TRect Rest(Right, 0, ClientWidth(), ClientHeight());
    if (!Rest.IsEmpty()) StyleServices()->DrawElement(C, StyleServices()->GetElementDetails(thHeaderRoot), Rest);
}

void THeaderControl::SectionClick(THeaderSection* Section) {
    if (FOnSectionClick) FOnSectionClick(this, Section);
}

void THeaderControl::SectionResize(THeaderSection* Section) {
    if (FOnSectionResize) FOnSectionResize(this, Section);
}

void THeaderControl::SectionTrack(THeaderSection* Section, int Width, TSectionTrackState State) {
    if (FOnSectionTrack) FOnSectionTrack(this, Section, Width, State);
}

void THeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        HDHITTESTINFO Info;
        Info.pt = {X, Y};
        Perform(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&Info));
        if (Info.iItem >= 0 && Info.flags == HHT_ONDIVIDER) {
            FTrackSection = Info.iItem;
            // Start position and width are kept so that each move is worked out from the start of
            // the drag; limits hit on the way then cause no drift.
            FTrackStartX = X;
            FTrackStartWidth = FSections->Items(Info.iItem)->Width();
            SectionTrack(FSections->Items(Info.iItem), FTrackStartWidth, tsTrackBegin);
        } else if (Info.iItem >= 0 && FStyle == hsButtons && FSections->Items(Info.iItem)->AllowClick()) {
            FPressedSection = Info.iItem;
            Invalidate();
        }
        // Capture brings the moves and the release here even when the pointer leaves the header.
        SetMouseCapture(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void THeaderControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (FTrackSection >= 0) {
        THeaderSection* S = FSections->Items(FTrackSection);
        // Started at X 100 with width 50, a pointer at 130 asks for 80. SetWidth may limit that,
        // so the handlers get the width read back from the section.
        S->SetWidth(FTrackStartWidth + X - FTrackStartX);
        SectionTrack(S, S->Width(), tsTrackMove);
        // Without FFullDrag, the resize event comes only once, from MouseUp.
        if (FFullDrag) SectionResize(S);
    } else {
        HDHITTESTINFO Info;
        Info.pt = {X, Y};
        Perform(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&Info));
        SetCursor(Info.flags == HHT_ONDIVIDER ? crHSplit : crDefault);
        const int Hot = Info.flags == HHT_ONHEADER ? Info.iItem : -1;
        // The hot section is tracked even with FHotTrack off; only the repaint depends on it.
        if (Hot != FHotSection) {
            FHotSection = Hot;
            if (FHotTrack) Invalidate();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void THeaderControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        SetMouseCapture(false);
        if (FTrackSection >= 0) {
            THeaderSection* S = FSections->Items(FTrackSection);
            // Cleared before the events, so a handler that looks or repaints finds the drag
            // already over.
            FTrackSection = -1;
            SectionTrack(S, S->Width(), tsTrackEnd);
            SectionResize(S);
        } else if (FPressedSection >= 0) {
            const int Pressed = FPressedSection;
            FPressedSection = -1;
            Invalidate();
            UINT Flags = 0;
            // A click counts only if the button is released on the body of the section it was
            // pressed on; sliding off or onto a divider cancels it.
            if (HitTest({X, Y}, Flags) == Pressed && Flags == HHT_ONHEADER) SectionClick(FSections->Items(Pressed));
        }
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void THeaderControl::CMMouseLeave(TMessage& Message) {
    // No move arrives once the pointer has left, so the highlight has to be dropped here.
    if (FHotSection >= 0) {
        FHotSection = -1;
        if (FHotTrack) Invalidate();
    }
    TCustomControl::CMMouseLeave(Message);
}

} // namespace vcl
