// Unit Vexa.HTML.Ctrls: the stand-alone markup controls for applications — a scrolling,
// focusable markup view (help pages, release notes, long reports) and header controls
// whose section captions are markup with links — with the style hooks that give them
// the active custom style's look.
#pragma once

#include <memory>
#include <vector>

#include "Vcl.ComCtrls.h"
#include "Vcl.Controls.h"
#include "Vcl.ImgList.h"
#include "Vcl.Menus.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Vexa.HTML.BaseCtrls.h"
#include "Vexa.HTML.Storage.h"
#include "Vexa.HTML.h"

namespace vexa {

enum TVexaBackgroundType { bgtColorFill, bgtHorzGradient, bgtVertGradient };

// A windowed viewer of one markup document. It never resizes itself: the document is
// laid out to the view's width (WordWrap) or unwrapped, and scrolled with the window's
// own scroll bars, the keyboard and the mouse wheel. Scrolling moves only the source
// point of the prepared document; nothing is laid out again for it.
class TVexaCustomHTMLView : public vcl::TCustomControl, public IVexaHTMLControl {
    VCL_CLASS(TVexaCustomHTMLView, vcl::TCustomControl)

    explicit TVexaCustomHTMLView(vcl::TComponent* AOwner);
    ~TVexaCustomHTMLView() override;

    void Click() override;
    // The displayed text (the storage item's or the caption) is empty.
    bool IsEmpty();
    bool IsStorageLinkEmpty() const;
    // Shows the file's text; a file that cannot be read raises EFOpenError naming it
    // and the view keeps what it showed. Invalid UTF-8 reads as replacement characters.
    void LoadFromFile(const vcl::String& AFileName);

    vcl::TPopupMenu* LinkPopupMenu() const { return FLinks->LinkPopupMenu(); }
    void SetLinkPopupMenu(vcl::TPopupMenu* Value) { FLinks->SetLinkPopupMenu(Value); }
    bool VertScrollBarVisible() const { return FVScrollVisible; }
    bool HorzScrollBarVisible() const { return FHScrollVisible; }
    // The scroll position: the document point shown at the text rectangle's top-left.
    // A position outside the scroll range is moved to its nearest end.
    vcl::TPoint Position() const { return FOffset; }
    void SetPosition(vcl::TPoint Value);
    TVexaHTMLRender* Render() const { return FRender.get(); }
    // The rectangle the document is laid out in and drawn into (client coordinates).
    vcl::TRect TextRect() const { return FTextRect; }

    // IVexaHTMLControl.
    vcl::TFont* GetFont() override { return Font(); }
    TVexaHTMLOptions* GetOptions() override { return FOptions.get(); }
    vcl::String GetCaption() override { return FCaption; }
    void SetCaption(const vcl::String& Value) override;
    vcl::TPadding* GetPadding() override { return Padding(); }
    vcl::TPoint GetBorderOffset() override { return {0, 0}; }
    void LockUpdate() override { FUpdatingLocked = true; }
    void UnlockUpdate() override { FUpdatingLocked = false; }
    void SetParameter(const vcl::String& Name, const vcl::String& Value) override;

protected:
    // Settings for descendants that publish them.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    vcl::TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(vcl::TBorderStyle Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TVexaBackgroundType BackgroundType() const { return FBackgroundType; }
    void SetBackgroundType(TVexaBackgroundType Value);
    vcl::TColor GradientStartColor() const { return FGradientStartColor; }
    void SetGradientStartColor(vcl::TColor Value);
    vcl::TColor GradientEndColor() const { return FGradientEndColor; }
    void SetGradientEndColor(vcl::TColor Value);
    int GradientSteps() const { return FGradientSteps; }
    void SetGradientSteps(int Value);
    int ScrollStep() const { return FScrollStep; }
    TVexaHTMLStorage* Storage() const { return FLinks->Storage(); }
    void SetStorage(TVexaHTMLStorage* Value);
    int StorageItemIndex() const { return FIndex; }
    void SetStorageItemIndex(int Value);
    int StorageItemNotFoundIndex() const { return FNotFoundIndex; }
    void SetStorageItemNotFoundIndex(int Value) { FNotFoundIndex = Value; }
    bool CheckStorageLinks() const { return FCheckLinks; }
    void SetCheckStorageLinks(bool Value) { FCheckLinks = Value; }
    vcl::TCustomImageList* ImageList() const { return FLinks->ImageList(); }
    void SetImageList(vcl::TCustomImageList* Value);
    TVexaHTMLOptions* Options() const { return FOptions.get(); }
    void SetOptions(TVexaHTMLOptions* Value) { FOptions->Assign(Value); }
    // The cursor asked for; over a link the view shows the hand instead.
    vcl::TCursor Cursor() const { return FCursor; }
    void SetCursor(vcl::TCursor Value);

