// The platform's Vcl.ComCtrls unit: progress bars, date pickers, page controls and
// header controls.
#pragma once

#include <memory>
#include <vector>

#include "System.Classes.h"
#include "System.SysUtils.h"
#include "Vcl.Controls.h"
#include "Vcl.Graphics.h"
#include "Vcl.ImgList.h"

namespace vcl {

// ---- TProgressBar ---------------------------------------------------------------------

VCL_ENUM(TProgressBarOrientation, pbHorizontal, pbVertical);
VCL_ENUM(TProgressBarStyle, pbstNormal, pbstMarquee);
VCL_ENUM(TProgressBarState, pbsNormal, pbsError, pbsPaused);

// A progress bar painted by us in the style's colours: green (the accent) while
// normal, red on error, yellow when paused; in marquee style a block runs along it.
// It answers the platform's PBM_* messages, so code that sends them works too.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    ~TProgressBar() override;
    VCL_CLASS(TProgressBar, TWinControl)

    int Min() const { return FMin; }
    void SetMin(int Value) { SetRange(Value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int Value) { SetRange(FMin, Value); }
    int Position() const { return FPosition; }
    void SetPosition(int Value);     // kept within Min .. Max
    int Step() const { return FStep; }
    void SetStep(int Value) { FStep = Value; }
    void StepIt();                   // advances by Step, wrapping to Min past Max
    void StepBy(int Delta);
    TProgressBarState State() const { return FState; }
    void SetState(TProgressBarState Value);
    TProgressBarStyle Style() const { return FStyle; }
    void SetStyle(TProgressBarStyle Value);
    int MarqueeInterval() const { return FMarqueeInterval; }
    void SetMarqueeInterval(int Value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);
    bool SmoothReverse() const { return FSmoothReverse; }
    void SetSmoothReverse(bool Value) { FSmoothReverse = Value; }
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation Value);
    TColor BarColor() const { return FBarColor; }
    void SetBarColor(TColor Value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);

    // The colour of the filled part in the current state.
    TColor FillColor() const;
    // The rectangle the filled part (or the marquee block) covers now.
    TRect FillRect() const;
    // Offset of the marquee block, in pixels from the start; advances on each tick.
    int MarqueeOffset() const { return FMarqueeOffset; }

protected:
    void SetRange(int AMin, int AMax);
    void Dispatch(TMessage& Message) override;
    void PaintWindow(HDC DC) override;
    void WMTimer(TMessage& Message);
    void UpdateMarqueeTimer();
    void InitializePeer() override;
    void DestroyWnd() override;

private:
    int FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
    TProgressBarState FState = pbsNormal;
    TProgressBarStyle FStyle = pbstNormal;
    int FMarqueeInterval = 10;
    bool FSmooth = false;
    bool FSmoothReverse = false;
    TProgressBarOrientation FOrientation = pbHorizontal;
    TColor FBarColor = clDefault;
    TColor FBackgroundColor = clDefault;
    int FMarqueeOffset = 0;
    bool FTimerRunning = false;
};

// ---- TDateTimePicker ----------------------------------------------------------------------

VCL_ENUM(TDateTimeKind, dtkDate, dtkTime);
VCL_ENUM(TDTDateFormat, dfShort, dfLong);
VCL_ENUM(TDTDateMode, dmComboBox, dmUpDown);

// A date or time field with a calendar drop-down. It starts at the moment it is made
// (today's date, the current time).
class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* AOwner);
    VCL_CLASS(TDateTimePicker, TWinControl)

    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime Value);
    TDateTime Date() const;            // the date part
    void SetDate(TDateTime Value);     // keeps the time of day
    TDateTime Time() const;            // the time part
    void SetTime(TDateTime Value);     // keeps the date
    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind Value);
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat Value);
    TDTDateMode DateMode() const { return FDateMode; }
    void SetDateMode(TDTDateMode Value);
    // A display format in the platform's picture letters ("dd/MM/yyyy", "HH:mm");
    // empty: the short or long date format, or the time format, of FormatSettings.
    String Format() const { return FFormat; }
    void SetFormat(const String& Value);
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value);
    // The display format the field uses now.
    String EffectiveFormat() const;

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    virtual void Change();
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    void Dispatch(TMessage& Message) override;
    void PushPicker();

