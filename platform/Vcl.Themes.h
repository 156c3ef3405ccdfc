// The platform's Vcl.Themes unit: visual styles. The style manager knows the system
// style "Windows" (the classic light look, not a custom style) and our own custom
// styles; the active style's services answer colours, element details and element
// drawing, and switching the style repaints the whole application.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "System.h"
#include "System.SysUtils.h"
#include "System.Types.h"
#include "System.UITypes.h"
#include "Vcl.Graphics.h"

namespace vcl {

class TControl;
class TWinControl;

VCL_DECLARE_EXCEPTION(EStyleEngineException, Exception)

// ---------------------------------------------------------------------------
// Style colours
// ---------------------------------------------------------------------------

enum TStyleColor : uint8_t {
    scBorder, scButtonDisabled, scButtonFocused, scButtonHot, scButtonNormal, scButtonPressed,
    scCategoryButtons, scCategoryButtonsGradientBase, scCategoryButtonsGradientEnd,
    scCategoryPanelGroup, scComboBox, scComboBoxDisabled, scEdit, scEditDisabled, scGrid,
    scGenericBackground, scGenericGradientBase, scGenericGradientEnd, scHintGradientBase,
    scHintGradientEnd, scListBox, scListBoxDisabled, scListView, scPanel, scPanelDisabled,
    scSplitter, scToolBarGradientBase, scToolBarGradientEnd, scTreeView, scWindow
};
constexpr int StyleColorCount = scWindow + 1;

// The platform spells the category-button fonts "Catgeory"; code written against it
// uses that spelling.
enum TStyleFont : uint8_t {
    sfButtonTextDisabled, sfButtonTextFocused, sfButtonTextHot, sfButtonTextNormal,
    sfButtonTextPressed, sfCaptionTextInactive, sfCaptionTextNormal,
    sfCategoryPanelGroupHeaderHot, sfCategoryPanelGroupHeaderNormal,
    sfCatgeoryButtonsCategoryNormal, sfCatgeoryButtonsCategorySelected, sfCatgeoryButtonsHot,
    sfCatgeoryButtonsNormal, sfCatgeoryButtonsSelected, sfCheckBoxTextDisabled,
    sfCheckBoxTextFocused, sfCheckBoxTextHot, sfCheckBoxTextNormal, sfCheckBoxTextPressed,
    sfComboBoxItemDisabled, sfComboBoxItemFocused, sfComboBoxItemHot, sfComboBoxItemNormal,
    sfComboBoxItemSelected, sfEditBoxTextDisabled, sfEditBoxTextFocused, sfEditBoxTextHot,
    sfEditBoxTextNormal, sfEditBoxTextSelected, sfGridItemFixedHot, sfGridItemFixedNormal,
    sfGridItemFixedPressed, sfGridItemNormal, sfGridItemSelected, sfGroupBoxTextDisabled,
    sfGroupBoxTextNormal, sfHeaderSectionTextDisabled, sfHeaderSectionTextHot,
    sfHeaderSectionTextNormal, sfHeaderSectionTextPressed, sfListItemTextDisabled,
    sfListItemTextFocused, sfListItemTextHot, sfListItemTextNormal, sfListItemTextSelected,
    sfMenuItemTextDisabled, sfMenuItemTextHot, sfMenuItemTextNormal, sfMenuItemTextSelected,
    sfPanelTextDisabled, sfPanelTextNormal, sfPopupMenuItemTextDisabled,
    sfPopupMenuItemTextHot, sfPopupMenuItemTextNormal, sfPopupMenuItemTextSelected,
    sfRadioButtonTextDisabled, sfRadioButtonTextFocused, sfRadioButtonTextHot,
    sfRadioButtonTextNormal, sfRadioButtonTextPressed, sfSmCaptionTextInactive,
    sfSmCaptionTextNormal, sfStatusPanelTextDisabled, sfStatusPanelTextNormal,
    sfTabTextActiveDisabled, sfTabTextActiveHot, sfTabTextActiveNormal,
    sfTabTextInactiveDisabled, sfTabTextInactiveHot, sfTabTextInactiveNormal,
    sfTextLabelDisabled, sfTextLabelFocused, sfTextLabelHot, sfTextLabelNormal,
    sfToolItemTextDisabled, sfToolItemTextHot, sfToolItemTextNormal, sfToolItemTextSelected,
    sfTreeItemTextDisabled, sfTreeItemTextFocused, sfTreeItemTextHot, sfTreeItemTextNormal,
    sfTreeItemTextSelected, sfWindowTextDisabled, sfWindowTextNormal
};
constexpr int StyleFontCount = sfWindowTextNormal + 1;

enum TElementColor : uint8_t {
    ecBorderColor, ecFillColor, ecTextColor, ecEdgeLightColor, ecEdgeShadowColor,
    ecEdgeFillColor, ecTransparentColor, ecGradientColor1, ecGradientColor2,
    ecGradientColor3, ecGradientColor4, ecGradientColor5, ecShadowColor, ecGlowColor,
    ecTextBorderColor, ecTextShadowColor, ecGlyphTextColor, ecGlyphTransparentColor
};

enum TElementSize : uint8_t { esMinimum, esActual, esStretch };

// ---------------------------------------------------------------------------
// Elements
// ---------------------------------------------------------------------------

enum TThemedElement : uint8_t {
    teButton, teCategoryButtons, teComboBox, teEdit, teHeader, teProgress, teScrollBar,
    teTab, teTextLabel, tePanel, teWindow, teToolTip
};

enum TThemedButton : uint8_t {
    tbButtonDontCare, tbButtonRoot,
    tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled,
    tbPushButtonDefaulted, tbPushButtonDefaultedAnimating,
    tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot, tbRadioButtonUncheckedPressed,
    tbRadioButtonUncheckedDisabled, tbRadioButtonCheckedNormal, tbRadioButtonCheckedHot,
    tbRadioButtonCheckedPressed, tbRadioButtonCheckedDisabled,
    tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot, tbCheckBoxUncheckedPressed,
    tbCheckBoxUncheckedDisabled, tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot,
    tbCheckBoxCheckedPressed, tbCheckBoxCheckedDisabled, tbCheckBoxMixedNormal,
    tbCheckBoxMixedHot, tbCheckBoxMixedPressed, tbCheckBoxMixedDisabled,
    tbGroupBoxNormal, tbGroupBoxDisabled, tbUserButton,
    tbCommandLinkNormal, tbCommandLinkHot, tbCommandLinkPressed, tbCommandLinkDisabled,
    tbCommandLinkDefaulted, tbCommandLinkDefaultedAnimating,
    tbCommandLinkGlyphNormal, tbCommandLinkGlyphHot, tbCommandLinkGlyphPressed,
    tbCommandLinkGlyphDisabled, tbCommandLinkGlyphDefaulted
};

enum TThemedCategoryButtons : uint8_t {
    tcbCategoryButtonsDontCare, tcbCategoryButtonsRoot, tcbBackground, tcbCategoryNormal,
    tcbCategorySelected, tcbButtonNormal, tcbButtonHot, tcbButtonSelected,
    tcbCategoryGlyphOpened, tcbCategoryGlyphClosed, tcbCategoryChevronOpened,
    tcbCategoryChevronClosed
};

enum TThemedComboBox : uint8_t {
    tcComboBoxDontCare, tcComboBoxRoot, tcDropDownButtonNormal, tcDropDownButtonHot,
    tcDropDownButtonPressed, tcDropDownButtonDisabled, tcBorderNormal, tcBorderHot,
    tcBorderFocused, tcBorderDisabled
};

enum TThemedEdit : uint8_t {
    teEditDontCare, teEditRoot, teEditTextNormal, teEditTextHot, teEditTextSelected,
    teEditTextDisabled, teEditTextFocused, teEditTextReadOnly, teEditBorderNoScrollNormal,
    teEditBorderNoScrollHot, teEditBorderNoScrollFocused, teEditBorderNoScrollDisabled
};

enum TThemedHeader : uint8_t {
    thHeaderDontCare, thHeaderRoot, thHeaderItemNormal, thHeaderItemHot, thHeaderItemPressed,
    thHeaderItemLeftNormal, thHeaderItemLeftHot, thHeaderItemLeftPressed,
    thHeaderItemRightNormal, thHeaderItemRightHot, thHeaderItemRightPressed,
    thHeaderSortArrowSortedUp, thHeaderSortArrowSortedDown
};

enum TThemedProgress : uint8_t {
    tpProgressDontCare, tpProgressRoot, tpBar, tpBarVert, tpChunk, tpChunkVert,
    tpFillNormal, tpFillError, tpFillPaused, tpFillPartial, tpFillVertNormal,
    tpFillVertError, tpFillVertPaused, tpFillVertPartial
};

enum TThemedScrollBar : uint8_t {
    tsScrollBarDontCare, tsScrollBarRoot,
    tsArrowBtnUpNormal, tsArrowBtnUpHot, tsArrowBtnUpPressed, tsArrowBtnUpDisabled,
    tsArrowBtnDownNormal, tsArrowBtnDownHot, tsArrowBtnDownPressed, tsArrowBtnDownDisabled,
    tsArrowBtnLeftNormal, tsArrowBtnLeftHot, tsArrowBtnLeftPressed, tsArrowBtnLeftDisabled,
    tsArrowBtnRightNormal, tsArrowBtnRightHot, tsArrowBtnRightPressed, tsArrowBtnRightDisabled,
    tsThumbBtnHorzNormal, tsThumbBtnHorzHot, tsThumbBtnHorzPressed, tsThumbBtnHorzDisabled,
    tsThumbBtnVertNormal, tsThumbBtnVertHot, tsThumbBtnVertPressed, tsThumbBtnVertDisabled,
    tsUpperTrackHorzNormal, tsUpperTrackHorzDisabled, tsUpperTrackVertNormal,
    tsUpperTrackVertDisabled, tsSizeBoxRightAlign
};

enum TThemedTab : uint8_t {
    ttTabDontCare, ttTabRoot, ttTabItemNormal, ttTabItemHot, ttTabItemSelected,
    ttTabItemDisabled, ttTabItemFocused, ttPane, ttBody
};

enum TThemedTextLabel : uint8_t {
    ttlTextLabelDontCare, ttlTextLabelRoot, ttlTextLabelNormal, ttlTextLabelDisabled
};

enum TThemedPanel : uint8_t { tpPanelDontCare, tpPanelRoot, tpPanelBackground, tpPanelBevel };

enum TThemedWindow : uint8_t {
    twWindowDontCare, twWindowRoot, twCaptionActive, twCaptionInactive, twCaptionDisabled,
    twFrameLeftActive, twFrameLeftInactive, twFrameRightActive, twFrameRightInactive,
    twFrameBottomActive, twFrameBottomInactive, twDialog
};

enum TThemedToolTip : uint8_t { tttToolTipDontCare, tttToolTipRoot, tttStandardNormal };

// One element of a style in one state. Part and State number the element's part and
// state from 1 (0 is "any"); Value is the element enumeration's ordinal.
struct TThemedElementDetails {
    TThemedElement Element = teButton;
    int Part = 0;
    int State = 0;
    int Value = 0;
    constexpr bool operator==(const TThemedElementDetails&) const = default;
};

// ---------------------------------------------------------------------------
// Style services
// ---------------------------------------------------------------------------

// The colours a style is made of; every style colour, font colour, element colour
// and system colour of the style derives from these. The system style's entries may
// be system colours (resolved by the platform's palette); custom styles hold RGB.
struct TStylePalette {
    const char* Name;
    bool Custom;
    bool Dark;
    TColor Window, WindowText;                            // form background and text
    TColor Face, FaceHot, FacePressed, FaceDisabled;      // push buttons, header items
    TColor Text, TextHot, TextPressed, TextDisabled;      // button texts
    TColor Edit, EditDisabled, EditText;                  // edit, list and combo fields
    TColor Highlight, HighlightText;                      // selection
    TColor Border, BorderHot;                             // frames; focused/hot frames
    TColor Link;
    TColor Panel;
    TColor Category, CategoryText, CategoryGradientEnd;   // category headers
    TColor Caption, CaptionText, CaptionInactive;         // title bars
    TColor Hint, HintText;
    TColor Accent;                                        // progress, check marks, focus
};

// The styles we ship: the system style first, then the custom ones by name.
const std::vector<TStylePalette>& StockStylePalettes();
// What a palette answers, before system colours are resolved.
TColor PaletteStyleColor(const TStylePalette& Palette, TStyleColor Color);
TColor PaletteFontColor(const TStylePalette& Palette, TStyleFont Font);
TColor PaletteSystemColor(const TStylePalette& Palette, int Index);

// The services of one style: its colours, its elements and how they are drawn.
class TCustomStyleServices : public TObject {
public:
    explicit TCustomStyleServices(const TStylePalette& APalette);
    VCL_CLASS(TCustomStyleServices, TObject)