    const TVexaHTMLLinkClickEvent& OnLinkClick() const { return FOnLinkClick; }
    void SetOnLinkClick(TVexaHTMLLinkClickEvent Value) { FOnLinkClick = std::move(Value); }
    const TVexaHTMLImageNeededEvent& OnGetImage() const { return FOnGetImage; }
    void SetOnGetImage(TVexaHTMLImageNeededEvent Value) { FOnGetImage = std::move(Value); }
    const TVexaHTMLVariableNeededEvent& OnGetVariable() const { return FOnVariableNeeded; }
    void SetOnGetVariable(TVexaHTMLVariableNeededEvent Value) { FOnVariableNeeded = std::move(Value); }
    const TVexaHTMLControlCreatedEvent& OnControlCreated() const { return FOnControlCreated; }
    void SetOnControlCreated(TVexaHTMLControlCreatedEvent Value) { FOnControlCreated = std::move(Value); }
    void SetOnAdjustControlPosition(TVexaHTMLControlPositionNeededEvent Value) {
        FOnAdjustControlPosition = std::move(Value);
    }
    void SetOnControlVisibilityNeeded(TVexaHTMLControlVisibilityNeededEvent Value) {
        FOnControlVisibilityNeeded = std::move(Value);
    }
    // While it is assigned, the render hands every tag to it; otherwise the render reads
    // the tags on its own, which is faster.
    void SetOnTagFound(TVexaHTMLTagFoundEvent Value);
    const TVexaHTMLStorageItemChangedEvent& OnStorageItemChanged() const { return FOnStorageItemChanged; }
    void SetOnStorageItemChanged(TVexaHTMLStorageItemChangedEvent Value) { FOnStorageItemChanged = std::move(Value); }

    // The text shown: the storage item's lines when linked to one, else the caption.
    vcl::String GetDisplayText() const;
    // Link handling with storage switching, then OnLinkClick.
    virtual void TriggerLinkClickEvent(vcl::TObject* Sender, const vcl::String& HRef);
    virtual void PopupLinkMenu(vcl::TPoint Point);

    // Lays the document out again (to the text rectangle's width) and scrolls to the top.
    void PrepareView();
    void UpdateScrollBars();
    // Sends CM_TEXTCHANGED, unless loading.
    void ContentChanged();

    void CreateWnd() override;
    void Loaded() override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    void Paint() override;
    void Dispatch(vcl::TMessage& Message) override;
    void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    vcl::TRect FrameInsets() const override;
    void WMLButtonUp(vcl::TMessage& Message) override;
    void WMContextMenu(vcl::TMessage& Message) override;
    void WMEraseBkgnd(vcl::TMessage& Message) override;
    void WMGetDlgCode(vcl::TMessage& Message) override;
    void WMNCPaint(vcl::TMessage& Message) override;
    void WMNCHitTest(vcl::TMessage& Message) override;
    void WMSize(vcl::TMessage& Message) override;
    void CMTextChanged(vcl::TMessage& Message) override;
    void CMFontChanged(vcl::TMessage& Message) override;
    void CMColorChanged(vcl::TMessage& Message) override;
    void CMEnabledChanged(vcl::TMessage& Message) override;
    void CMMouseEnter(vcl::TMessage& Message) override;
    void CMMouseLeave(vcl::TMessage& Message) override;

private:
    void WMVScroll(vcl::TMessage& Message);
    void WMHScroll(vcl::TMessage& Message);
    void WMMouseWheel(vcl::TMessage& Message) override;
    void CMMouseWheel(vcl::TMessage& Message);
    // The two steps of UpdateScrollBars; each answers whether its bar's visibility changed.
    bool UpdateHorzScrollBar();
    bool UpdateVertScrollBar();
    // The view rectangle (client less padding) and the text rectangle in it.
    void UpdateTextRect();
    void ScrollTo(int Bar, int Value);
    vcl::TPoint LastPosition() const;
    void SendVScroll(vcl::Word Code, int Pos = 0);
    void SendHScroll(vcl::Word Code, int Pos = 0);
    void InvalidateView();
    void RedrawFrame();
    void PaintBackground(vcl::TCanvas* C, const vcl::TRect& R);
    bool LinkAt(vcl::TPoint P, vcl::String& HRef);
    void ApplyCursor(bool OverLink);
    vcl::TColor BackgroundColor() const;
    vcl::TColor TextColor() const;
    bool IsLoading() const;

