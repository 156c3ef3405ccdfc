/*
 * Lays out, paints and drives a scrolling list of collapsible categories with buttons in them.
 * Positions are not stored: WalkLayout computes them afresh from the collections, the sizes and
 * FTopOffset, and painting, hit testing, scrolling and the keyboard order go through it, so what
 * is drawn and what is hit agree. Changes to items travel up through Changed, Update and Notify to
 * the control, which repaints, clamps the offset or drops its pointers to a departing button. A
 * mouse release or an activating key ends in ClickItem, which selects, focuses and then fires the
 * click events.
 */
#include "Vcl.CategoryButtons.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {
// Pixels added after each category, collapsed ones and the last one included, so it also counts
// towards ContentHeight.
constexpr int CategoryGap = 2;
// Inset of the buttons from the left edge; full-size buttons keep the same inset on the right.
constexpr int ButtonIndent = 4;
} // namespace

// ---- items and categories ------------------------------------------------------------

void TBaseButtonItem::Assign(TPersistent* Source) {
    // The fields are copied directly instead of through the setters, so the whole copy raises one
    // Changed. FData is copied as a bare pointer, which leaves both items pointing at the same
    // data. A source of another type, or null, fails the cast and goes to the base class.
    if (auto* S = dynamic_cast<TBaseButtonItem*>(Source)) {
        FCaption = S->FCaption;
        FHint = S->FHint;
        FImageIndex = S->FImageIndex;
        FData = S->FData;
        FOnClick = S->FOnClick;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

void TBaseButtonItem::SetCaption(const String& Value) {
    // Equal values return early, which spares a repaint; the other setters with this test work the
    // same way.
    if (FCaption == Value) return;
    FCaption = Value;
    Changed(false);
}

void TBaseButtonItem::SetImageIndex(int Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed(false);
}

TButtonCategory* TButtonItem::Category() const {
    // Yields null when the item is in no collection or in one of another kind; callers have to
    // check for that.
    auto* C = dynamic_cast<TButtonCollection*>(Collection());
    return C ? C->Category() : nullptr;
}

TCategoryButtons* TButtonItem::ButtonGroup() const {
    // Climbs from the item to its collection, the category, the list of categories and the
    // control. A break at any step gives null.
    TButtonCategory* C = Category();
    return C ? C->ButtonGroup() : nullptr;
}

// The lambda is the factory for new items. The static_casts in Add and Items rely on it creating
// nothing but TButtonItem.
TButtonCollection::TButtonCollection(TButtonCategory* ACategory)
    : TOwnedCollection(ACategory, [](TCollection* C) { return new TButtonItem(C); }), FCategory(ACategory) {}

void TButtonCollection::Update(TCollectionItem*) {
    // The group is null while the category belongs to no control, and then there is nothing to
    // repaint.
    if (TCategoryButtons* G = FCategory->ButtonGroup()) G->Invalidate();
}

void TButtonCollection::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    // The control cannot yet hold a pointer to an item that is just being added. Any other action
    // means the item is leaving, so the control must forget it before the pointer goes stale.
    if (Action == cnAdded) return;
    if (TCategoryButtons* G = FCategory->ButtonGroup()) G->ItemRemoved(Item);
}

TButtonCategory::TButtonCategory(TCollection* ACollection)
    : TCollectionItem(ACollection), FItems(std::make_unique<TButtonCollection>(this)) {}

TButtonCategory::~TButtonCategory() {
    // FItems is destroyed only after this body has run, so the buttons can still be listed here.
    // If the category has already left its collection, ButtonGroup gives null and the loop is
    // skipped; TButtonCategories::Notify covers the removal from the list.
    if (TCategoryButtons* G = ButtonGroup())
        for (int I = 0; I < FItems->Count(); ++I) G->ItemRemoved(FItems->Items(I));
}

TCategoryButtons* TButtonCategory::ButtonGroup() const {
    auto* C = dynamic_cast<TButtonCategories*>(Collection());
    return C ? C->ButtonGroup() : nullptr;
}

void TButtonCategory::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TButtonCategory*>(Source)) {
        FCaption = S->FCaption;
        FColor = S->FColor;
        FGradientColor = S->FGradientColor;
        FTextColor = S->FTextColor;
        FCollapsed = S->FCollapsed;
        // Copies the buttons into this category's own collection; the two categories never share
        // one.
        FItems->Assign(S->FItems.get());
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

void TButtonCategory::SetCaption(const String& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    Changed(false);
}

void TButtonCategory::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    Changed(false);
}

