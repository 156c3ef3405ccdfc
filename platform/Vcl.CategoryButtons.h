// The platform's Vcl.CategoryButtons unit: a list of collapsible categories, each
// holding buttons (a navigation list), painted by us with hot tracking and a
// selected button.
#pragma once

#include <functional>
#include <memory>

#include "System.Classes.h"
#include "Vcl.Controls.h"
#include "Vcl.Graphics.h"
#include "Vcl.ImgList.h"

namespace vcl {

// Needed because the classes refer to one another: buttons lead up to the control, and the control
// holds pointers to buttons.
class TCategoryButtons;
class TButtonCategory;
class TButtonItem;

// The data of one button. Setters of painted values call Changed, which reaches the control as an
// Update of the collection.
class TBaseButtonItem : public TCollectionItem {
public:
    explicit TBaseButtonItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
    VCL_CLASS(TBaseButtonItem, TCollectionItem)
    void Assign(TPersistent* Source) override;
    String GetDisplayName() const override { return FCaption; }

    String Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    String Hint() const { return FHint; }
    // Raises no Changed, since the hint is not painted; the control reads it when the pointer
    // enters the button.
    void SetHint(const String& Value) { FHint = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    void* Data() const { return FData; }
    // The pointer belongs to the caller: this class stores and copies it but never frees it.
    void SetData(void* Value) { FData = Value; }
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

private:
    String FCaption;
    String FHint;
    // Index into the control's Images; -1 means no image.
    int FImageIndex = -1;
    void* FData = nullptr;
    TNotifyEvent FOnClick;
};

// A button that can find its way up to its category and control. Both lookups follow the
// collection links at each call, so they stay right after a change of owner and may give null.
class TButtonItem : public TBaseButtonItem {
public:
    explicit TButtonItem(TCollection* ACollection) : TBaseButtonItem(ACollection) {}
    VCL_CLASS(TButtonItem, TBaseButtonItem)
    TButtonCategory* Category() const;
    TCategoryButtons* ButtonGroup() const;
};

// The buttons of one category. It passes changes on to the control as repaints, and removals as
// ItemRemoved calls.
class TButtonCollection : public TOwnedCollection {
public:
    explicit TButtonCollection(TButtonCategory* ACategory);
    VCL_CLASS(TButtonCollection, TOwnedCollection)
    TButtonItem* Add() { return static_cast<TButtonItem*>(TCollection::Add()); }
    TButtonItem* Items(int Index) const { return static_cast<TButtonItem*>(TCollection::Items(Index)); }
    TButtonCategory* Category() const { return FCategory; }

protected:
    void Update(TCollectionItem* Item) override;
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    // Not owned; the category owns this collection and so outlives it.
    TButtonCategory* FCategory;
};

// A header together with the buttons below it. It owns its collection, so destroying a category
// destroys its buttons; the destructor first makes the control forget them.
class TButtonCategory : public TCollectionItem {
public:
    explicit TButtonCategory(TCollection* ACollection);
    ~TButtonCategory() override;
    VCL_CLASS(TButtonCategory, TCollectionItem)
    void Assign(TPersistent* Source) override;
    String GetDisplayName() const override { return FCaption; }