private:
    TDateTime Clamp(TDateTime Value) const;
    TDateTime FDateTime;
    TDateTimeKind FKind = dtkDate;
    TDTDateFormat FDateFormat = dfShort;
    TDTDateMode FDateMode = dmComboBox;
    String FFormat;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    TNotifyEvent FOnChange;
};

// ---- TPageControl / TTabSheet --------------------------------------------------------------

class TPageControl;

class TTabSheet : public TCustomControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    VCL_CLASS(TTabSheet, TCustomControl)

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* Value);
    int PageIndex() const;
    void SetPageIndex(int Value);
    // Index among the visible tabs, -1 when the tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }
    void SetParent(TWinControl* AParent) override;

protected:
    void Paint() override;
    void CMTextChanged(TMessage& Message) override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    int FImageIndex = -1;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TCustomControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    VCL_CLASS(TPageControl, TCustomControl)

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int Index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* Page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int Value);
    // The next visible page after (or before) CurrentPage, wrapping around.
    TTabSheet* FindNextPage(TTabSheet* CurrentPage, bool GoForward, bool CheckTabVisible) const;
    void SelectNextPage(bool GoForward, bool CheckTabVisible = true);
    // The tab strip: each visible page's tab rectangle, and the page under a point.
    TRect TabRect(int PageIndex) const;
    int IndexOfTabAt(int X, int Y) const;
    int TabHeight() const;
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    void AdjustClientRect(TRect& Rect) const override;

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    TTabChangingEvent OnChanging() const { return FOnChanging; }
    void SetOnChanging(TTabChangingEvent Value) { FOnChanging = std::move(Value); }

protected:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void PageTabChanged();
    virtual bool CanChange();
    virtual void Change();
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ShowOnly(TTabSheet* Page);

private:
    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    TCustomImageList* FImages = nullptr;
    TNotifyEvent FOnChange;
    TTabChangingEvent FOnChanging;
};

// ---- THeaderControl ---------------------------------------------------------------------------

enum THeaderSectionStyle { hsText, hsOwnerDraw };
VCL_ENUM(THeaderStyle, hsButtons, hsFlat);
enum TSectionTrackState { tsTrackBegin, tsTrackMove, tsTrackEnd };

class THeaderControl;

class THeaderSection : public TCollectionItem {
public:
    explicit THeaderSection(TCollection* ACollection);
    VCL_CLASS(THeaderSection, TCollectionItem)
    void Assign(TPersistent* Source) override;
    String GetDisplayName() const override;

    String Text() const { return FText; }
    void SetText(const String& Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);        // kept within MinWidth .. MaxWidth
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    THeaderSectionStyle Style() const { return FStyle; }
    void SetStyle(THeaderSectionStyle Value);
    bool AllowClick() const { return FAllowClick; }
    void SetAllowClick(bool Value) { FAllowClick = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // The section's left and right edges in the header.
    int Left() const;
    int Right() const { return Left() + FWidth; }
    THeaderControl* HeaderControl() const;

private:
    String FText;
    int FWidth = 50;
    int FMinWidth = 0;
    int FMaxWidth = 10000;
    TAlignment FAlignment = taLeftJustify;
    int FImageIndex = -1;
    THeaderSectionStyle FStyle = hsText;
    bool FAllowClick = true;
    bool FAutoSize = false;
};

class THeaderSections : public TOwnedCollection {
public:
    explicit THeaderSections(THeaderControl* AHeaderControl);
    VCL_CLASS(THeaderSections, TOwnedCollection)
    THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }
    THeaderSection* Items(int Index) const { return static_cast<THeaderSection*>(TCollection::Items(Index)); }

protected:
    void Update(TCollectionItem* Item) override;

private:
    THeaderControl* FHeaderControl;
};

using TSectionNotifyEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section)>;
using TDrawSectionEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section,
                                             const TRect& Rect, bool Pressed)>;
using TSectionTrackEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section,
                                              int Width, TSectionTrackState State)>;

// A row of resizable, clickable sections, painted by us. It answers the platform's
// HDM_* messages (item count, item rectangle, order array, hit test) and runs its own
// hit tests through them, so descendants that watch those messages see every one.
class THeaderControl : public TCustomControl {
public:
    explicit THeaderControl(TComponent* AOwner);
    ~THeaderControl() override;
    VCL_CLASS(THeaderControl, TCustomControl)

    THeaderSections* Sections() const { return FSections.get(); }
    void SetSections(THeaderSections* Value) { FSections->Assign(Value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    THeaderStyle Style() const { return FStyle; }
    void SetStyle(THeaderStyle Value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { FHotTrack = Value; }
    bool DragReorder() const { return FDragReorder; }
    void SetDragReorder(bool Value) { FDragReorder = Value; }
    bool FullDrag() const { return FFullDrag; }
    void SetFullDrag(bool Value) { FFullDrag = Value; }
    // The section shown at display position Index (the order array with DragReorder).
    TRect SectionRect(int Index) const;
    // The section under a point and whether the point is on a divider (HDM_HITTEST).
    int HitTest(TPoint P, UINT& Flags) const;
    int HotSection() const { return FHotSection; }
    int PressedSection() const { return FPressedSection; }

    TSectionNotifyEvent OnSectionClick() const { return FOnSectionClick; }
    void SetOnSectionClick(TSectionNotifyEvent Value) { FOnSectionClick = std::move(Value); }
    TSectionNotifyEvent OnSectionResize() const { return FOnSectionResize; }
    void SetOnSectionResize(TSectionNotifyEvent Value) { FOnSectionResize = std::move(Value); }
    TDrawSectionEvent OnDrawSection() const { return FOnDrawSection; }
    void SetOnDrawSection(TDrawSectionEvent Value) { FOnDrawSection = std::move(Value); }
    TSectionTrackEvent OnSectionTrack() const { return FOnSectionTrack; }
    void SetOnSectionTrack(TSectionTrackEvent Value) { FOnSectionTrack = std::move(Value); }

protected:
    friend class THeaderSections;
    // Draws one section (its owner-draw hook fires OnDrawSection).
    virtual void DrawSection(THeaderSection* Section, const TRect& Rect, bool Pressed);
    // The built-in look of a section through the style services.
    void DrawSectionDefault(TCanvas* ACanvas, THeaderSection* Section, const TRect& Rect, bool Pressed, bool Hot);
    virtual void SectionClick(THeaderSection* Section);
    virtual void SectionResize(THeaderSection* Section);
    virtual void SectionTrack(THeaderSection* Section, int Width, TSectionTrackState State);
    void Paint() override;
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseLeave(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Resize() override;
    void UpdateAutoSizeSections();

private:
    void HDMessage(TMessage& Message);
    std::unique_ptr<THeaderSections> FSections;
    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TChangeLink> FImageChangeLink;
    THeaderStyle FStyle = hsButtons;
    bool FHotTrack = false;
    bool FDragReorder = false;
    bool FFullDrag = true;
    int FHotSection = -1;
    int FPressedSection = -1;
    int FTrackSection = -1;   // the section whose right divider is being dragged
    int FTrackStartX = 0;
    int FTrackStartWidth = 0;
    std::vector<int> FOrder;  // display position -> section index
    TSectionNotifyEvent FOnSectionClick, FOnSectionResize;
    TDrawSectionEvent FOnDrawSection;
    TSectionTrackEvent FOnSectionTrack;
};

// Registers the unit's published classes with the class registry (the platform's
// start, RegisterPlatformClasses, calls it).
void RegisterComControls();

} // namespace vcl