    std::unique_ptr<vcl::TScrollBar> FHorzScrollBar, FVertScrollBar;
    // The storage, image list and link menu the view refers to.
    std::unique_ptr<TVexaHTMLHostLinks> FLinks;
    vcl::TCursor FCursor = vcl::crDefault;
    TVexaHTMLLinkClickEvent FOnLinkClick;
    TVexaHTMLImageNeededEvent FOnGetImage;
    TVexaHTMLVariableNeededEvent FOnVariableNeeded;
    TVexaHTMLControlCreatedEvent FOnControlCreated;
    TVexaHTMLControlPositionNeededEvent FOnAdjustControlPosition;
    TVexaHTMLControlVisibilityNeededEvent FOnControlVisibilityNeeded;
    TVexaHTMLTagFoundEvent FOnTagFound;
    TVexaHTMLHostTags FTags{[this](vcl::TObject*, vcl::String& Tag, TVexaHTMLItem*& Item, vcl::TStringList*& Params,
                                   bool aClosing, bool aSupported) {
        FOnTagFound(this, Tag, Item, Params, aClosing, aSupported);
    }};
    vcl::TPoint FOffset{0, 0};
    int FIndex = 0;
    int FNotFoundIndex = 0;
    bool FCheckLinks = true;
    TVexaHTMLStorageItemChangedEvent FOnStorageItemChanged;
    bool FWordWrap = false;
    bool FMouseOver = false;
    vcl::TBorderStyle FBorderStyle = vcl::bsSingle;
    std::unique_ptr<TVexaHTMLRender> FRender;
    int FGradientSteps = 16;
    std::unique_ptr<vcl::TBitmap> FTmpBmp;
    vcl::TColor FGradientStartColor = vcl::clWhite;
    vcl::TColor FGradientEndColor = vcl::clSilver;
    bool FTransparent = false;
    TVexaBackgroundType FBackgroundType = bgtColorFill;
    vcl::TRect FTextRect;
    int FScrollStep = 0;
    bool FVScrollVisible = false;
    bool FHScrollVisible = false;
    vcl::String FCaption;
    vcl::TRect FViewRect;
    std::unique_ptr<TVexaHTMLOptions> FOptions;
    bool FUpdatingLocked = false;
    // Set while the scroll bars are brought up to date: the WM_SIZE that a bar
    // appearing or going sends is part of that update.
    bool FUpdatingScrollBars = false;
    TVexaHTMLHostMouse FMouse{this, [this](vcl::TPoint P, vcl::String& HRef) { return LinkAt(P, HRef); }};
};

// A header control that paints its sections itself through the style services, with
// hot tracking of the section under the mouse and a pressed look (never for a press
// that starts on a divider, nor while sections are being dragged into a new order).
class TVexaCustomHeaderControl : public vcl::THeaderControl {
    VCL_CLASS(TVexaCustomHeaderControl, vcl::THeaderControl)

    explicit TVexaCustomHeaderControl(vcl::TComponent* AOwner);

    virtual void DoUpdate() {}
    int GetSectionWidth(int Index) const;
    // A different width is set and reported through OnSectionResize.
    void SetSectionWidth(int Index, int aValue);
    int SectionWidth(int Index) const { return GetSectionWidth(Index); }

    virtual void DrawSectionByIndex(vcl::TCanvas* Canvas, int Index, vcl::TRect& R, bool Pressed, bool Hot);
    virtual void DrawSectionItem(vcl::TCanvas* Canvas, vcl::THeaderSection* Section, vcl::TRect& R,
                                 const vcl::TRect& SectionRect, bool Pressed, bool Hot);
    // The rectangle of the section shown at display position Index.
    vcl::TRect GetSectionRect(int Index);
    void WndProc(vcl::TMessage& Message) override;

protected:
    void UpdateActiveSection(int X, int Y, bool Repaint);
    // The text rectangle of a section: 2 pixels in from its sides, 1 pixel up.
    static vcl::TRect SectionTextRect(const vcl::TRect& SectionRect);
    vcl::TThemedElementDetails SectionDetails(bool Pressed, bool Hot) const;
    void PaintWindow(vcl::HDC DC) override;
    void DrawSection(vcl::THeaderSection* Section, const vcl::TRect& Rect, bool Pressed) override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void CMMouseEnter(vcl::TMessage& Message) override;
    void CMMouseLeave(vcl::TMessage& Message) override;

    bool FMouseDown = false;
    bool FMouseDownOnDivider = false;
    bool FMouseOnDivider = false;
    bool FDragging = false;
    int FActiveSection = -1;
    int FOldActiveSection = -1;

    // The section shown at a display position.
    int ItemAt(int Position);

private:
    void InvalidateSection(int Index);
    std::vector<int> OrderArray();
};

// A header whose section captions are markup with links: the hand cursor over a link,
// OnLinkClick on a left press there, LinkPopupMenu on a right press.
class TVexaHTMLHeaderControl : public TVexaCustomHeaderControl, public IVexaHTMLControl {
    VCL_CLASS(TVexaHTMLHeaderControl, TVexaCustomHeaderControl)

    explicit TVexaHTMLHeaderControl(vcl::TComponent* AOwner);
    ~TVexaHTMLHeaderControl() override;

