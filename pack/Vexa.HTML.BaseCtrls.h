// Unit Vexa.HTML.BaseCtrls: the markup label — a windowless control that shows one
// markup text (or plain text), sizes itself to it, reports link clicks and can show
// the items of a markup storage — its padding class, and the markup panel, the
// label's windowed twin on which embedded controls live (Vexa.HTML.BaseCtrls.Panel.cpp).
#pragma once

#include <functional>
#include <memory>

#include "Vcl.Controls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.ImgList.h"
#include "Vcl.Menus.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.HTML.Storage.h"
#include "Vexa.HTML.h"

namespace vexa {

using TVexaHTMLCaption = vcl::String;

// Padding of the markup label: one pixel on every side unless set otherwise.
class TVexaPadding : public vcl::TPadding {
public:
    explicit TVexaPadding(vcl::TControl* AControl) : vcl::TPadding(AControl, 1) {}
    VCL_CLASS(TVexaPadding, vcl::TPadding)
};

// The components a markup host refers to without owning them — the storage whose
// item it shows, the image list of its "index:" images, the menu it shows over links —
// with their change links and free notifications (Vexa.HTML.BaseCtrls.Links.cpp). The
// label and the panel share it.
class TVexaHTMLHostLinks {
public:
    // AOnChange runs when the storage or the image list changes.
    TVexaHTMLHostLinks(vcl::TComponent* AHost, vcl::TNotifyEvent AOnChange);
    ~TVexaHTMLHostLinks();
    TVexaHTMLHostLinks(const TVexaHTMLHostLinks&) = delete;
    TVexaHTMLHostLinks& operator=(const TVexaHTMLHostLinks&) = delete;

    TVexaHTMLStorage* Storage() const { return FStorage; }
    void SetStorage(TVexaHTMLStorage* Value);
    vcl::TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(vcl::TCustomImageList* Value);
    vcl::TPopupMenu* LinkPopupMenu() const { return FLinkPopupMenu; }
    void SetLinkPopupMenu(vcl::TPopupMenu* Value);

    // Empty without a storage or with an index outside its items.
    bool IsStorageLinkEmpty(int Index) const;
    // The lines of the item at Index, or Caption when the storage link is empty.
    vcl::String DisplayText(const vcl::String& Caption, int Index) const;
    // The item a click on a link named HRef shows: the item of that name (Consumed:
    // the click goes no further), else NotFoundIndex; Index when the link is empty.
    int LinkTarget(const vcl::String& HRef, int Index, int NotFoundIndex, bool& Consumed) const;

private:
    vcl::TComponent* FHost;
    TVexaHTMLStorage* FStorage = nullptr;
    std::unique_ptr<TVexaHTMLStorageChangeLink> FStorageLink;
    vcl::TCustomImageList* FImageList = nullptr;
    std::unique_ptr<vcl::TChangeLink> FImageListLink;
    vcl::TPopupMenu* FLinkPopupMenu = nullptr;
};

// The link colour a markup host shows: the one its options give, except that the
// default blue, which does not read on a dark background, gives way to the style's link
// colour (or a light blue) when the host's text colour is light.
vcl::TColor HTMLReadableLinkColor(vcl::TColor Chosen, vcl::TColor TextColor);

// A host's tag handler on its render, there only while the host wants the tags: a
// render with no tag handler reads the tags on its own, without a list for each, and
// lays its lines out as it goes. Forward is what the host does with a tag.
class TVexaHTMLHostTags {
public:
    explicit TVexaHTMLHostTags(TVexaHTMLTagFoundEvent AForward) : FForward(std::move(AForward)) {}
    void Want(TVexaHTMLRender* Render, bool Wanted) {
        if (Wanted == FWanted) return;
        FWanted = Wanted;
        Render->SetOnTagFound(Wanted ? FForward : nullptr);
    }

private:
    TVexaHTMLTagFoundEvent FForward;
    bool FWanted = false;
};

// The document a host prepares, paints and hit-tests: its render's current one, or,
// when a program has destroyed that (DestroyData), the render's own document again,
// so that the host keeps working instead of touching a document that is gone.
inline TVexaHTMLData* HTMLHostData(TVexaHTMLRender* Render) {
    if (!Render->Data()) Render->SetData(nullptr);
    return Render->Data();
}

// Whether a host's markup items are within the user's reach (Vexa.HTML.BaseCtrls.Mouse.cpp).
// A host that shows no markup (plain text, or its caption switched off) hides the
// embedded controls and lets its clicks, mouse moves and keys pass its render, so that
// no check box that is not shown changes under the mouse; shown again, painting places
// the controls and shows them.
void HTMLShowMarkupItems(TVexaHTMLRender* Render, bool Shown);

// The mouse handling the markup hosts share (Vexa.HTML.BaseCtrls.Mouse.cpp): the point
// a click happened at, a click on a link, the hand cursor over links and the link menu.
// LinkAt tells whether a point of the host's client area lies on a link, and which.
class TVexaHTMLHostMouse {
public:
    using TLinkAt = std::function<bool(vcl::TPoint, vcl::String&)>;
    TVexaHTMLHostMouse(vcl::TControl* AHost, TLinkAt ALinkAt);
    // A host freed while the mouse is over it (a link's handler closed its form) hears
    // no leaving: the screen cursor it found is given back here.
    ~TVexaHTMLHostMouse();
    TVexaHTMLHostMouse(const TVexaHTMLHostMouse&) = delete;
    TVexaHTMLHostMouse& operator=(const TVexaHTMLHostMouse&) = delete;