    String Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor GradientColor() const { return FGradientColor; }
    void SetGradientColor(TColor Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    bool Collapsed() const { return FCollapsed; }
    // Closes or opens the category without firing OnCategoryCollapse; the control fires that only
    // for a mouse press on the header.
    void SetCollapsed(bool Value);
    TButtonCollection* Items() const { return FItems.get(); }
    TCategoryButtons* ButtonGroup() const;

private:
    String FCaption;
    // With clNone the header is drawn by the theme, and FGradientColor is then not used.
    TColor FColor = clNone;
    // Far end of the header gradient, used only with boGradientFill; clNone repeats FColor.
    TColor FGradientColor = clNone;
    TColor FTextColor = clWindowText;
    bool FCollapsed = false;
    std::unique_ptr<TButtonCollection> FItems;
};

// The top-level list, owned by the control. Unlike a change in a button, a change here also clamps
// the scroll offset.
class TButtonCategories : public TOwnedCollection {
public:
    explicit TButtonCategories(TCategoryButtons* AButtonGroup);
    VCL_CLASS(TButtonCategories, TOwnedCollection)
    TButtonCategory* Add() { return static_cast<TButtonCategory*>(TCollection::Add()); }
    TButtonCategory* Items(int Index) const { return static_cast<TButtonCategory*>(TCollection::Items(Index)); }
    TCategoryButtons* ButtonGroup() const { return FButtonGroup; }
    // The category of that caption (exact), or -1.
    int IndexOf(const String& Caption) const;

protected:
    void Update(TCollectionItem* Item) override;
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    // Not owned, and must not be null: Update and Notify use it without a test.
    TCategoryButtons* FButtonGroup;
};

// Nine options need nine bits, which is why the set below is stored in a uint16_t; an eight-bit
// type would be too small.
VCL_ENUM(TCatButtonOption,
    boAllowReorder, boAllowCopyingButtons, boFullSize, boGradientFill, boShowCaptions,
    boVerticalCategoryCaptions, boBoldCaptions, boUsePlusMinus, boCaptionOnlyBorder);
using TCatButtonOptions = Set<TCatButtonOption, uint16_t>;
VCL_ENUM(TCatButtonFlow, cbfVertical, cbfHorizontal);
// Painting compares these values with gdVertical and hands the result to GradientFill as a flag.
VCL_ENUM(TGradientDirection, gdHorizontal, gdVertical);

using TCatButtonEvent = std::function<void(TObject* Sender, TButtonItem* Button)>;

// The control itself. It owns the categories and holds plain pointers to the selected, focused,
// hot and pressed buttons. Those pointers must lead to buttons in its own categories, as only
// these report their removal to it.
class TCategoryButtons : public TCustomControl {
public:
    explicit TCategoryButtons(TComponent* AOwner);
    ~TCategoryButtons() override;
    VCL_CLASS(TCategoryButtons, TCustomControl)

    TButtonCategories* Categories() const { return FCategories.get(); }
    // Copies the contents, so the caller keeps Value, and the collection returned by Categories
    // stays the same object.
    void SetCategories(TButtonCategories* Value) { FCategories->Assign(Value); }
    TButtonItem* SelectedItem() const { return FSelectedItem; }
    void SetSelectedItem(TButtonItem* Value);   // fires OnSelectedItemChange when it changes
    TButtonItem* FocusedItem() const { return FFocusedItem; }
    // Also scrolls the button into view, which SetSelectedItem does not do.
    void SetFocusedItem(TButtonItem* Value);
    // The button under the pointer, or null. It has no setter, as only the mouse handlers and a
    // removal change it.
    TButtonItem* HotButton() const { return FHotButton; }
    TCatButtonFlow ButtonFlow() const { return FButtonFlow; }
    void SetButtonFlow(TCatButtonFlow Value);
    TCatButtonOptions ButtonOptions() const { return FButtonOptions; }
    void SetButtonOptions(TCatButtonOptions Value);
    int ButtonHeight() const { return FButtonHeight; }
    // Values below 4 are raised to 4, as they are for the width.
    void SetButtonHeight(int Value);
    int ButtonWidth() const { return FButtonWidth; }
    // Matters only without boFullSize; full-size buttons span the control and ignore it.
    void SetButtonWidth(int Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TColor RegularButtonColor() const { return FRegularButtonColor; }
    void SetRegularButtonColor(TColor Value);
    TColor SelectedButtonColor() const { return FSelectedButtonColor; }
    void SetSelectedButtonColor(TColor Value);
    TColor HotButtonColor() const { return FHotButtonColor; }
    void SetHotButtonColor(TColor Value);
    TColor BackgroundGradientColor() const { return FBackgroundGradientColor; }
    void SetBackgroundGradientColor(TColor Value);
    TGradientDirection BackgroundGradientDirection() const { return FBackgroundGradientDirection; }
    void SetBackgroundGradientDirection(TGradientDirection Value);
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TGradientDirection Value);