    int ActiveSection() const { return FActiveSection; }
    TVexaHTMLRender* Render() const { return FRender.get(); }
    void DoUpdate() override {}

    vcl::TCustomImageList* Imagelist() const { return Images(); }
    void SetImagelist(vcl::TCustomImageList* Value);
    bool IsHTML() const { return FIsHTML; }
    void SetIsHTML(bool Value) { FIsHTML = Value; }
    TVexaHTMLOptions* Options() const { return FOptions.get(); }
    void SetOptions(TVexaHTMLOptions* Value) { FOptions->Assign(Value); }
    vcl::TPopupMenu* LinkPopupMenu() const { return FLinkPopupMenu; }
    void SetLinkPopupMenu(vcl::TPopupMenu* Value);
    const TVexaHTMLLinkClickEvent& OnLinkClick() const { return FOnLinkClick; }
    void SetOnLinkClick(TVexaHTMLLinkClickEvent Value) { FOnLinkClick = std::move(Value); }
    void SetOnGetImage(TVexaHTMLImageNeededEvent Value) { FOnGetImage = std::move(Value); }
    void SetOnGetVariable(TVexaHTMLVariableNeededEvent Value) { FOnVariableNeeded = std::move(Value); }
    // While it is assigned, the render hands every tag to it; otherwise the render reads
    // the tags on its own, which is faster.
    void SetOnTagFound(TVexaHTMLTagFoundEvent Value);

    void DrawSectionItem(vcl::TCanvas* Canvas, vcl::THeaderSection* Section, vcl::TRect& R,
                         const vcl::TRect& SectionRect, bool Pressed, bool Hot) override;

    // IVexaHTMLControl: the caption is the sections' texts, one line each.
    vcl::TFont* GetFont() override { return Font(); }
    TVexaHTMLOptions* GetOptions() override { return FOptions.get(); }
    vcl::String GetCaption() override;
    void SetCaption(const vcl::String& Value) override;
    vcl::TPadding* GetPadding() override { return Padding(); }
    vcl::TPoint GetBorderOffset() override { return {0, 0}; }
    void LockUpdate() override { FUpdatingLocked = true; }
    void UnlockUpdate() override { FUpdatingLocked = false; }
    void SetParameter(const vcl::String& Name, const vcl::String& Value) override;

protected:
    void Loaded() override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;

private:
    void SettingsChanged();
    // Where a section's markup is drawn: the text rectangle, right of its image.
    vcl::TRect MarkupTextRect(vcl::THeaderSection* Section, const vcl::TRect& SectionRect);
    // The link under a client point of the active section, if any.
    bool LinkAt(int X, int Y, vcl::String& HRef);

    vcl::TCursor FCursor = vcl::crDefault;
    bool FIsHTML = true;
    TVexaHTMLLinkClickEvent FOnLinkClick;
    TVexaHTMLImageNeededEvent FOnGetImage;
    TVexaHTMLVariableNeededEvent FOnVariableNeeded;
    TVexaHTMLTagFoundEvent FOnTagFound;
    TVexaHTMLHostTags FTags{[this](vcl::TObject*, vcl::String& Tag, TVexaHTMLItem*& Item, vcl::TStringList*& Params,
                                   bool aClosing, bool aSupported) {
        FOnTagFound(this, Tag, Item, Params, aClosing, aSupported);
    }};
    std::unique_ptr<TVexaHTMLRender> FRender;
    vcl::TPopupMenu* FLinkPopupMenu = nullptr;
    std::unique_ptr<TVexaHTMLOptions> FOptions;
    bool FUpdatingLocked = false;
};

// Gives a markup view the active custom style's edit colours, frame and background.
class TVexaHTMLViewStyleHook : public vcl::TScrollingStyleHook {
    VCL_CLASS(TVexaHTMLViewStyleHook, vcl::TScrollingStyleHook)

    explicit TVexaHTMLViewStyleHook(vcl::TWinControl* AControl);
    void PaintNC(vcl::TCanvas* Canvas) override;

protected:
    void WndProc(vcl::TMessage& Message) override;

private:
    void UpdateColors();
};

// Lets the markup header draw its own sections while a custom style is active.
class TVexaHTMLHeaderControlStyleHook : public vcl::THeaderStyleHook {
    VCL_CLASS(TVexaHTMLHeaderControlStyleHook, vcl::THeaderStyleHook)

    using vcl::THeaderStyleHook::THeaderStyleHook;

protected:
    void DrawHeaderSection(vcl::TCanvas* Canvas, const vcl::TRect& R, int Index, const vcl::String& Text,
                           bool IsPressed, bool IsBackground) override;
};

// Registers the unit's style hooks with the style engine (the unit's initialization
// does it; calling it again does nothing).
void RegisterHTMLCtrlsStyleHooks();

} // namespace vexa