    String Name() const;
    // Styles are always available here (the platform turns them off only on systems
    // without visual themes).
    bool Enabled() const { return true; }
    bool Available() const { return true; }
    bool IsSystemStyle() const;
    bool IsDark() const;

    // A system colour as this style shows it (RGB); the system style leaves system
    // colours to the platform's palette and answers them unchanged.
    TColor GetSystemColor(TColor Color) const;
    TColor GetStyleColor(TStyleColor Color) const;
    TColor GetStyleFontColor(TStyleFont Font) const;

    TThemedElementDetails GetElementDetails(TThemedButton Detail) const;
    TThemedElementDetails GetElementDetails(TThemedCategoryButtons Detail) const;
    TThemedElementDetails GetElementDetails(TThemedComboBox Detail) const;
    TThemedElementDetails GetElementDetails(TThemedEdit Detail) const;
    TThemedElementDetails GetElementDetails(TThemedHeader Detail) const;
    TThemedElementDetails GetElementDetails(TThemedProgress Detail) const;
    TThemedElementDetails GetElementDetails(TThemedScrollBar Detail) const;
    TThemedElementDetails GetElementDetails(TThemedTab Detail) const;
    TThemedElementDetails GetElementDetails(TThemedTextLabel Detail) const;
    TThemedElementDetails GetElementDetails(TThemedPanel Detail) const;
    TThemedElementDetails GetElementDetails(TThemedWindow Detail) const;
    TThemedElementDetails GetElementDetails(TThemedToolTip Detail) const;