    // Layout: the header of a category and the rectangle of a button, in client
    // coordinates (empty when not shown).
    TRect GetCategoryBounds(TButtonCategory* Category) const;
    // A button that is merely scrolled away still has its rectangle, perhaps with a negative top.
    // It is empty only for one in a collapsed category or not in this control.
    TRect GetButtonRect(TButtonItem* Item) const;
    // Null over a header, a gap or free space.
    TButtonItem* GetButtonAt(int X, int Y) const;
    TButtonCategory* GetCategoryAt(int X, int Y) const;
    // One height for all headers, derived from the control's font and boBoldCaptions.
    int CategoryHeight() const;
    // The first pixel row shown (the list scrolls with the wheel when it is taller).
    int TopOffset() const { return FTopOffset; }
    // Does not open a collapsed category; for a button inside one the call has no effect.
    void ScrollIntoView(TButtonItem* Item);
    // Clicks the item as the user would: selects it and fires its events.
    void ClickItem(TButtonItem* Item);

    TCatButtonEvent OnButtonClicked() const { return FOnButtonClicked; }
    void SetOnButtonClicked(TCatButtonEvent Value) { FOnButtonClicked = std::move(Value); }
    TCatButtonEvent OnSelectedItemChange() const { return FOnSelectedItemChange; }
    void SetOnSelectedItemChange(TCatButtonEvent Value) { FOnSelectedItemChange = std::move(Value); }
    TNotifyEvent OnCategoryCollapse() const { return FOnCategoryCollapse; }
    void SetOnCategoryCollapse(TNotifyEvent Value) { FOnCategoryCollapse = std::move(Value); }

protected:
    // The collection classes are friends because they call the protected ItemRemoved and
    // ClampOffset.
    friend class TButtonCategories;
    friend class TButtonCollection;
    friend class TButtonCategory;
    void Paint() override;
    // An override must leave the canvas brush solid, as the drawing that follows relies on it.
    virtual void DrawCategory(TButtonCategory* Category, const TRect& R);
    virtual void DrawButton(TButtonItem* Item, const TRect& R);
    // Needs a real item, since it is dereferenced without a test; ClickItem filters out null.
    virtual void DoButtonClicked(TButtonItem* Item);
    virtual void DoSelectedItemChange(TButtonItem* Item);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void CMMouseLeave(TMessage& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WMGetDlgCode(TMessage& Message) override;
    // An item or category is going away: forget every reference to it.
    void ItemRemoved(TCollectionItem* Item);
    // Height of the whole list, whatever the scroll position. It walks the full layout at each
    // call.
    int ContentHeight() const;
    // Brings FTopOffset back into range and does not repaint. Call it after anything that changes
    // the height of the list or of the client area.
    void ClampOffset();

private:
    // In this order the arrow keys, Home and End move through the buttons.
    std::vector<TButtonItem*> VisibleItems() const;
    std::unique_ptr<TButtonCategories> FCategories;
    // This and the next three are not owned. ItemRemoved sets them to null when their button goes,
    // so any new pointer to a button must be added there too.
    TButtonItem* FSelectedItem = nullptr;
    TButtonItem* FFocusedItem = nullptr;
    TButtonItem* FHotButton = nullptr;
    // Set between the press and the release of the left button, otherwise null.
    TButtonItem* FDownButton = nullptr;
    TCatButtonFlow FButtonFlow = cbfVertical;
    TCatButtonOptions FButtonOptions{boGradientFill, boShowCaptions, boVerticalCategoryCaptions};
    int FButtonHeight = 24;
    int FButtonWidth = 24;
    // Not owned; Notification watches for its removal.
    TCustomImageList* FImages = nullptr;
    TBorderStyle FBorderStyle = bsSingle;
    TColor FRegularButtonColor = clNone;
    TColor FSelectedButtonColor = clNone;
    TColor FHotButtonColor = clNone;
    TColor FBackgroundGradientColor = clNone;
    TGradientDirection FBackgroundGradientDirection = gdVertical;
    TGradientDirection FGradientDirection = gdHorizontal;
    // In pixels, kept between 0 and the content height less the client height by ClampOffset.
    int FTopOffset = 0;
    TCatButtonEvent FOnButtonClicked, FOnSelectedItemChange;
    // Called with the category as sender, after it has been opened or closed.
    TNotifyEvent FOnCategoryCollapse;
};

// Registers the unit's published classes with the class registry (the platform's
// start, RegisterPlatformClasses, calls it).
void RegisterCategoryButtons();

} // namespace vcl