    bool OverLink(vcl::TPoint P) const;
    // Runs Inherited, the host's own button-up handling (which clicks), with the point
    // of the release as the point of the click.
    void Release(const vcl::TMessage& Message, const std::function<void()>& Inherited);
    // A click on a link is reported through Report and goes no further (true); a click
    // that comes from elsewhere happened at the mouse position.
    bool ClickLink(const std::function<void(const vcl::String&)>& Report) const;
    // The screen cursor while the mouse is over the host: the one it found on entering,
    // the hand over a link, and the found one again on leaving.
    void SaveScreenCursor();
    void RestoreScreenCursor();
    void ShowScreenCursor(vcl::TPoint P, vcl::TCursor Normal) const;
    // Shows Menu at ScreenPoint with the host as its popup component, when the menu
    // pops up by itself.
    void ShowLinkMenu(vcl::TPopupMenu* Menu, vcl::TPoint ScreenPoint) const;

private:
    vcl::TControl* FHost;
    TLinkAt FLinkAt;
    vcl::TCursor FScreenCursor = vcl::crDefault;
    bool FInside = false;   // between the host's mouse enter and leave
    vcl::TPoint FClickPoint{-1, -1};
    bool FHasClickPoint = false;
};

class TVexaCustomHTMLLabel : public vcl::TGraphicControl, public IVexaHTMLControl {
public:
    explicit TVexaCustomHTMLLabel(vcl::TComponent* AOwner);
    ~TVexaCustomHTMLLabel() override;
    VCL_CLASS(TVexaCustomHTMLLabel, vcl::TGraphicControl)

    TVexaHTMLStorage* Storage() const { return FLinks->Storage(); }
    void SetStorage(TVexaHTMLStorage* Value);
    int StorageItemIndex() const { return FIndex; }
    void SetStorageItemIndex(int Value);
    int StorageItemNotFoundIndex() const { return FNotFoundIndex; }
    void SetStorageItemNotFoundIndex(int Value) { FNotFoundIndex = Value; }
    bool CheckStorageLinks() const { return FCheckLinks; }
    void SetCheckStorageLinks(bool Value) { FCheckLinks = Value; }
    bool IsHTML() const { return FIsHTML; }
    void SetIsHTML(bool Value);
    vcl::TPoint Offset() const { return FOffset; }
    void SetOffset(vcl::TPoint Value) { FOffset = Value; }
    TVexaHTMLOptions* Options() const { return FOptions.get(); }
    void SetOptions(TVexaHTMLOptions* Value) { FOptions->Assign(Value); }
    vcl::String PlainText() { return GetPlainText(); }
    TVexaPadding* Padding() const { return FPadding.get(); }
    void SetPadding(vcl::TPadding* Value) { FPadding->Assign(Value); }
    TVexaHTMLRender* Render() const { return FRender.get(); }
    // When true the link, image and variable events name the label's parent as Sender.
    bool ReturnParentAsSender() const { return FReturnParentAsSender; }
    void SetReturnParentAsSender(bool Value) { FReturnParentAsSender = Value; }