    // False when the element has no colour of that kind (Color is left alone).
    bool GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor,
                         TColor& Color) const;
    bool GetElementSize(HDC DC, const TThemedElementDetails& Details, TElementSize ElementSize,
                        TSize& Size) const;
    bool GetElementSize(HDC DC, const TThemedElementDetails& Details, const TRect& Rect,
                        TElementSize ElementSize, TSize& Size) const;
    // Element backgrounds with rounded corners or see-through parts.
    bool HasTransparentParts(const TThemedElementDetails& Details) const;

    bool DrawElement(TCanvas* Canvas, const TThemedElementDetails& Details, const TRect& R,
                     const TRect* ClipRect = nullptr) const;
    bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                     const TRect* ClipRect = nullptr) const;
    // Draws S in the element's text colour (Color, when not clNone, wins) with the
    // canvas font. tfCalcRect measures into R without drawing.
    bool DrawText(TCanvas* Canvas, const TThemedElementDetails& Details, const String& S,
                  TRect& R, TTextFormat Flags, TColor Color = clNone) const;
    bool DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                  TTextFormat Flags, TColor Color = clNone) const;
    // The same with the platform's DT_* flags.
    bool DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                  UINT Flags, UINT Flags2 = 0) const;
    // Fills R with the colour the control's parent shows behind it.
    void DrawParentBackground(TControl* Control, TCanvas* Canvas,
                              const TThemedElementDetails* Details, bool OnlyIfTransparent,
                              const TRect* Bounds = nullptr) const;

    const TStylePalette& Palette() const { return *FPalette; }