void TButtonCategory::SetGradientColor(TColor Value) {
    if (FGradientColor == Value) return;
    FGradientColor = Value;
    Changed(false);
}

void TButtonCategory::SetTextColor(TColor Value) {
    if (FTextColor == Value) return;
    FTextColor = Value;
    Changed(false);
}

void TButtonCategory::SetCollapsed(bool Value) {
    if (FCollapsed == Value) return;
    FCollapsed = Value;
    // Collapsing changes the height of the list, so the owner has to clamp the scroll offset as
    // well as repaint. TButtonCategories::Update does both.
    Changed(true);
}

TButtonCategories::TButtonCategories(TCategoryButtons* AButtonGroup)
    : TOwnedCollection(AButtonGroup, [](TCollection* C) { return new TButtonCategory(C); }),
      FButtonGroup(AButtonGroup) {}

int TButtonCategories::IndexOf(const String& Caption) const {
    // Searches from the front, so with duplicate captions the lowest index wins.
    for (int I = 0; I < Count(); ++I)
        if (Items(I)->Caption() == Caption) return I;
    return -1;
}

void TButtonCategories::Update(TCollectionItem*) {
    // A collapsed or removed category can leave the offset beyond the end of the shorter list,
    // hence the clamp before the repaint. FButtonGroup is used without a null test, so the
    // collection must be built with a real control.
    FButtonGroup->ClampOffset();
    FButtonGroup->Invalidate();
}

void TButtonCategories::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    if (Action == cnAdded) return;
    // The control holds pointers to buttons, not to categories, so each button of the departing
    // category is reported by itself. Reporting a button twice does no harm, as ItemRemoved clears
    // only the pointers that still match.
    if (auto* Category = dynamic_cast<TButtonCategory*>(Item))
        for (int I = 0; I < Category->Items()->Count(); ++I) FButtonGroup->ItemRemoved(Category->Items()->Items(I));
}

// ---- TCategoryButtons -------------------------------------------------------------------

TCategoryButtons::TCategoryButtons(TComponent* AOwner)
    : TCustomControl(AOwner), FCategories(std::make_unique<TButtonCategories>(this)) {
    SetBounds(0, 0, 150, 200);
    // Needed for the keyboard handling: KeyDown is reached only while the control has the focus.
    SetTabStop(true);
    // Paint fills the whole background before it draws the buttons, which would flicker without a
    // buffer.
    SetDoubleBuffered(true);
    // Keeps the clWindow set next from being replaced by the parent's colour.
    SetParentColor(false);
    SetColor(clWindow);
    // Without this style the mouse raises no click for the control as a whole; MouseUp decides
    // which button was clicked.
    SetControlStyle(ControlStyle() - csClickEvents);
}

TCategoryButtons::~TCategoryButtons() {
    // The categories are cleared in the body instead of being left to the destructor of
    // FCategories. The callbacks use members declared after it, and these are still alive at this
    // point.
    FSelectedItem = FFocusedItem = FHotButton = FDownButton = nullptr;
    // The collections tell us about every item they free; nothing to tell any more.
    FCategories->Clear();
}

void TCategoryButtons::ItemRemoved(TCollectionItem* Item) {
    // Compares addresses only and never looks into the item, which may be halfway through its
    // destruction. The fields are cleared directly, so losing the selected button does not fire
    // OnSelectedItemChange.
    if (FSelectedItem == Item) FSelectedItem = nullptr;
    if (FFocusedItem == Item) FFocusedItem = nullptr;
    if (FHotButton == Item) FHotButton = nullptr;
    if (FDownButton == Item) FDownButton = nullptr;
    Invalidate();
}

void TCategoryButtons::SetSelectedItem(TButtonItem* Value) {
    if (FSelectedItem == Value) return;
    // Stored before the event fires, so a handler that reads SelectedItem sees the new value, and
    // one that sets the same value again returns at once. Null clears the selection and is
    // reported to the handler as null.
    FSelectedItem = Value;
    Invalidate();
    DoSelectedItemChange(Value);
}

void TCategoryButtons::SetFocusedItem(TButtonItem* Value) {
    if (FFocusedItem == Value) return;
    FFocusedItem = Value;
    // Moving the focus also scrolls, which is how the arrow keys bring distant buttons into view.
    // Null only removes the focus mark.
    if (Value) ScrollIntoView(Value);
    Invalidate();
}

