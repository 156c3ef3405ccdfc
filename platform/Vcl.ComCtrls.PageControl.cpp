// The page control and its tab sheets: tabs, page switching and painting.
#include "Vcl.ComCtrls.h"

#include <algorithm>
#include <cmath>

#include "System.TypInfo.h"
#include "Vcl.Forms.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Winapi.CommCtrl.h"

namespace vcl {

// Keeps a list of sheets, draws a tab for each visible one and shows the active sheet below. A
// sheet and its page control point at each other: SetParent joins and leaves through InsertPage
// and RemovePage, which change both sides together. SetActivePage does every switch, silently;
// mouse and keyboard paths ask CanChange first and call Change afterwards. Page indexes count all
// sheets, including those whose tab is hidden.
TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
    SetAlign(alClient);
    SetControlStyle(ControlStyle() + csAcceptsControls);
    SetVisible(false);
}

TTabSheet::~TTabSheet() {
    // Otherwise the page control would keep a pointer to a destroyed sheet.
    if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
    if (FPageControl == Value) return;
    // SetParent does the list work, so setting either property has the same effect.
    SetParent(Value);
}

// A sheet joins the page control it is placed on (and leaves the one it left).
void TTabSheet::SetParent(TWinControl* AParent) {
    // Leaving comes first: RemovePage clears FPageControl, so the check below sees a free sheet.
    // Placing the sheet on the same page control again neither removes nor adds it.
    if (FPageControl && FPageControl != AParent) FPageControl->RemovePage(this);
    TCustomControl::SetParent(AParent);
    if (auto* PC = dynamic_cast<TPageControl*>(AParent); PC && FPageControl != PC) PC->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& P = FPageControl->FPages;
    return int(std::find(P.begin(), P.end(), this) - P.begin());
}

void TTabSheet::SetPageIndex(int Value) {
    if (!FPageControl) return;
    auto& P = FPageControl->FPages;
    // The last valid position is the same before and after the erase. With three pages, 9 becomes
    // 2; the erase leaves two, and inserting at 2 appends. The active page is held by pointer and
    // so stays active.
    Value = std::clamp(Value, 0, int(P.size()) - 1);
    P.erase(std::find(P.begin(), P.end(), this));
    P.insert(P.begin() + Value, this);
    FPageControl->Invalidate();
}

// Counts visible tabs only: if the second of three pages is hidden, the third has PageIndex 2 but
// TabIndex 1.
int TTabSheet::TabIndex() const {
    if (!FTabVisible || !FPageControl) return -1;
    int Index = 0;
    for (TTabSheet* S : FPageControl->FPages) {
        if (S == this) return Index;
        if (S->FTabVisible) ++Index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
    if (FTabVisible == Value) return;
    FTabVisible = Value;
    // If this was the active page's tab, the page control moves on to another page.
    if (FPageControl) FPageControl->PageTabChanged();
}

void TTabSheet::Paint() {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(IsStyledElement(this, seClient) ? StyleServices()->GetStyleColor(scWindow) : clWindow);
    C->FillRect(ClientRect());
}

void TTabSheet::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    // The caption is drawn on the tab, which the page control paints, not the sheet.
    if (FPageControl) FPageControl->Invalidate();
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetControlStyle(ControlStyle() + csAcceptsControls);
}

TPageControl::~TPageControl() {
    // Sheets may outlive the page control; without this their destructors would call RemovePage on
    // a destroyed object.
    for (TTabSheet* S : FPages) S->FPageControl = nullptr;
}