private:
    const TStylePalette* FPalette;
};

// The text flags of the platform's DT_* value.
TTextFormat TextFormatFromFlags(UINT Flags);

// ---------------------------------------------------------------------------
// Style hooks
// ---------------------------------------------------------------------------

// A style hook takes over parts of a control's look while a custom style is active:
// the style engine offers it the control's messages first.
class TStyleHook : public TObject {
public:
    explicit TStyleHook(TWinControl* AControl);
    ~TStyleHook() override;
    VCL_CLASS(TStyleHook, TObject)

    TWinControl* Control() const { return FControl; }
    // True when the hook handled the message and the control must not see it.
    bool HandleMessage(TMessage& Message);
    bool Handled() const { return FHandled; }
    void SetHandled(bool Value) { FHandled = Value; }

    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor Value) { FBrushColor = Value; }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value) { FFontColor = Value; }
    bool OverridePaint() const { return FOverridePaint; }
    bool OverridePaintNC() const { return FOverridePaintNC; }
    bool OverrideEraseBkgnd() const { return FOverrideEraseBkgnd; }

    virtual void Paint(TCanvas* Canvas);
    virtual void PaintBackground(TCanvas* Canvas);
    virtual void PaintNC(TCanvas* Canvas);
    void Invalidate();

protected:
    virtual void WndProc(TMessage& Message);
    // The control's own handling of Message; the hook does not see it again.
    void CallDefaultProc(TMessage& Message);
    void SetOverridePaint(bool Value) { FOverridePaint = Value; }
    void SetOverridePaintNC(bool Value) { FOverridePaintNC = Value; }
    void SetOverrideEraseBkgnd(bool Value) { FOverrideEraseBkgnd = Value; }

