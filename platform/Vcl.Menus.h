// The platform's Vcl.Menus unit: menu items and pop-up menus.
#pragma once

#include <memory>
#include <vector>

#include "Vcl.Controls.h"

namespace vcl {

class TMenu;
class TPopupMenu;
class TPopupMenuPeer;

using TShortCut = Word;
// A shortcut from a virtual key and shift state (scShift, scCtrl, scAlt bits).
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(Word Key, TShiftState Shift);
String ShortCutToText(TShortCut ShortCut);

enum TPopupAlignment { paLeft, paRight, paCenter };

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    VCL_CLASS(TMenuItem, TComponent)

    String Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value) { FRadioItem = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) { FShortCut = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }
    String Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    // A caption of "-" makes a separator line.
    bool IsLine() const { return FCaption == "-"; }

    // Sub-items (owned by this item).
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Delete(int Index);
    void Remove(TMenuItem* Item);
    void Clear();
    int IndexOf(const TMenuItem* Item) const;
    TMenuItem* Parent() const { return FParent; }
    int MenuIndex() const;
    TMenuItem* Find(const String& ACaption) const;   // ignores "&" and case

    virtual void Click();
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

private:
    String FCaption, FHint;
    bool FEnabled = true, FChecked = false, FVisible = true, FRadioItem = false, FDefault = false;
    TShortCut FShortCut = 0;
    int FImageIndex = -1;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    TNotifyEvent FOnClick;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    VCL_CLASS(TMenu, TComponent)
    TMenuItem* Items() const { return FItems.get(); }

private:
    std::unique_ptr<TMenuItem> FItems;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    VCL_CLASS(TPopupMenu, TMenu)

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    TPoint PopupPoint() const { return FPopupPoint; }

    // Shows the menu at a screen point and runs it until an item is chosen or it is
    // dismissed; the chosen item's Click runs after the menu has closed.
    virtual void Popup(int X, int Y);
    // The item chosen by the last Popup, or null.
    TMenuItem* LastChosen() const { return FLastChosen; }
    // Closes a menu that is showing (no item is chosen).
    void CloseMenu();
    bool IsShowing() const { return FShowing; }
    // The window system's menu while the menu shows (the test driver picks items in it).
    TPopupMenuPeer* MenuPeer() const { return FMenuPeer; }

    TNotifyEvent OnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent Value) { FOnPopup = std::move(Value); }
    TNotifyEvent OnClose() const { return FOnClose; }
    void SetOnClose(TNotifyEvent Value) { FOnClose = std::move(Value); }

    // The menu now showing, or null (tests and the modal driver use it).
    static TPopupMenu* ActiveMenu();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void DoPopup(TObject* Sender);

private:
    bool FAutoPopup = true;
    bool FShowing = false;
    TComponent* FPopupComponent = nullptr;
    TPopupAlignment FAlignment = paLeft;
    TPoint FPopupPoint;
    TMenuItem* FLastChosen = nullptr;
    TPopupMenuPeer* FMenuPeer = nullptr;   // while showing
    TNotifyEvent FOnPopup, FOnClose;
};

} // namespace vcl