TTabSheet* TPageControl::Pages(int Index) const {
    if (Index < 0 || Index >= PageCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FPages[size_t(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
    // Must come before SetActivePage, which ignores a page whose FPageControl isn't this one.
    Page->FPageControl = this;
    FPages.push_back(Page);
    if (!FActivePage && Page->TabVisible()) SetActivePage(Page);
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
    // Erased first, so that the search below can't pick the page that is leaving.
    std::erase(FPages, Page);
    Page->FPageControl = nullptr;
    if (FActivePage == Page) {
        FActivePage = nullptr;
        // With no current page the search begins at the first one, so the first visible tab takes
        // over; if there is none, no page is active.
        if (TTabSheet* Next = FindNextPage(nullptr, true, true)) SetActivePage(Next);
    }
    Invalidate();
}

void TPageControl::PageTabChanged() {
    if (FActivePage && !FActivePage->TabVisible()) {
        TTabSheet* Next = FindNextPage(FActivePage, true, true);
        // The next visible tab to the right takes over, wrapping round at the end. When no tab is
        // visible, no page stays active.
        SetActivePage(Next != FActivePage ? Next : nullptr);
    }
    Invalidate();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
    // An index out of range leaves no page active, whereas Pages throws for one.
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[size_t(Value)] : nullptr);
}

void TPageControl::ShowOnly(TTabSheet* Page) {
    for (TTabSheet* S : FPages) S->SetVisible(S == Page);
    if (Page) Page->BringToFront();
}

// Setting the active page in code fires no events (as on the platform).
void TPageControl::SetActivePage(TTabSheet* Page) {
    if (Page && Page->FPageControl != this) return;
    FActivePage = Page;
    ShowOnly(Page);
    Realign();
    Invalidate();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurrentPage, bool GoForward, bool CheckTabVisible) const {
    if (FPages.empty()) return nullptr;
    const int Count = PageCount();
    // With no current page, the start lies one step before the wanted end: forward from Count - 1
    // reaches page 0, backward from 0 reaches the last page.
    int Start = CurrentPage ? CurrentPage->PageIndex() : (GoForward ? Count - 1 : 0);
    // The last step comes back to the starting page, so a page that is the only candidate is
    // returned itself; callers must check for that.
    for (int Step = 1; Step <= Count; ++Step) {
        // The remainder of a negative number is negative in C++, hence the added Count: one step
        // back from 0 of 3 pages gives -1, then 2.
        const int I = ((Start + (GoForward ? Step : -Step)) % Count + Count) % Count;
        if (!CheckTabVisible || FPages[size_t(I)]->TabVisible()) return FPages[size_t(I)];
    }
    return nullptr;
}

bool TPageControl::CanChange() {
    bool Allow = true;
    if (FOnChanging) FOnChanging(this, Allow);
    return Allow;
}

void TPageControl::Change() {
    if (FOnChange) FOnChange(this);
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
    TTabSheet* Next = FindNextPage(FActivePage, GoForward, CheckTabVisible);
    // CanChange is asked last, so OnChanging fires only when there is another page to go to.
    if (!Next || Next == FActivePage || !CanChange()) return;
    SetActivePage(Next);
    Change();
}

int TPageControl::TabHeight() const { return FontLineHeight(Font()) + 8; }

TRect TPageControl::TabRect(int PageIndex) const {
    // A hidden tab has an empty rectangle; Paint skips it and IndexOfTabAt never finds it.
    if (PageIndex < 0 || PageIndex >= PageCount() || !FPages[size_t(PageIndex)]->TabVisible()) return {};
    TCanvas Measure;
    Measure.Font()->Assign(Font());
    int X = 2;
    for (int I = 0; I < PageCount(); ++I) {
        TTabSheet* S = FPages[size_t(I)];
        if (!S->TabVisible()) continue;
        // Measured without the hotkey mark, plus 16 pixels of padding. A 40-pixel caption with a
        // 16-pixel image gives 40 + 16 + 16 + 4 = 76, so as the first tab it spans 2 to 78.
        int W = Measure.TextWidth(StripHotkey(S->Caption())) + 16;
        if (FImages && S->ImageIndex() >= 0) W += FImages->Width() + 4;
        if (I == PageIndex) return TRect(X, 0, X + W, TabHeight());
        X += W;
    }
    return {};
}

int TPageControl::IndexOfTabAt(int X, int Y) const {
    for (int I = 0; I < PageCount(); ++I)
        if (TabRect(I).Contains(TPoint(X, Y))) return I;
    return -1;
}

void TPageControl::SetImages(TCustomImageList* Value) {
    if (SetComponentReference(this, FImages, Value)) Invalidate();
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    ForgetComponentReference(FImages, AComponent, Operation);
}

void TPageControl::AdjustClientRect(TRect& Rect) const {
    TCustomControl::AdjustClientRect(Rect);
    // Keeps aligned sheets below the tabs and inside the pane's border: with a tab height of 24, a
    // client area of 200 by 100 becomes 2, 26, 198, 98.
    Rect.Top += TabHeight();
    Rect.Inflate(-2, -2);
}

void TPageControl::Paint() {
    TCanvas* C = Canvas();
    TCustomStyleServices* S = StyleServices();
    const bool Styled = IsStyledElement(this, seClient);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Styled ? S->GetStyleColor(scWindow) : Color());
    C->FillRect(ClientRect());
    TRect Pane = ClientRect();
    // The pane overlaps the tabs' bottom row and is drawn first, so the tabs cover its upper edge.
    Pane.Top = TabHeight() - 1;
    S->DrawElement(C, S->GetElementDetails(ttPane), Pane);
    for (int I = 0; I < PageCount(); ++I) {
        TRect R = TabRect(I);
        if (R.IsEmpty()) continue;
        const bool Active = FPages[size_t(I)] == FActivePage;
        // Tabs that aren't active start 2 pixels lower, so the active one stands out.
        if (!Active) R.Top += 2;
        const TThemedElementDetails D = S->GetElementDetails(Active ? ttTabItemSelected : ttTabItemNormal);
        TRect Face = R;
        // One pixel further down, the active tab runs into the page below it.
        if (Active) Face.Bottom += 1;
        S->DrawElement(C, D, Face);
        TRect TextRect = R;
        if (FImages && FPages[size_t(I)]->ImageIndex() >= 0) {
            FImages->Draw(C, R.Left + 6, R.Top + (R.Height() - FImages->Height()) / 2, FPages[size_t(I)]->ImageIndex());
            TextRect.Left += FImages->Width() + 4;
        }
        C->Font()->Assign(Font());
        TColor TextColor = Font()->Color();
        if (IsStyledElement(this, seFont)) S->GetElementColor(D, ecTextColor, TextColor);
        S->DrawText(C, D, FPages[size_t(I)]->Caption(), TextRect,
                    TTextFormat{tfSingleLine, tfVerticalCenter, tfCenter}, TextColor);
    }
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        const int Index = IndexOfTabAt(X, Y);
        // A click on the active tab asks nothing and fires no event.
        if (Index >= 0 && FPages[size_t(Index)] != FActivePage && CanChange()) {
            SetActivePage(FPages[size_t(Index)]);
            Change();
        }
        // Focus moves to the tabs even when the switch was refused.
        if (CanFocus()) SetFocus();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

// The tabs take the arrow keys for themselves: left and right switch pages.
void TPageControl::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// Ctrl+Tab (Ctrl+Shift+Tab back) switches pages while the focus is on the tabs or on a
// page. Focus on the page that goes moves to the first control of the one shown (or to
// the tabs), so that it never stays on a hidden control.
void TPageControl::CMDialogKey(TMessage& Message) {
    const TShiftState Shift = KeyDataToShiftState(Message.LParam);
    TCustomForm* Form = GetParentForm(this);
    TWinControl* Focus = Form ? Form->ActiveControl() : nullptr;
    // Only Ctrl+Tab with the focus on this control or inside it is handled here; other keys take
    // the inherited way.
    if (static_cast<Word>(Message.WParam) != VK_TAB || !Shift.Contains(ssCtrl) || !Focus ||
        (Focus != this && !ContainsControl(Focus))) {
        TCustomControl::CMDialogKey(Message);
        return;
    }
    // Kept for comparison, since the switch may be refused or find no other page, and then the
    // focus must stay where it is.
    TTabSheet* Old = FActivePage;
    SelectNextPage(!Shift.Contains(ssShift));
    if (FActivePage != Old && Old && Old->ContainsControl(Focus)) {
        TWinControl* First = FActivePage ? FActivePage->FindNextControl(nullptr, true, true, false) : nullptr;
        if (First && First->CanFocus()) First->SetFocus();
        else if (CanFocus()) SetFocus();
    }
    // Marks the key as handled, even if no page was switched.
    Message.Result = 1;
}

void TPageControl::KeyDown(Word& Key, TShiftState Shift) {
    // The inherited handling comes first and gets Key by reference, so a key it changes is judged
    // here by its new value.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        SelectNextPage(!Shift.Contains(ssShift));
        // Zero tells the caller that the key has been used.
        Key = 0;
    } else if (Key == VK_RIGHT || Key == VK_LEFT) {
        SelectNextPage(Key == VK_RIGHT);
        Key = 0;
    }
}

} // namespace vcl