    // Prepares the text again (parse, wrap, lay out) and repaints.
    virtual void DoUpdate();
    // A click over a link reports the link instead of OnClick.
    void Click() override;

    // The text shown: the storage item's lines when linked to one, else Caption.
    virtual vcl::String GetDisplayText();
    virtual bool IsEmpty();
    // Where the text block lies in the client area (hit tests).
    virtual void GetTextRect(vcl::TRect& R);
    // Link handling with storage switching, then OnLinkClick.
    virtual void TriggerLinkClickEvent(vcl::TObject* Sender, const vcl::String& HRef);

    // IVexaHTMLControl.
    vcl::TFont* GetFont() override { return Font(); }
    TVexaHTMLOptions* GetOptions() override { return FOptions.get(); }
    vcl::String GetCaption() override { return FCaption; }
    void SetCaption(const vcl::String& Value) override;
    vcl::TPadding* GetPadding() override { return FPadding.get(); }
    vcl::TPoint GetBorderOffset() override { return {0, 0}; }
    void LockUpdate() override { FUpdatingLocked = true; }
    void UnlockUpdate() override { FUpdatingLocked = false; }
    void SetParameter(const vcl::String& Name, const vcl::String& Value) override;

    void SetParent(vcl::TWinControl* AParent) override;
    void AdjustSize() override;

protected:
    const TVexaHTMLCaption& Caption() const { return FCaption; }
    vcl::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(vcl::TAlignment Value);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value);
    vcl::TCustomImageList* ImageList() const { return FLinks->ImageList(); }
    void SetImageList(vcl::TCustomImageList* Value);
    vcl::TTextLayout Layout() const { return FTextLayout; }
    void SetLayout(vcl::TTextLayout Value);
    vcl::TPopupMenu* LinkPopupMenu() const { return FLinks->LinkPopupMenu(); }
    void SetLinkPopupMenu(vcl::TPopupMenu* Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    const TVexaHTMLLinkClickEvent& OnLinkClick() const { return FOnLinkClick; }
    void SetOnLinkClick(TVexaHTMLLinkClickEvent Value) { FOnLinkClick = std::move(Value); }
    const TVexaHTMLImageNeededEvent& OnGetImage() const { return FOnGetImage; }
    void SetOnGetImage(TVexaHTMLImageNeededEvent Value) { FOnGetImage = std::move(Value); }
    const TVexaHTMLVariableNeededEvent& OnGetVariable() const { return FOnVariableNeeded; }
    void SetOnGetVariable(TVexaHTMLVariableNeededEvent Value) { FOnVariableNeeded = std::move(Value); }
    const TVexaHTMLControlCreatedEvent& OnControlCreated() const { return FOnControlCreated; }
    void SetOnControlCreated(TVexaHTMLControlCreatedEvent Value) { FOnControlCreated = std::move(Value); }
    const TVexaHTMLControlPositionNeededEvent& OnAdjustControlPosition() const { return FOnAdjustControlPosition; }
    void SetOnAdjustControlPosition(TVexaHTMLControlPositionNeededEvent Value) {
        FOnAdjustControlPosition = std::move(Value);
    }
    const TVexaHTMLControlVisibilityNeededEvent& OnControlVisibilityNeeded() const {
        return FOnControlVisibilityNeeded;
    }
    void SetOnControlVisibilityNeeded(TVexaHTMLControlVisibilityNeededEvent Value) {
        FOnControlVisibilityNeeded = std::move(Value);
    }
    const TVexaHTMLTagFoundEvent& OnTagFound() const { return FOnTagFound; }
    void SetOnTagFound(TVexaHTMLTagFoundEvent Value);
    const TVexaHTMLStorageItemChangedEvent& OnStorageItemChanged() const { return FOnStorageItemChanged; }
    void SetOnStorageItemChanged(TVexaHTMLStorageItemChangedEvent Value) { FOnStorageItemChanged = std::move(Value); }

    virtual vcl::String GetPlainText();
    virtual void SettingsChanged(vcl::TObject* Sender);
    virtual void PopupLinkMenu(vcl::TPoint Point);
    virtual void TriggerImageNeededEvent(vcl::TObject* Sender, const vcl::String& Src, vcl::TPicture* Image);
    virtual void TriggerVariableNeededEvent(vcl::TObject* Sender, const vcl::String& aVar, vcl::String& aVal);
    virtual void TriggerControlCreatedEvent(vcl::TObject* Sender, vcl::TControl* aControl);
    virtual void TriggerStorageItemChanged(vcl::TObject* Sender, int OldItemIndex, int NewItemIndex);
    virtual void TriggerTagFound(vcl::TObject* Sender, vcl::String& Tag, TVexaHTMLItem*& Item,
                                 vcl::TStringList*& Params, bool aClosing, bool aSupported);
    // Whether this object's class may override TriggerTagFound: every class but this
    // one and the pack's own that only publish its members. While it may, or while
    // OnTagFound is assigned, every tag reaches TriggerTagFound; otherwise the render
    // reads the tags on its own, which is faster.
    virtual bool MayOverrideTagHook() const;

    void Loaded() override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    void Paint() override;
    void UpdateStyleElements() override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void Resize() override;
    void DoContextPopup(vcl::TPoint MousePos, bool& Handled) override;
    void WMLButtonUp(vcl::TMessage& Message) override;
    void CMColorChanged(vcl::TMessage& Message) override;
    void CMFontChanged(vcl::TMessage& Message) override;
    void CMMouseEnter(vcl::TMessage& Message) override;
    void CMMouseLeave(vcl::TMessage& Message) override;
    void CMStyleChanged(vcl::TMessage& Message) override;

private:
    bool IsBusyWithComponentState() const;
    void AdjustBounds();
    void FitBounds();
    vcl::TSize PlainTextExtent();
    vcl::TColor BackgroundColor() const;
    vcl::TColor TextColor() const;
    // The text rectangle before the padding is taken off; CenterByDivision picks the
    // painter's rounding of a centred block.
    vcl::TRect BlockRect(bool CenterByDivision);
    // The link under a client point, if any.
    bool LinkAt(vcl::TPoint P, vcl::String& HRef);
    void PaintLabel();
    void PaintText(vcl::TCanvas* C, const vcl::TRect& R, const vcl::TRect& AR);
    void DrawContent(vcl::TCanvas* Target, const vcl::TRect& AR);
    vcl::TObject* EventSender();
    void LinkedChange(vcl::TObject* Sender);
    void ForwardTagsWhileWanted() { FTags.Want(FRender.get(), FOnTagFound || MayOverrideTagHook()); }

    bool FIsHTML = true;
    vcl::TAlignment FAlignment = vcl::taLeftJustify;
    bool FAlreadyInSetBounds = false;
    TVexaHTMLCaption FCaption;
    std::unique_ptr<TVexaHTMLOptions> FOptions;
    std::unique_ptr<TVexaHTMLRender> FRender;
    vcl::TTextLayout FTextLayout = vcl::tlTop;
    bool FTransparent = false;
    bool FWordWrap = true;
    bool FReturnParentAsSender = false;
    bool FUpdating = false;
    bool FDoubleBuffered = true;
    TVexaHTMLLinkClickEvent FOnLinkClick;
    TVexaHTMLImageNeededEvent FOnGetImage;
    TVexaHTMLVariableNeededEvent FOnVariableNeeded;
    TVexaHTMLControlCreatedEvent FOnControlCreated;
    TVexaHTMLControlPositionNeededEvent FOnAdjustControlPosition;
    TVexaHTMLControlVisibilityNeededEvent FOnControlVisibilityNeeded;
    TVexaHTMLTagFoundEvent FOnTagFound;
    TVexaHTMLHostTags FTags{[this](vcl::TObject* Sender, vcl::String& Tag, TVexaHTMLItem*& Item,
                                   vcl::TStringList*& Params, bool aClosing, bool aSupported) {
        TriggerTagFound(Sender, Tag, Item, Params, aClosing, aSupported);
    }};
    vcl::TPoint FOffset{0, 0};
    int FIndex = 0;
    int FNotFoundIndex = 0;
    bool FCheckLinks = true;
    TVexaHTMLStorageItemChangedEvent FOnStorageItemChanged;
    std::unique_ptr<TVexaPadding> FPadding;
    int FCurrentWidth = 0;
    int FCurrentHeight = 0;
    int FPreparedWidth = -1;   // the width of the last complete preparation, or -1
    std::unique_ptr<TVexaHTMLHostLinks> FLinks;
    bool FUpdatingLocked = false;
    TVexaHTMLHostMouse FMouse{this, [this](vcl::TPoint P, vcl::String& HRef) { return LinkAt(P, HRef); }};
};

// The markup panel: a panel that paints a markup caption over its background and
// bevels; the embedded controls of the markup are its children, placed inside its
// border and padding at their places in the text.
class TVexaCustomHTMLPanel : public vcl::TCustomPanel, public IVexaHTMLControl {
public:
    explicit TVexaCustomHTMLPanel(vcl::TComponent* AOwner);
    ~TVexaCustomHTMLPanel() override;
    VCL_CLASS(TVexaCustomHTMLPanel, vcl::TCustomPanel)