// Generates the setters that need no range check. The field is stored before ClampOffset because
// the clamp measures the layout with the new value: turning on boFullSize, for example, changes
// the number of rows.
#define VCL_CATBUTTONS_SETTER(Name, Type, Field)   \
    void TCategoryButtons::Set##Name(Type Value) { \
        if (Field == Value) return;                \
        Field = Value;                             \
        ClampOffset();                             \
        Invalidate();                              \
    }

VCL_CATBUTTONS_SETTER(ButtonFlow, TCatButtonFlow, FButtonFlow)
VCL_CATBUTTONS_SETTER(ButtonOptions, TCatButtonOptions, FButtonOptions)
VCL_CATBUTTONS_SETTER(BorderStyle, TBorderStyle, FBorderStyle)
VCL_CATBUTTONS_SETTER(RegularButtonColor, TColor, FRegularButtonColor)
VCL_CATBUTTONS_SETTER(SelectedButtonColor, TColor, FSelectedButtonColor)
VCL_CATBUTTONS_SETTER(HotButtonColor, TColor, FHotButtonColor)
VCL_CATBUTTONS_SETTER(BackgroundGradientColor, TColor, FBackgroundGradientColor)
VCL_CATBUTTONS_SETTER(BackgroundGradientDirection, TGradientDirection, FBackgroundGradientDirection)
VCL_CATBUTTONS_SETTER(GradientDirection, TGradientDirection, FGradientDirection)

#undef VCL_CATBUTTONS_SETTER

void TCategoryButtons::SetButtonHeight(int Value) {
    // The lower limit keeps each layout step positive: 0 or a negative height becomes 4. It is
    // applied before the comparison, so setting 1 on a control already at 4 changes nothing.
    Value = std::max(4, Value);
    if (FButtonHeight == Value) return;
    FButtonHeight = Value;
    ClampOffset();
    Invalidate();
}

void TCategoryButtons::SetButtonWidth(int Value) {
    // Same lower limit as the height; in the grid layout it keeps X moving to the right.
    Value = std::max(4, Value);
    if (FButtonWidth == Value) return;
    FButtonWidth = Value;
    ClampOffset();
    Invalidate();
}

void TCategoryButtons::SetImages(TCustomImageList* Value) {
    // Repaints only when the helper reports a change of the reference.
    if (SetComponentReference(this, FImages, Value)) Invalidate();
}

void TCategoryButtons::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    // FImages is a plain pointer to a component that the control does not own. VCL announces the
    // removal of a component through Notification, so this is the place to let go of the pointer.
    ForgetComponentReference(FImages, AComponent, Operation);
}

int TCategoryButtons::CategoryHeight() const {
    // Measures on a canvas of its own, since the height is also needed outside Paint, for example
    // in hit testing. The bold style must match the one DrawCategory uses, or the captions would
    // not fit their headers. A text height of 13 gives a header of 21.
    TCanvas Measure;
    Measure.Font()->Assign(Font());
    if (FButtonOptions.Contains(boBoldCaptions)) Measure.Font()->SetStyle(Measure.Font()->Style() + fsBold);
    return Measure.TextHeight("0") + 8;
}