private:
    TWinControl* FControl;
    bool FHandled = false;
    bool FOverridePaint = false;
    bool FOverridePaintNC = false;
    bool FOverrideEraseBkgnd = false;
    bool FCallingDefault = false;   // the control's own handling runs (CallDefaultProc)
    TColor FBrushColor = clBtnFace;
    TColor FFontColor = clWindowText;
};

class TMouseTrackControlStyleHook : public TStyleHook {
public:
    using TStyleHook::TStyleHook;
    VCL_CLASS(TMouseTrackControlStyleHook, TStyleHook)
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void WndProc(TMessage& Message) override;
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

private:
    bool FMouseInControl = false;
};

// Scrolling controls (views, memos): the style paints their frame and background.
class TScrollingStyleHook : public TMouseTrackControlStyleHook {
public:
    explicit TScrollingStyleHook(TWinControl* AControl);
    VCL_CLASS(TScrollingStyleHook, TMouseTrackControlStyleHook)
    void PaintBackground(TCanvas* Canvas) override;
    void PaintNC(TCanvas* Canvas) override;
};

// Header controls: the style paints the sections; DrawHeaderSection draws one section
// (Index -1 with IsBackground: the empty area right of the last section).
class THeaderStyleHook : public TMouseTrackControlStyleHook {
public:
    explicit THeaderStyleHook(TWinControl* AControl);
    VCL_CLASS(THeaderStyleHook, TMouseTrackControlStyleHook)
    void Paint(TCanvas* Canvas) override;
    int PressedSection() const { return FPressedSection; }
    void SetPressedSection(int Value) { FPressedSection = Value; }

protected:
    virtual void DrawHeaderSection(TCanvas* Canvas, const TRect& R, int Index, const String& Text,
                                   bool IsPressed, bool IsBackground);
    void WndProc(TMessage& Message) override;

private:
    int FPressedSection = -1;
};

// A style-hook class: its name and how to make one for a control.
struct TStyleHookClass {
    String Name;
    std::function<std::unique_ptr<TStyleHook>(TWinControl*)> Create;
};

// The one TStyleHookClass of a hook type, so that registration and unregistration
// name the same class.
template <typename THook>
const TStyleHookClass* StyleHookClassOf(const char* Name) {
    static const TStyleHookClass Class{Name, [](TWinControl* C) -> std::unique_ptr<TStyleHook> {
                                           return std::make_unique<THook>(C);
                                       }};
    return &Class;
}

// The engine that keeps the hooks: which classes are hooked, and the live hook of
// each control while a custom style is active.
class TCustomStyleEngine : public TObject {
public:
    TCustomStyleEngine();
    ~TCustomStyleEngine() override;
    VCL_CLASS(TCustomStyleEngine, TObject)
    void RegisterStyleHook(const String& ControlClass, const TStyleHookClass* HookClass);
    void UnRegisterStyleHook(const String& ControlClass, const TStyleHookClass* HookClass);
    // The hook class registered for the control's class or its nearest ancestor.
    const TStyleHookClass* FindStyleHookClass(const String& ControlClass) const;
    // The control's hook (made on first use) while a custom style is active, else nullptr.
    TStyleHook* HookOf(TWinControl* Control);
    // Offers a message to the control's hook; true when the hook handled it.
    bool HandleMessage(TWinControl* Control, TMessage& Message);
    // Forgets the control's hook (its holder is going away with the control).
    void Notification(TWinControl* Control);
    // Drops every hook (the style changed).
    void ClearHooks();
    int HookCount() const { return static_cast<int>(FHooks.size()); }

private:
    struct TRegistration {
        String ControlClass;
        const TStyleHookClass* HookClass;
    };
    struct TLiveHook {
        TWinControl* Control;
        TComponent* Holder;   // owned by the control, so the hook goes with it
        TStyleHook* Hook;
    };
    // FindStyleHookClass's answer by class name, nullptr included: messages of unhooked
    // controls would otherwise walk the class names each time. Registrations clear it.
    const TStyleHookClass* CachedHookClass(const String& ControlClass);

