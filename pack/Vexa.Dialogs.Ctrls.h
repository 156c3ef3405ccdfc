// Unit Vexa.Dialogs.Ctrls: the controls the emulated task dialog is made of — the
// command link, the expand/collapse button, the marquee progress bar, the button band —
// and the published markup label.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Vcl.ComCtrls.h"
#include "Vcl.Controls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.ImgList.h"
#include "Vexa.HTML.BaseCtrls.h"

namespace vexa {

// True while the active visual style is enabled and is a custom one: the dialog's
// controls then take their colours and glyphs from the style.
bool IsDialogStyled();

// Registers the controls' glyph strips ("KORVOBMPCL_ARROWS", "KORVOBMPCOL_BUTTON") as
// bitmap resources of the program; done at start-up, and again harmlessly on demand.
void RegisterDialogGlyphs();

// A glyph strip resource cut into an image list of square cells, with the strips
// <name>_2X and <name>_3X as the cells' variants for denser screens (cut when a denser
// canvas first needs them). The buttons of one kind share one: it is read-only.
class TDialogGlyphStrip {
public:
    TDialogGlyphStrip(const vcl::String& AName, int ASize);
    ~TDialogGlyphStrip();
    TDialogGlyphStrip(const TDialogGlyphStrip&) = delete;
    TDialogGlyphStrip& operator=(const TDialogGlyphStrip&) = delete;

    // The list to draw on a canvas of the given device pixel ratio.
    vcl::TCustomImageList* ForRatio(double Ratio);
    // The list with every variant.
    vcl::TCustomImageList* Complete() { return ForRatio(3.0); }
    int Width() const { return FImages->Width(); }
    int Height() const { return FImages->Height(); }
    // Nothing changed the list and the same art is registered under its names.
    bool Current() const;

private:
    void CutFineVariants();

    vcl::String FName;
    std::unique_ptr<vcl::TImageList> FImages;
    std::vector<uint8_t> FBytes;
    // Where the finer strips' bytes lay when the list was cut.
    std::vector<std::pair<const uint8_t*, size_t>> FFineBytes;
    vcl::TChangeLink FChanges;
    bool FFineCut = false;
    bool FCuttingVariants = false;
    bool FChanged = false;
};

// The strip Name in Size x Size cells, shared with the buttons alive that use it
// (registers the dialog's strips first). A list that was changed, or whose names now
// hold other art, is not shared again: the next button gets a list of its own.
std::shared_ptr<TDialogGlyphStrip> DialogGlyphStrip(const vcl::String& Name, int Size);

// ---- command link ---------------------------------------------------------------------

// The owner-drawn button of command-link dialogs: a large caption, an optional note
// under it, an optional glyph (green arrow or elevation shield), a light background
// while hot or pressed and a thin frame while default. It grows to fit its texts.
class TVexaCommandLinkButton : public vcl::TCustomControl {
public:
    explicit TVexaCommandLinkButton(vcl::TComponent* AOwner);
    ~TVexaCommandLinkButton() override;
    VCL_CLASS(TVexaCommandLinkButton, vcl::TCustomControl)

    // The button's own caption (the control's text follows it, for accelerators).
    const vcl::String& Caption() const { return FCaption; }
    virtual void SetCaption(const vcl::String& Value);
    const vcl::String& Note() const { return FNote; }
    void SetNote(const vcl::String& Value);
    bool IsDefault() const { return FIsDefault; }
    // Also makes the button the active control of its form.
    void SetIsDefault(bool Value);
    bool IsElevationButton() const { return FIsElevationButton; }
    void SetIsElevationButton(bool Value);
    bool ShowIcon() const { return FShowIcon; }
    void SetShowIcon(bool Value);
    int MarginHorizontal() const { return FMarginHorizontal; }
    void SetMarginHorizontal(int Value);
    int MarginVertical() const { return FMarginVertical; }
    void SetMarginVertical(int Value);
    vcl::TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(vcl::TModalResult Value) { FModalResult = Value; }

    // The parent form's ModalResult becomes this button's, then OnClick.
    void Click() override;

    // State as painted (for the dialog and for tests).
    bool MouseInControl() const { return FMouseInControl; }
    bool ButtonDown() const { return FButtonDown; }
    // The caption's extent at the last height adjustment.
    const vcl::TRect& TextRect() const { return FTextRect; }
    // The glyph list, shared with the other command links (read-only).
    vcl::TCustomImageList* Images() const { return FGlyphs->Complete(); }
    // Width of the glyph column: 32 under a custom style, else the image list's 16.
    int GlyphSize() const;

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
    void KeyUp(vcl::Word& Key, vcl::TShiftState Shift) override;
    void Resize() override;
    void CMMouseEnter(vcl::TMessage& Message) override;
    void CMMouseLeave(vcl::TMessage& Message) override;
    void CMDialogChar(vcl::TMessage& Message) override;
    void CMEnabledChanged(vcl::TMessage& Message) override;
    void CMWantSpecialKey(vcl::TMessage& Message) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void AdjustHeight();
    int NoteLeft() const;
    void PaintHotBackground();
    void PaintPressedBackground();
    void PaintDefaultFrame();
    void PaintGlyph();
    void PaintTexts();
    vcl::TColor TextColor() const;