namespace {

// Walks the layout: each category header and each shown button with its rectangle.
template <typename F>
void WalkLayout(const TCategoryButtons& G, F&& Visit) {
    // With a single border the content starts one pixel further in on each side, leaving room for
    // the frame that Paint draws.
    const int Border = G.BorderStyle() == bsSingle ? 1 : 0;
    const TRect Client = G.ClientRect();
    const int Left = Client.Left + Border, Right = Client.Right - Border;
    // Scrolling is nothing more than this subtraction: rows above the view get negative
    // coordinates.
    int Y = Client.Top + Border - G.TopOffset();
    const int HeaderHeight = G.CategoryHeight();
    const bool FullSize = G.ButtonOptions().Contains(boFullSize);
    for (int C = 0; C < G.Categories()->Count(); ++C) {
        TButtonCategory* Category = G.Categories()->Items(C);
        // The visitor gets a header as a category with a null item, and a button as both. It
        // returns true to end the walk early, which the lookups do at their first match.
        if (Visit(Category, static_cast<TButtonItem*>(nullptr), TRect(Left, Y, Right, Y + HeaderHeight))) return;
        Y += HeaderHeight;
        // Buttons of a collapsed category are not visited at all, so they cannot be drawn, hit or
        // reached with the arrow keys.
        if (!Category->Collapsed()) {
            int X = Left + ButtonIndent;
            for (int I = 0; I < Category->Items()->Count(); ++I) {
                TButtonItem* Item = Category->Items()->Items(I);
                TRect R;
                if (FullSize) {
                    R = TRect(Left + ButtonIndent, Y, Right - ButtonIndent, Y + G.ButtonHeight());
                    Y += G.ButtonHeight();
                } else {
                    // Starts a new row when the button would cross the right edge, but never
                    // before the first button of a row; a button wider than the control therefore
                    // gets a row to itself. At a client width of 150 with a border, Right is 149
                    // and X runs 5, 29, 53, 77, 101, 125. The sixth button ends exactly at 149 and
                    // still fits; the seventh wraps.
                    if (X + G.ButtonWidth() > Right && X > Left + ButtonIndent) {
                        X = Left + ButtonIndent;
                        Y += G.ButtonHeight();
                    }
                    R = Bounds(X, Y, G.ButtonWidth(), G.ButtonHeight());
                    X += G.ButtonWidth();
                }
                if (Visit(Category, Item, R)) return;
            }
            // In the grid Y still points at the top of the last row, so that row is added here.
            // Eight buttons in rows of six add 24 at the wrap and 24 here, 48 in all. An empty
            // category adds nothing.
            if (!FullSize && Category->Items()->Count() > 0) Y += G.ButtonHeight();
        }
        Y += CategoryGap;
    }
    // Closing call with neither category nor item. It marks the end of the content for
    // ContentHeight, and the other visitors have to let it pass.
    Visit(static_cast<TButtonCategory*>(nullptr), static_cast<TButtonItem*>(nullptr), TRect(Left, Y, Right, Y));
}

} // namespace

TRect TCategoryButtons::GetCategoryBounds(TButtonCategory* Category) const {
    TRect Found;
    WalkLayout(*this, [&](TButtonCategory* C, TButtonItem* I, const TRect& R) {
        // The test for a null item picks out the header; the buttons of the category arrive with
        // the same category pointer.
        if (C == Category && !I) { Found = R; return true; }
        return false;
    });
    return Found;
}

TRect TCategoryButtons::GetButtonRect(TButtonItem* Item) const {
    TRect Found;
    WalkLayout(*this, [&](TButtonCategory*, TButtonItem* I, const TRect& R) {
        // The null test matters because headers and the closing call carry a null item, which
        // would otherwise match a null argument.
        if (I && I == Item) { Found = R; return true; }
        return false;
    });
    return Found;
}

TButtonItem* TCategoryButtons::GetButtonAt(int X, int Y) const {
    TButtonItem* Found = nullptr;
    WalkLayout(*this, [&](TButtonCategory*, TButtonItem* I, const TRect& R) {
        if (I && R.Contains(TPoint(X, Y))) { Found = I; return true; }
        return false;
    });
    return Found;
}

TButtonCategory* TCategoryButtons::GetCategoryAt(int X, int Y) const {
    TButtonCategory* Found = nullptr;
    WalkLayout(*this, [&](TButtonCategory* C, TButtonItem* I, const TRect& R) {
        // The closing call has no category, so C must be tested as well as the item.
        if (C && !I && R.Contains(TPoint(X, Y))) { Found = C; return true; }
        return false;
    });
    return Found;
}

int TCategoryButtons::ContentHeight() const {
    int Bottom = 0;
    WalkLayout(*this, [&](TButtonCategory* C, TButtonItem*, const TRect& R) {
        // Adding the offset back cancels the shift made by WalkLayout, so the result does not
        // depend on how far the list is scrolled.
        if (!C) Bottom = R.Bottom + TopOffset();
        return false;
    });
    return Bottom;
}

void TCategoryButtons::ClampOffset() {
    // Content of 500 pixels in a client height of 200 allows offsets from 0 to 300, so 350 becomes
    // 300. When everything fits, the maximum is 0 and the list returns to the top. Repainting is
    // left to the caller.
    const int Max = std::max(0, ContentHeight() - ClientHeight());
    FTopOffset = std::clamp(FTopOffset, 0, Max);
}