    std::vector<TRegistration> FRegistrations;
    std::vector<TLiveHook> FHooks;
    std::unordered_map<String, const TStyleHookClass*> FClassHooks;
};

// ---------------------------------------------------------------------------
// The style manager
// ---------------------------------------------------------------------------

class TStyleManager {
public:
    static inline const String SystemStyleName = "Windows";

    // The system style first, then the custom styles by name.
    static std::vector<String> StyleNames();
    static TCustomStyleServices* ActiveStyle();
    static TCustomStyleServices* SystemStyle();
    // The style of that name (ignoring case), or nullptr.
    static TCustomStyleServices* Style(const String& Name);
    static bool IsCustomStyleActive();
    // Switches to the named style; false for an unknown name, after an error message
    // box when ShowErrorDialog is true.
    static bool TrySetStyle(const String& Name, bool ShowErrorDialog = true);
    // Switches to the named style; EStyleEngineException for an unknown name.
    static void SetStyle(const String& Name);
    static void SetStyle(TCustomStyleServices* Style);
    static TCustomStyleEngine* Engine();
    static void RegisterStyleHook(const String& ControlClass, const TStyleHookClass* HookClass);
    static void UnRegisterStyleHook(const String& ControlClass, const TStyleHookClass* HookClass);

    // Called after every switch (and then once more with the same style when the
    // backend palette is reset). Used by the backend and by tests.
    using TStyleChangedEvent = std::function<void(TCustomStyleServices* Style)>;
    static void SetOnStyleChanged(TStyleChangedEvent Handler);
    // How an unknown style is reported when TrySetStyle is asked to; a message box
    // by default. Tests replace it.
    using TStyleErrorReporter = std::function<void(const String& Message)>;
    static void SetErrorReporter(TStyleErrorReporter Reporter);

private:
    static void Activate(TCustomStyleServices* Style);
};

// The active style's services.
TCustomStyleServices* StyleServices();
TCustomStyleServices* StyleServices(TControl* Control);

// Sends CM_STYLECHANGED to the control and all its children (through Perform, so the
// window procedures see it) and invalidates it.
void BroadcastStyleChanged(TControl* Control);

// ---------------------------------------------------------------------------
// The colours of native windows
// ---------------------------------------------------------------------------

// What a native window shows of its control's own colour: nothing (a surface paints
// itself), the window behind a button or a scroll bar, a field (edit, memo, combo
// box, date picker) or the window behind a check box or radio button, whose box also
// takes the face colour on a dark style.
enum TWindowColorKind : uint8_t { wkSurface, wkPlain, wkField, wkIndicator };

// The colour roles of a native window.
enum TWindowColorRole : uint8_t {
    wrWindow, wrWindowText, wrBase, wrAlternateBase, wrToolTipBase, wrToolTipText,
    wrPlaceholderText, wrText, wrButton, wrButtonText, wrBrightText, wrLight,
    wrMidlight, wrMid, wrDark, wrShadow, wrHighlight, wrHighlightedText, wrLink,
    wrLinkVisited
};
inline constexpr int WindowColorRoleCount = wrLinkVisited + 1;

// Every role's colour, RGB, for an enabled window (active or not) and a disabled
// one. Two windows with equal colours draw alike.
struct TWindowColors {
    std::array<TColor, WindowColorRoleCount> Enabled{};
    std::array<TColor, WindowColorRoleCount> Disabled{};
    bool operator==(const TWindowColors&) const = default;
};

// The colours a style gives windows no control owns (drop-down lists, calendars),
// and every control's window that shows nothing of its own.
TWindowColors StyleWindowColors(const TCustomStyleServices& Style);
// The colours of a control's window: the active style's for the elements the control
// leaves to the style, the system style's for the others, and the control's own
// colour where the kind of window shows it and the style does not paint over it.
TWindowColors WindowColorsOf(const TControl* Control, TWindowColorKind Kind);
// True when the window fills its background with the control's own colour: a colour
// of its own, other than its parent's, that the style does not paint over.
bool WindowFillsBackground(const TControl* Control, TWindowColorKind Kind);

namespace themes_backend {
// The style's colours for the windows no control owns (platform/qt/QtThemes.cpp);
// a control's own window takes them through its peer on CM_STYLECHANGED.
void ApplyApplicationPalette(const TCustomStyleServices& Style);
// Once per process: the active style's palette for the native widgets (native-backed
// controls call it when they make their widget).
void EnsureStyleApplied();
}

} // namespace vcl