    bool FIsDefault = false;
    bool FIsElevationButton = false;
    vcl::TModalResult FModalResult = vcl::mrNone;
    int FDefaultHeight = 41;
    vcl::String FNote;
    bool FShowIcon = false;
    vcl::String FCaption;
    int FMarginVertical = 10;
    int FMarginHorizontal = 10;
    vcl::TRect FTextRect;
    std::unique_ptr<vcl::TCanvas> FCanvas;
    bool FMouseInControl = false;
    bool FButtonDown = false;
    std::shared_ptr<TDialogGlyphStrip> FGlyphs;
    int FAdjustedWidth = -1;
};

// ---- expand/collapse button -------------------------------------------------------------

// A round chevron glyph and a caption that switches between the collapsed and the
// expanded text; clicking toggles Checked (true = expanded) before OnClick.
class TVexaCollapseButton : public vcl::TCustomControl {
public:
    explicit TVexaCollapseButton(vcl::TComponent* AOwner);
    ~TVexaCollapseButton() override;
    VCL_CLASS(TVexaCollapseButton, vcl::TCustomControl)

    bool Checked() const { return FChecked; }
    // Shows the matching text; OnClick does not fire.
    virtual void SetChecked(bool Value);
    const vcl::String& Caption() const { return FCaption; }
    void SetCaption(const vcl::String& Value);
    // Texts take effect at the next toggle or Checked assignment.
    const vcl::String& CollapsedText() const { return FCollapsedText; }
    void SetCollapsedText(const vcl::String& Value);
    const vcl::String& ExpandedText() const { return FExpandedText; }
    void SetExpandedText(const vcl::String& Value);
    int CaptionPadding() const { return FCaptionPadding; }

    // Measures the caption and sizes the button to glyph + padding + text.
    void CalcNewSize();
    // The width the button takes with Caption, measured without showing it.
    int WidthFor(const vcl::String& Caption);
    // The height a button sizes itself to for Caption, measured without making one.
    static int HeightFor(const vcl::String& Caption);
    void Click() override;

    bool MouseAbove() const { return FMouseAbove; }
    bool Down() const { return FDown; }
    int TextWidth() const { return FTextWidth; }
    int TextHeight() const { return FTextHeight; }
    // The glyph list, shared with the other expand buttons (read-only).
    vcl::TCustomImageList* Images() const { return FGlyphs->Complete(); }
    // The glyph index painted in the unstyled look for the current state.
    int GlyphIndex() const;

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
    void KeyUp(vcl::Word& Key, vcl::TShiftState Shift) override;
    void CMMouseEnter(vcl::TMessage& Message) override;
    void CMMouseLeave(vcl::TMessage& Message) override;
    void CMTextChanged(vcl::TMessage& Message) override;
    void CMWantSpecialKey(vcl::TMessage& Message) override;
    void CMDialogChar(vcl::TMessage& Message) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void PaintStyledChevron(vcl::TColor Background);
    vcl::TColor BackgroundColor() const;
    vcl::TColor CaptionColor() const;

    bool FChecked = false;
    int FCaptionPadding = 5;
    vcl::String FCollapsedText;
    vcl::String FExpandedText;
    bool FMouseAbove = false;
    bool FDown = false;
    std::shared_ptr<TDialogGlyphStrip> FGlyphs;
    vcl::String FCaption;
    int FTextWidth = 0;
    int FTextHeight = 0;
};

// ---- progress bar ---------------------------------------------------------------------------

// A progress bar that can be switched to marquee mode while it runs.
class TVexaProgressBar : public vcl::TProgressBar {
public:
    explicit TVexaProgressBar(vcl::TComponent* AOwner);
    VCL_CLASS(TVexaProgressBar, vcl::TProgressBar)

    bool Marquee() const { return FMarquee; }
    void SetMarquee(bool Value);
    // Animation interval in milliseconds; 0 lets the platform choose.
    vcl::Cardinal MarqueeSpeed() const { return FMarqueeSpeed; }
    void SetMarqueeSpeed(vcl::Cardinal Value);
    // Hands the marquee switch and speed to the bar's window.
    void UpdateProgressBar();

private:
    bool FMarquee = false;
    vcl::Cardinal FMarqueeSpeed = 60;
};

// ---- button band --------------------------------------------------------------------------

enum TVexaTaskPanelMode { tpmTaskPanel, tpmPanel };

// The band that carries a task dialog's buttons: flat light grey with a separator
// line at its top (tpmTaskPanel), or an ordinary panel (tpmPanel).
class TVexaCustomTaskPanel : public vcl::TCustomPanel {
public:
    explicit TVexaCustomTaskPanel(vcl::TComponent* AOwner);
    VCL_CLASS(TVexaCustomTaskPanel, vcl::TCustomPanel)