void TCategoryButtons::ScrollIntoView(TButtonItem* Item) {
    const TRect R = GetButtonRect(Item);
    // An empty rectangle means that the button lies in a collapsed category or not in this
    // control, so there is nowhere to scroll to.
    if (R.IsEmpty()) return;
    // The rectangle already includes the scroll, so its overhang is exactly the distance to move.
    // In a client height of 200, a top of -40 lowers the offset by 40 and a bottom of 230 raises
    // it by 30. The top edge is tested first and wins when both stick out.
    if (R.Top < 0) FTopOffset += R.Top;
    else if (R.Bottom > ClientHeight()) FTopOffset += R.Bottom - ClientHeight();
    ClampOffset();
    Invalidate();
}

std::vector<TButtonItem*> TCategoryButtons::VisibleItems() const {
    std::vector<TButtonItem*> Items;
    WalkLayout(*this, [&](TButtonCategory*, TButtonItem* I, const TRect&) {
        // Collects the buttons in layout order, including those scrolled out of view; only
        // collapsed categories are left out.
        if (I) Items.push_back(I);
        return false;
    });
    return Items;
}

void TCategoryButtons::DoButtonClicked(TButtonItem* Item) {
    // The button's own handler runs before the one of the control.
    if (Item->OnClick()) Item->OnClick()(Item);
    if (FOnButtonClicked) FOnButtonClicked(this, Item);
}

void TCategoryButtons::DoSelectedItemChange(TButtonItem* Item) {
    if (FOnSelectedItemChange) FOnSelectedItemChange(this, Item);
}

void TCategoryButtons::ClickItem(TButtonItem* Item) {
    if (!Item) return;
    // Order matters to handlers: OnSelectedItemChange fires first, and only if the selection
    // changes, while the click events fire on each click, with selection and focus already moved.
    SetSelectedItem(Item);
    SetFocusedItem(Item);
    DoButtonClicked(Item);
}

// ---- painting ----------------------------------------------------------------------------

void TCategoryButtons::Paint() {
    TCanvas* C = Canvas();
    TCustomStyleServices* S = StyleServices();
    const TRect Client = ClientRect();
    const bool Styled = IsStyledElement(this, seClient);
    // A style that covers the client area overrides the control's own colour and also switches off
    // the background gradient.
    const TColor Back = Styled ? S->GetStyleColor(scCategoryButtons) : Color();
    if (!Styled && FBackgroundGradientColor != clNone)
        C->GradientFill(Client, Back, FBackgroundGradientColor, FBackgroundGradientDirection == gdVertical);
    else {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Back);
        C->FillRect(Client);
    }
    WalkLayout(*this, [&](TButtonCategory* Category, TButtonItem* Item, const TRect& R) {
        // Skips rows outside the view. Returning false keeps the walk going.
        if (R.Bottom < Client.Top || R.Top > Client.Bottom) return false;
        if (Item) DrawButton(Item, R);
        else if (Category) DrawCategory(Category, R);
        return false;
    });
    // The frame comes last, so that rows scrolled partly out of view cannot paint over it.
    if (FBorderStyle == bsSingle) {
        C->Brush()->SetColor(IsStyledElement(this, seBorder) ? S->GetStyleColor(scBorder) : clBtnShadow);
        C->FrameRect(Client);
    }
}