    TVexaHTMLRender* Render() const { return FRender.get(); }
    const TVexaHTMLCaption& Caption() const { return FCaption; }
    void SetCaption(const vcl::String& Value) override;
    bool IsHTML() const { return FIsHTML; }
    // Plain-text mode shows Caption as ordinary text; switching back prepares the
    // markup again (keeping its embedded controls).
    void SetIsHTML(bool Value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    bool AutoSize() const { return FAutosize; }
    void SetAutoSize(bool Value) override;
    vcl::TTextLayout Layout() const { return FTextLayout; }
    void SetLayout(vcl::TTextLayout Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TVexaHTMLOptions* Options() const { return FOptions.get(); }
    void SetOptions(TVexaHTMLOptions* Value) { FOptions->Assign(Value); }
    vcl::TCustomImageList* ImageList() const { return FLinks->ImageList(); }
    void SetImageList(vcl::TCustomImageList* Value);
    vcl::TPopupMenu* LinkPopupMenu() const { return FLinks->LinkPopupMenu(); }
    void SetLinkPopupMenu(vcl::TPopupMenu* Value);

    void SetParent(vcl::TWinControl* AParent) override;
    // Prepares the text again (parse, wrap, lay out) and repaints.
    virtual void DoUpdate();
    void Paint() override;
    // A click over a link reports the link instead of OnClick.
    void Click() override;
    // The text shown: the storage item's lines when linked to one, else Caption.
    virtual vcl::String GetDisplayText();
    // Where the text block lies in the client area, inside the bevels and border.
    virtual void GetTextRect(vcl::TRect& R);

    // Each raises its event, with the panel as Sender.
    virtual void TriggerLinkClickEvent(vcl::TObject* Sender, const vcl::String& HRef);
    virtual void TriggerImageNeededEvent(vcl::TObject* Sender, const vcl::String& Src, vcl::TPicture* Image);
    virtual void TriggerVariableNeededEvent(vcl::TObject* Sender, const vcl::String& aVar, vcl::String& aVal);
    virtual void TriggerAdjustControlPositionEvent(vcl::TObject* Sender, vcl::TControl* aControl, void* aData,
                                                   int& X, int& Y);
    virtual void TriggerControlCreatedEvent(vcl::TObject* Sender, vcl::TControl* aControl);
    virtual void TriggerStorageItemChanged(vcl::TObject* Sender, int OldItemIndex, int NewItemIndex);
    virtual void TriggerTagFound(vcl::TObject* Sender, vcl::String& Tag, TVexaHTMLItem*& Item,
                                 vcl::TStringList*& Params, bool aClosing, bool aSupported);
    // Whether this object's class may override TriggerTagFound (as the label's).
    virtual bool MayOverrideTagHook() const;

    // IVexaHTMLControl.
    vcl::TFont* GetFont() override { return Font(); }
    TVexaHTMLOptions* GetOptions() override { return FOptions.get(); }
    vcl::String GetCaption() override { return FCaption; }
    vcl::TPadding* GetPadding() override { return Padding(); }
    // Where the text area starts inside the panel (less the padding): the bevels and
    // border, and the block's alignment.
    vcl::TPoint GetBorderOffset() override;
    void LockUpdate() override { FUpdatingLocked = true; }
    void UnlockUpdate() override { FUpdatingLocked = false; }
    void SetParameter(const vcl::String& Name, const vcl::String& Value) override;

    const TVexaHTMLLinkClickEvent& OnLinkClick() const { return FOnLinkClick; }
    void SetOnLinkClick(TVexaHTMLLinkClickEvent Value) { FOnLinkClick = std::move(Value); }
    const TVexaHTMLImageNeededEvent& OnGetImage() const { return FOnGetImage; }
    void SetOnGetImage(TVexaHTMLImageNeededEvent Value) { FOnGetImage = std::move(Value); }
    const TVexaHTMLVariableNeededEvent& OnGetVariable() const { return FOnVariableNeeded; }
    void SetOnGetVariable(TVexaHTMLVariableNeededEvent Value) { FOnVariableNeeded = std::move(Value); }
    const TVexaHTMLControlCreatedEvent& OnControlCreated() const { return FOnControlCreated; }
    void SetOnControlCreated(TVexaHTMLControlCreatedEvent Value) { FOnControlCreated = std::move(Value); }
    const TVexaHTMLControlPositionNeededEvent& OnAdjustControlPosition() const { return FOnAdjustControlPosition; }
    void SetOnAdjustControlPosition(TVexaHTMLControlPositionNeededEvent Value) {
        FOnAdjustControlPosition = std::move(Value);
    }
    const TVexaHTMLTagFoundEvent& OnTagFound() const { return FOnTagFound; }
    void SetOnTagFound(TVexaHTMLTagFoundEvent Value);
    const TVexaHTMLStorageItemChangedEvent& OnStorageItemChanged() const { return FOnStorageItemChanged; }
    void SetOnStorageItemChanged(TVexaHTMLStorageItemChangedEvent Value) { FOnStorageItemChanged = std::move(Value); }

protected:
    TVexaHTMLStorage* Storage() const { return FLinks->Storage(); }
    void SetStorage(TVexaHTMLStorage* Value);
    int StorageItemIndex() const { return FIndex; }
    void SetStorageItemIndex(int Value);
    int StorageItemNotFoundIndex() const { return FNotFoundIndex; }
    void SetStorageItemNotFoundIndex(int Value) { FNotFoundIndex = Value; }
    bool CheckStorageLinks() const { return FCheckLinks; }
    void SetCheckStorageLinks(bool Value) { FCheckLinks = Value; }

    virtual void SettingsChanged(vcl::TObject* Sender);
    void AdjustSize() override {}
    void Loaded() override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void Resize() override;
    void DoContextPopup(vcl::TPoint MousePos, bool& Handled) override;
    void WMLButtonUp(vcl::TMessage& Message) override;
    void CMTextChanged(vcl::TMessage& Message) override;
    void CMStyleChanged(vcl::TMessage& Message) override;
    void CMMouseEnter(vcl::TMessage& Message) override;
    void CMMouseLeave(vcl::TMessage& Message) override;
    // Tab and Shift+Tab move among the markup's focus items while there is one to
    // move to; at the ends the form's tab order takes over. Enter on a selected link
    // is the link's, not the form's default button's.
    void CMWantSpecialKey(vcl::TMessage& Message) override;
    // Enter follows the selected link, as a click on it does.
    void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
    // The same from inside an embedded control: Tab goes on to the next focus item.
    void CMChildKey(vcl::TMessage& Message) override;
    // Entering the panel selects its first focus item (Shift+Tab: its last); leaving
    // it clears the selection.
    void CMEnter(vcl::TMessage& Message) override;
    void CMExit(vcl::TMessage& Message) override;

private:
    bool IsBusyWithComponentState() const;
    int BorderInset() const { return BevelWidth() + BorderWidth(); }
    // Whether Tab (Back: Shift+Tab) has a focus item to move on to from the selected
    // one; not at the ends of the focus list.
    bool CanTabOn(bool Back) const;
    // The selected focus item when it is a link; nullptr otherwise.
    TVexaHTMLItem* SelectedLink() const;
    void AdjustBounds();
    vcl::TColor TextColor() const;
    // The text block before the padding is taken off, inside the bevels and border.
    vcl::TRect BlockRect() const;
    // The rectangle the markup is drawn into (panel coordinates) and the origin of the
    // block within it.
    void DrawRects(vcl::TRect& R, vcl::TRect& AR, vcl::TPoint& Origin) const;
    bool LinkAt(vcl::TPoint P, vcl::String& HRef);
    void PaintPlainText();
    void DrawMarkup(vcl::TCanvas* Target, const vcl::TRect& AR);
    // Paints the markup (not the panel) onto C, placing the embedded controls.
    void PaintMarkup(vcl::TCanvas* C);
    // Whether the shown markup has a focus item Tab stops at.
    bool HasKeyboardStops() const;
    void UpdateTabStop();
    // Gives the focus to the selected item's control, or to the panel for another item.
    void FocusSelectedItem();
    // Places the embedded controls as painting would, without painting the panel.
    void PlaceControls();
    void FocusClickedItem();
    void LinkedChange(vcl::TObject* Sender);
    void ForwardTagsWhileWanted() { FTags.Want(FRender.get(), FOnTagFound || MayOverrideTagHook()); }

    bool FIsHTML = true;
    bool FShowCaption = true;
    vcl::TTextLayout FTextLayout = vcl::tlTop;
    bool FWordWrap = true;
    std::unique_ptr<TVexaHTMLOptions> FOptions;
    TVexaHTMLLinkClickEvent FOnLinkClick;
    TVexaHTMLImageNeededEvent FOnGetImage;
    TVexaHTMLVariableNeededEvent FOnVariableNeeded;
    TVexaHTMLControlCreatedEvent FOnControlCreated;
    TVexaHTMLControlPositionNeededEvent FOnAdjustControlPosition;
    TVexaHTMLTagFoundEvent FOnTagFound;
    TVexaHTMLHostTags FTags{[this](vcl::TObject* Sender, vcl::String& Tag, TVexaHTMLItem*& Item,
                                   vcl::TStringList*& Params, bool aClosing, bool aSupported) {
        TriggerTagFound(Sender, Tag, Item, Params, aClosing, aSupported);
    }};
    vcl::TPoint FOffset{0, 0};
    bool FAutosize = false;
    TVexaHTMLCaption FCaption;
    std::unique_ptr<TVexaHTMLHostLinks> FLinks;
    bool FUpdating = false;
    bool FAlreadyInSetBounds = false;
    int FCurrentWidth = 0;
    int FCurrentHeight = 0;
    int FIndex = 0;
    int FNotFoundIndex = 0;
    bool FCheckLinks = true;
    TVexaHTMLStorageItemChangedEvent FOnStorageItemChanged;
    bool FUpdatingLocked = false;
    bool FTabStopForItems = false;   // the panel made itself a tab stop for its items
    std::unique_ptr<TVexaHTMLRender> FRender;
    TVexaHTMLHostMouse FMouse{this, [this](vcl::TPoint P, vcl::String& HRef) { return LinkAt(P, HRef); }};
};

} // namespace vexa