    TVexaTaskPanelMode Mode() const { return FMode; }
    void SetMode(TVexaTaskPanelMode Value);

    void BeginUpdate() { ++FUpdateCount; }
    // Invalidates once the count is back to 0 when aValue is true.
    virtual void EndUpdate(bool aValue);
    bool IsUpdating() const { return FUpdateCount != 0; }

    void AdjustClientRect(vcl::TRect& Rect) const override;

protected:
    void Paint() override;

private:
    vcl::Word FUpdateCount = 0;
    TVexaTaskPanelMode FMode = tpmTaskPanel;
};

class TVexaTaskPanel : public TVexaCustomTaskPanel {
public:
    using TVexaCustomTaskPanel::TVexaCustomTaskPanel;
    VCL_CLASS(TVexaTaskPanel, TVexaCustomTaskPanel)
};

// ---- published markup label -----------------------------------------------------------------

class TVexaTaskHTMLLabel : public TVexaCustomHTMLLabel {
public:
    using TVexaCustomHTMLLabel::TVexaCustomHTMLLabel;
    VCL_CLASS(TVexaTaskHTMLLabel, TVexaCustomHTMLLabel)
    using TVexaCustomHTMLLabel::Alignment;
    using TVexaCustomHTMLLabel::SetAlignment;
    using TVexaCustomHTMLLabel::Caption;
    using TVexaCustomHTMLLabel::SetCaption;
    using TVexaCustomHTMLLabel::DoubleBuffered;
    using TVexaCustomHTMLLabel::SetDoubleBuffered;
    using TVexaCustomHTMLLabel::ImageList;
    using TVexaCustomHTMLLabel::SetImageList;
    using TVexaCustomHTMLLabel::Layout;
    using TVexaCustomHTMLLabel::SetLayout;
    using TVexaCustomHTMLLabel::LinkPopupMenu;
    using TVexaCustomHTMLLabel::SetLinkPopupMenu;
    using TVexaCustomHTMLLabel::Transparent;
    using TVexaCustomHTMLLabel::SetTransparent;
    using TVexaCustomHTMLLabel::WordWrap;
    using TVexaCustomHTMLLabel::SetWordWrap;
    using TVexaCustomHTMLLabel::OnLinkClick;
    using TVexaCustomHTMLLabel::SetOnLinkClick;
    using TVexaCustomHTMLLabel::OnGetImage;
    using TVexaCustomHTMLLabel::SetOnGetImage;
    using TVexaCustomHTMLLabel::OnGetVariable;
    using TVexaCustomHTMLLabel::SetOnGetVariable;
    using TVexaCustomHTMLLabel::OnControlCreated;
    using TVexaCustomHTMLLabel::SetOnControlCreated;
    using TVexaCustomHTMLLabel::OnAdjustControlPosition;
    using TVexaCustomHTMLLabel::SetOnAdjustControlPosition;
    using TVexaCustomHTMLLabel::OnControlVisibilityNeeded;
    using TVexaCustomHTMLLabel::SetOnControlVisibilityNeeded;
    using TVexaCustomHTMLLabel::OnTagFound;
    using TVexaCustomHTMLLabel::SetOnTagFound;
    using TVexaCustomHTMLLabel::OnStorageItemChanged;
    using TVexaCustomHTMLLabel::SetOnStorageItemChanged;

protected:
    bool MayOverrideTagHook() const override { return typeid(*this) != typeid(TVexaTaskHTMLLabel); }
};

// ---- published markup panel -----------------------------------------------------------------

class TVexaTaskHTMLPanel : public TVexaCustomHTMLPanel {
public:
    using TVexaCustomHTMLPanel::TVexaCustomHTMLPanel;
    VCL_CLASS(TVexaTaskHTMLPanel, TVexaCustomHTMLPanel)
    using TVexaCustomHTMLPanel::Storage;
    using TVexaCustomHTMLPanel::SetStorage;
    using TVexaCustomHTMLPanel::StorageItemIndex;
    using TVexaCustomHTMLPanel::SetStorageItemIndex;
    using TVexaCustomHTMLPanel::StorageItemNotFoundIndex;
    using TVexaCustomHTMLPanel::SetStorageItemNotFoundIndex;
    using TVexaCustomHTMLPanel::CheckStorageLinks;
    using TVexaCustomHTMLPanel::SetCheckStorageLinks;

protected:
    bool MayOverrideTagHook() const override { return typeid(*this) != typeid(TVexaTaskHTMLPanel); }
};

// Registers the markup label and panel with the class registry, with their published
// properties, so that markup can embed them and their properties can be read by name.
void RegisterMarkupControlClasses();

} // namespace vexa