void TCategoryButtons::DrawCategory(TButtonCategory* Category, const TRect& R) {
    TCanvas* C = Canvas();
    TCustomStyleServices* S = StyleServices();
    const bool Styled = IsStyledElement(this, seClient);
    TRect Face = R;
    Face.Inflate(-1, 0);
    // Without a colour of its own, a category takes the themed header even when no style is
    // active.
    if (Styled || Category->Color() == clNone) {
        S->DrawElement(C, S->GetElementDetails(tcbCategoryNormal), Face);
    } else {
        // With no second colour the gradient runs from the colour to itself and looks like a plain
        // fill.
        const TColor To = Category->GradientColor() != clNone ? Category->GradientColor() : Category->Color();
        if (FButtonOptions.Contains(boGradientFill))
            C->GradientFill(Face, Category->Color(), To, FGradientDirection == gdVertical);
        else {
            C->Brush()->SetColor(Category->Color());
            C->FillRect(Face);
        }
        // The edge is a darker shade of the category's own colour, so it suits any colour chosen.
        C->Brush()->SetColor(GetShadowColor(Category->Color(), -40));
        C->FrameRect(Face);
    }
    TColor TextColor = Category->TextColor();
    if (IsStyledElement(this, seFont)) TextColor = S->GetStyleFontColor(sfCatgeoryButtonsCategoryNormal);
    // The glyph: a plus or minus box, or a chevron pointing right (collapsed) or down.
    const TPoint Glyph(Face.Left + 10, Face.Top + Face.Height() / 2);
    C->Pen()->SetColor(TextColor);
    if (FButtonOptions.Contains(boUsePlusMinus)) {
        // The box is 9 pixels wide with the glyph point in its middle. For Glyph.X of 20 it spans
        // 16 to 25, and the bar runs from 18 up to but not including 23, as LineTo leaves out its
        // end point.
        const TRect Box(Glyph.X - 4, Glyph.Y - 4, Glyph.X + 5, Glyph.Y + 5);
        C->Brush()->SetColor(TextColor);
        C->FrameRect(Box);
        C->MoveTo(Box.Left + 2, Glyph.Y);
        C->LineTo(Box.Right - 2, Glyph.Y);
        // The upright stroke turns the minus into a plus, the sign that the category can be
        // opened.
        if (Category->Collapsed()) {
            C->MoveTo(Glyph.X, Box.Top + 2);
            C->LineTo(Glyph.X, Box.Bottom - 2);
        }
    } else {
        DrawChevron(C, Category->Collapsed() ? sdRight : sdDown, Glyph, 3);
    }
    TRect TextRect(Face.Left + 20, Face.Top, Face.Right - 4, Face.Bottom);
    C->Font()->Assign(Font());
    if (FButtonOptions.Contains(boBoldCaptions)) C->Font()->SetStyle(C->Font()->Style() + fsBold);
    C->Font()->SetColor(TextColor);
    // A clear brush keeps the text from painting a box over the header. It is set back to solid
    // below because later fills on the same canvas count on it.
    C->Brush()->SetStyle(bsClear);
    C->DrawText(Category->Caption(), TextRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    C->Brush()->SetStyle(bsSolid);
}

void TCategoryButtons::DrawButton(TButtonItem* Item, const TRect& R) {
    TCanvas* C = Canvas();
    TCustomStyleServices* S = StyleServices();
    const bool Styled = IsStyledElement(this, seClient);
    const bool Selected = Item == FSelectedItem, Hot = Item == FHotButton;
    TRect Face = R;
    // Takes a pixel off the top and the bottom, so stacked buttons show a two-pixel gap. Hit
    // testing still uses the full rectangle and has no dead strip there.
    Face.Inflate(0, -1);
    if (Styled) {
        // With a style, an ordinary button draws no face and shows the background. Selected wins
        // over hot, here as in the unstyled colours.
        if (Selected || Hot) S->DrawElement(C, S->GetElementDetails(Selected ? tcbButtonSelected : tcbButtonHot), Face);
    } else {
        // If this stays clNone, an ordinary button gets no face at all. Selected and hot buttons
        // always end up with a real colour, because clNone there falls back to the system
        // highlight or to a slightly darkened base colour.
        TColor Fill = FRegularButtonColor;
        if (Selected) Fill = FSelectedButtonColor != clNone ? FSelectedButtonColor : clHighlight;
        else if (Hot) Fill = FHotButtonColor != clNone ? FHotButtonColor : GetShadowColor(FRegularButtonColor != clNone ? FRegularButtonColor : Color(), -12);
        if (Fill != clNone) {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(Fill);
            C->Pen()->SetColor((Selected || Hot) ? GetShadowColor(Fill, -50) : Fill);
            C->RoundRect(Face, 4, 4);
        }
    }
    // The mark is drawn only while the control has the keyboard focus, although FFocusedItem is
    // kept when the focus leaves.
    if (Item == FFocusedItem && Focused()) {
        TRect Focus = Face;
        Focus.Inflate(-2, -2);
        C->DrawFocusRect(Focus);
    }
    TRect TextRect(Face.Left + 6, Face.Top, Face.Right - 4, Face.Bottom);
    // A negative index, which is also the default, means no image, and the text then starts at the
    // left margin.
    if (FImages && Item->ImageIndex() >= 0) {
        // Centres the image in the face: a height of 16 in a face of 22 starts 3 pixels down. The
        // text then moves right by the image width and 4 more.
        FImages->Draw(C, TextRect.Left, Face.Top + (Face.Height() - FImages->Height()) / 2, Item->ImageIndex());
        TextRect.Left += FImages->Width() + 4;
    }
    if (!FButtonOptions.Contains(boShowCaptions)) return;
    // The highlight text colour is used only together with the default highlight fill. With a
    // custom selected colour the control's font colour stays.
    TColor TextColor = Font()->Color();
    if (IsStyledElement(this, seFont))
        TextColor = S->GetStyleFontColor(Selected ? sfCatgeoryButtonsSelected : Hot ? sfCatgeoryButtonsHot : sfCatgeoryButtonsNormal);
    else if (Selected && FSelectedButtonColor == clNone)
        TextColor = clHighlightText;
    C->Font()->Assign(Font());
    C->Font()->SetColor(TextColor);
    C->Brush()->SetStyle(bsClear);
    C->DrawText(Item->Caption(), TextRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    C->Brush()->SetStyle(bsSolid);
}

// ---- mouse and keys ------------------------------------------------------------------------

void TCategoryButtons::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // SetFocus raises an exception in VCL when a window cannot take the focus, hence the test.
        if (CanFocus()) SetFocus();
        if (TButtonCategory* Category = GetCategoryAt(X, Y)) {
            // Headers react to the press itself, whereas buttons wait for the release.
            Category->SetCollapsed(!Category->Collapsed());
            ClampOffset();
            if (FOnCategoryCollapse) FOnCategoryCollapse(Category);
        } else if (TButtonItem* Item = GetButtonAt(X, Y)) {
            // Only remembered here; the click happens in MouseUp if the pointer is still on the
            // same button.
            FDownButton = Item;
            SetFocusedItem(Item);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCategoryButtons::MouseMove(TShiftState Shift, int X, int Y) {
    TButtonItem* Hot = GetButtonAt(X, Y);
    // Acts only when the pointer crosses to another button, which avoids a repaint for each mouse
    // message. The hint follows the button and is emptied between buttons.
    if (Hot != FHotButton) {
        FHotButton = Hot;
        SetHint(Hot ? Hot->Hint() : String());
        Invalidate();
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCategoryButtons::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FDownButton) {
        TButtonItem* Down = FDownButton;
        // Cleared before the click, so that handlers run with no press pending. If the pressed
        // button was removed in the meantime, ItemRemoved has already emptied the field and no
        // click follows.
        FDownButton = nullptr;
        if (GetButtonAt(X, Y) == Down) ClickItem(Down);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCategoryButtons::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const int Old = FTopOffset;
    // A notch away from the user is +120 and scrolls up by one button height; with a height of 24,
    // a delta of -120 raises the offset by 24.
    FTopOffset -= WheelDelta / 120 * FButtonHeight;
    ClampOffset();
    if (Old != FTopOffset) Invalidate();
    return true;
}

void TCategoryButtons::CMMouseLeave(TMessage& Message) {
    if (FHotButton) {
        // Clearing the field also lets MouseMove see a change when the pointer comes back onto the
        // same button.
        FHotButton = nullptr;
        Invalidate();
    }
    TCustomControl::CMMouseLeave(Message);
}

// Without DLGC_WANTARROWS a dialog would use the arrow keys to move between controls, and KeyDown
// would never get them.
void TCategoryButtons::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TCategoryButtons::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    const std::vector<TButtonItem*> Items = VisibleItems();
    if (Items.empty()) return;
    auto It = std::find(Items.begin(), Items.end(), FFocusedItem);
    // -1 stands for no focused button among those shown. Down then goes to index 0, and Up is held
    // at 0 as well, so both start at the first button. At the ends the focus stops instead of
    // wrapping round.
    const int Index = It == Items.end() ? -1 : int(It - Items.begin());
    switch (Key) {
    case VK_DOWN: case VK_RIGHT: SetFocusedItem(Items[size_t(std::min<int>(Index + 1, int(Items.size()) - 1))]); Key = 0; break;
    case VK_UP: case VK_LEFT: SetFocusedItem(Items[size_t(std::max(Index - 1, 0))]); Key = 0; break;
    case VK_HOME: SetFocusedItem(Items.front()); Key = 0; break;
    case VK_END: SetFocusedItem(Items.back()); Key = 0; break;
    case VK_SPACE: case VK_RETURN:
        if (FFocusedItem) ClickItem(FFocusedItem);
        Key = 0;
        break;
    default: break;
    }
}

} // namespace vcl
