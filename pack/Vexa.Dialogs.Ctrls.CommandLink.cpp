/*
 * Implements a button with a glyph, a large caption and a smaller wrapped note, which hands its
 * modal result to the parent form when clicked. Changes to the texts, icon, margins or width go
 * through AdjustHeight, which measures on a private canvas and keeps the caption's extent in
 * FTextRect. The painting code places the glyph and the note from that rectangle, so it must be
 * current. Paint lends the control's device context to the private canvas and picks the background
 * from the pressed, hot and default flags. Enter, Space and the caption's accelerator call Click
 * directly.
 */
#include "Vexa.Dialogs.Ctrls.h"

#include <algorithm>

#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vexa {

using namespace vcl;

namespace {

constexpr int kGlyphLeft = 5;
constexpr int kStyledGlyphSize = 32;
constexpr int kCaptionSize = 11;
constexpr int kNoteSize = 9;
// The note starts a little right of the caption.
constexpr int kNoteIndent = 2;

// TColor holds its bytes in the order blue, green, red, so kDefaultFrame below is a light blue and
// kText a dark blue.
constexpr TColor kHotTop = TColor(0xFFFFFF);
constexpr TColor kHotBottom = TColor(0xF6F6F6);
constexpr TColor kHotFrame = TColor(0xC6C6C6);
constexpr TColor kPressedFill = TColor(0xF3F3F2);
constexpr TColor kPressedShadow = TColor(0xDEDEDE);
constexpr TColor kPressedShadow2 = TColor(0xE6E6E5);
constexpr TColor kPressedFrame = TColor(0xADADAD);
constexpr TColor kDefaultFrame = TColor(0xFFEA97);
constexpr TColor kText = TColor(0x551C15);
constexpr TColor kTextDisabled = TColor(0xADADAD);

constexpr UINT kCaptionFormat = DT_EXPANDTABS | DT_VCENTER;
constexpr UINT kNoteFormat = DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER;

// The extent of Text drawn with Format from an empty rectangle at the origin, or wrapped
// at WrapWidth when Format breaks words.
// An empty text takes no room at all.
TRect MeasureText(TCanvas* Canvas, const String& Text, UINT Format, int WrapWidth = 0) {
    TRect R(0, 0, WrapWidth, 0);
    if (Text.empty()) return TRect(0, 0, 0, 0);
    Canvas->DrawText(Text, R, Format | DT_CALCRECT);
    return R;
}

// The values are picture numbers in the glyph strip, and the first three also index the style's
// element table in PaintGlyph, so their order must not change.
enum GlyphState { gsNormal, gsHot, gsDisabled, gsShield };

} // namespace

// True while an enabled custom style is active. The null test has to come first, as the next one
// calls through the pointer. Painting code pairs this with StyleElements, because a single control
// can opt out of styled fonts or client areas.
bool IsDialogStyled() {
    TCustomStyleServices* Style = TStyleManager::ActiveStyle();
    return Style && Style->Enabled() && TStyleManager::IsCustomStyleActive();
}

TVexaCommandLinkButton::TVexaCommandLinkButton(TComponent* AOwner)
    : TCustomControl(AOwner), FCanvas(std::make_unique<TCanvas>()),
      FGlyphs(DialogGlyphStrip("KORVOBMPCL_ARROWS", 16)) {
    SetParentBackground(true);
    SetTabStop(true);
    SetHeight(FDefaultHeight);
}

TVexaCommandLinkButton::~TVexaCommandLinkButton() {
    FCanvas.reset();
    // Gives up this button's share of the strip, which lives on while another button holds it.
    FGlyphs.reset();
}

int TVexaCommandLinkButton::GlyphSize() const {
    // The plain pictures are 16 pixels wide and the style's glyph box 32, so the texts start
    // further right under a style.
    return IsDialogStyled() ? kStyledGlyphSize : FGlyphs->Width();
}

int TVexaCommandLinkButton::NoteLeft() const {
    // With a 16 pixel glyph and a margin of 10 the note starts at 16 + 10 + 2 = 28, without the
    // icon at 12. Measuring and painting both use this value, so the lines break at the same
    // places.
    return (FShowIcon ? GlyphSize() : 0) + FMarginHorizontal + kNoteIndent;
}

void TVexaCommandLinkButton::SetCaption(const String& Value) {
    FCaption = Value;
    // The control's text follows, so that accelerators and hints see the caption.
    SetText(Value);
    AdjustHeight();
}

void TVexaCommandLinkButton::SetNote(const String& Value) {
    if (Value == FNote) return;
    FNote = Value;
    AdjustHeight();
    // The height may stay as it was, for instance at the default height, and the new note must
    // still be drawn.
    Invalidate();
}

void TVexaCommandLinkButton::SetIsDefault(bool Value) {
    if (Value == FIsDefault) return;
    // A form that is not showing yet cannot focus anything; it focuses its default
    // button itself when it is activated.
    TCustomForm* Form = GetParentForm(this);
    if (Form && CanFocus()) {
        Form->SetActiveControl(this);
        Form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Form->ActiveControl()));
    }
    FIsDefault = Value;
    Invalidate();
}

void TVexaCommandLinkButton::SetIsElevationButton(bool Value) {
    if (Value == FIsElevationButton) return;
    // No measuring is needed, since the shield sits in the same space as the other glyphs.
    FIsElevationButton = Value;
    Invalidate();
}

void TVexaCommandLinkButton::SetShowIcon(bool Value) {
    if (Value == FShowIcon) return;
    FShowIcon = Value;
    // The glyph's width shifts the note, so its wrapping width and number of lines can change.
    AdjustHeight();
    Invalidate();
}

void TVexaCommandLinkButton::SetMarginHorizontal(int Value) {
    if (Value == FMarginHorizontal) return;
    // A larger margin narrows the note's lines and can add to their number.
    FMarginHorizontal = Value;
    AdjustHeight();
}

void TVexaCommandLinkButton::SetMarginVertical(int Value) {
    if (Value == FMarginVertical) return;
    FMarginVertical = Value;
    AdjustHeight();
}

// The caption never wraps; the note wraps at the button's width when painted, so its
// height is measured at that width too (the button stays tall enough for every line).
void TVexaCommandLinkButton::AdjustHeight() {
    FCanvas->Font()->SetSize(kCaptionSize);
    FTextRect = MeasureText(FCanvas.get(), FCaption, kCaptionFormat);
    FCanvas->Font()->SetSize(kNoteSize);
    const int NoteWidth = Width() - NoteLeft();
    // A button narrower than its left part leaves no width to wrap at, and the note is then
    // measured unwrapped. With a width of 200 and a left edge of 28 it wraps at 172.
    const TRect NoteRect = NoteWidth > 0 ? MeasureText(FCanvas.get(), FNote, kNoteFormat, NoteWidth)
                                         : MeasureText(FCanvas.get(), FNote, kCaptionFormat);
    // Stored before SetHeight, which can lead to Resize: that then finds the width unchanged and
    // does not start another round.
    FAdjustedWidth = Width();
    // A 20 pixel caption, a 30 pixel note and margins of 10 ask for 70 pixels. A smaller sum is
    // raised to FDefaultHeight.
    SetHeight(std::max(FDefaultHeight, FTextRect.Bottom + NoteRect.Bottom + 2 * FMarginVertical));
}

void TVexaCommandLinkButton::Resize() {
    TCustomControl::Resize();
    // Without a note a new width cannot change the height, because the caption does not wrap.
    if (Width() != FAdjustedWidth && !FNote.empty()) AdjustHeight();
}

void TVexaCommandLinkButton::Click() {
    // Set before the inherited call, so an OnClick handler can still replace the result. Without a
    // parent form the click goes on and no result is stored.
    if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
    TCustomControl::Click();
}

// ---- painting ---------------------------------------------------------------------------

void TVexaCommandLinkButton::Paint() {
    // The private canvas keeps its own font settings and borrows the control's handle for this
    // call; the handle is detached again at the end.
    FCanvas->SetHandle(Canvas()->Handle());
    FCanvas->Brush()->SetStyle(bsSolid);
    // Pressed wins over hot, and hot over default. With none of them set, no background or frame
    // is drawn here.
    if (FButtonDown)
        PaintPressedBackground();
    else if (FMouseInControl)
        PaintHotBackground();
    else if (FIsDefault)
        PaintDefaultFrame();
    if (FShowIcon) PaintGlyph();
    PaintTexts();
    if (Focused() && !FMouseInControl && !FButtonDown) {
        TRect Focus = ClientRect();
        Focus.Inflate(-3, -3);
        FCanvas->DrawFocusRect(Focus);
    }
    FCanvas->SetHandle(nullptr);
}

void TVexaCommandLinkButton::PaintHotBackground() {
    const bool StyledClient = IsDialogStyled() && StyleElements().Contains(seClient);
    if (StyledClient) {
        StyleServices()->DrawElement(FCanvas.get(), StyleServices()->GetElementDetails(tbPushButtonHot), ClientRect());
        return;
    }
    // The pen colour and the solid brush are put back at the end, as the glyph, the texts and the
    // next paint use the same canvas.
    const TColor OldPen = FCanvas->Pen()->Color();
    TRect Inner = ClientRect();
    Inner.Inflate(-2, -2);
    FCanvas->GradientFill(Inner, kHotTop, kHotBottom, true);
    // With a solid brush RoundRect would fill its inside and cover the gradient.
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->Pen()->SetColor(kHotFrame);
    FCanvas->RoundRect(ClientRect(), 5, 5);
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Pen()->SetColor(OldPen);
}

void TVexaCommandLinkButton::PaintPressedBackground() {
    const bool StyledClient = IsDialogStyled() && StyleElements().Contains(seClient);
    if (StyledClient) {
        StyleServices()->DrawElement(FCanvas.get(), StyleServices()->GetElementDetails(tbPushButtonPressed),
                                     ClientRect());
        return;
    }
    const TColor OldPen = FCanvas->Pen()->Color();
    TRect Inner = ClientRect();
    Inner.Inflate(-1, -1);
    // Equal start and end colours make this a flat fill.
    FCanvas->GradientFill(Inner, kPressedFill, kPressedFill, true);
    // The shadow takes two rows. A button 3 pixels high has one row inside its frame and gets no
    // shadow.
    if (Inner.Height() >= 2) {
        // A faint inner shadow along the top edge.
        FCanvas->Pen()->SetColor(kPressedShadow);
        FCanvas->MoveTo(Inner.Left, Inner.Top);
        FCanvas->LineTo(Inner.Right, Inner.Top);
        FCanvas->Pen()->SetColor(kPressedShadow2);
        FCanvas->MoveTo(Inner.Left, Inner.Top + 1);
        FCanvas->LineTo(Inner.Right, Inner.Top + 1);
    }
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->Pen()->SetColor(kPressedFrame);
    FCanvas->RoundRect(ClientRect(), 5, 5);
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Pen()->SetColor(OldPen);
}

void TVexaCommandLinkButton::PaintDefaultFrame() {
    const bool StyledClient = IsDialogStyled() && StyleElements().Contains(seClient);
    if (StyledClient) {
        StyleServices()->DrawElement(FCanvas.get(), StyleServices()->GetElementDetails(tbPushButtonDefaulted),
                                     ClientRect());
        return;
    }
    const TColor OldPen = FCanvas->Pen()->Color();
    FCanvas->Pen()->SetColor(kDefaultFrame);
    FCanvas->RoundRect(0, 0, Width(), Height(), 5, 5);
    FCanvas->Pen()->SetColor(OldPen);
}

void TVexaCommandLinkButton::PaintGlyph() {
    // Disabled is what remains when no test below holds. The shield is tested first, so it shows
    // in each state of the button, and a pressed button shows the normal glyph, not the hot one.
    GlyphState State = gsDisabled;
    if (FIsElevationButton)
        State = gsShield;
    else if (FMouseInControl && !FButtonDown)
        State = gsHot;
    else if (Enabled())
        State = gsNormal;
    const int Size = GlyphSize();
    // Centres the glyph on the caption line, not on the whole button: a caption 20 high, a glyph
    // of 16 and a margin of 10 give (20 - 16) / 2 + 10 = 12.
    const int Y = (FTextRect.Bottom - Size) / 2 + FMarginVertical;
    if (IsDialogStyled() && StyleElements().Contains(seClient)) {
        // Styles have no elevation glyph: the shield keeps its own picture, centred in
        // the style's glyph box, so that the button still says it needs elevation.
        if (State == gsShield) {
            // A 16 pixel shield in the 32 pixel box is moved in by 8.
            const int Inset = (Size - FGlyphs->Width()) / 2;
            FGlyphs->ForRatio(FCanvas->DevicePixelRatio())->Draw(FCanvas.get(), kGlyphLeft + Inset, Y + Inset, State);
            return;
        }
        // Indexed by State, so it follows the order of GlyphState. The shield has no entry here
        // and has already returned above.
        static constexpr TThemedButton Elements[] = {tbCommandLinkGlyphNormal, tbCommandLinkGlyphHot,
                                                     tbCommandLinkGlyphDisabled};
        StyleServices()->DrawElement(FCanvas.get(), StyleServices()->GetElementDetails(Elements[State]),
                                     TRect(kGlyphLeft, Y, kGlyphLeft + Size, Y + Size));
        return;
    }
    FGlyphs->ForRatio(FCanvas->DevicePixelRatio())->Draw(FCanvas.get(), kGlyphLeft, Y, State);
}

TColor TVexaCommandLinkButton::TextColor() const {
    if (IsDialogStyled() && StyleElements().Contains(seFont)) {
        // A disabled button reads as disabled under a style too.
        TThemedButton Element = tbPushButtonNormal;
        // Disabled comes first, then the same order of precedence as in Paint, so the text matches
        // the background.
        if (!Enabled())
            Element = tbPushButtonDisabled;
        else if (FButtonDown)
            Element = tbPushButtonPressed;
        else if (FMouseInControl)
            Element = tbPushButtonHot;
        else if (FIsDefault)
            Element = tbPushButtonDefaulted;
        TColor Color = clWindowText;
        // Sets the fallback again, whatever a failed lookup left in Color.
        if (!StyleServices()->GetElementColor(StyleServices()->GetElementDetails(Element), ecTextColor, Color))
            Color = clWindowText;
        return Color;
    }
    return Enabled() ? kText : kTextDisabled;
}

void TVexaCommandLinkButton::PaintTexts() {
    const TColor Color = TextColor();
    const int Left = (FShowIcon ? GlyphSize() : 0) + FMarginHorizontal;

    FCanvas->Font()->SetSize(kCaptionSize);
    FCanvas->Font()->SetColor(Color);
    FCanvas->Brush()->SetStyle(bsClear);
    TRect CaptionRect(Left, FMarginVertical, Width(), Height());
    // This call shrinks the rectangle to the text and draws nothing; the next one draws inside it.
    FCanvas->DrawText(FCaption, CaptionRect, kCaptionFormat | DT_CALCRECT);
    FCanvas->DrawText(FCaption, CaptionRect, kCaptionFormat);
    FCanvas->Brush()->SetStyle(bsSolid);

    FCanvas->Font()->SetSize(kNoteSize);
    FCanvas->Font()->SetColor(Color);
    FCanvas->Brush()->SetStyle(bsClear);
    // The caption starts one margin down, so it ends at its height plus that margin: 20 + 10 = 30
    // is the note's first row.
    TRect NoteRect(NoteLeft(), FTextRect.Bottom + FMarginVertical, Width(), Height());
    FCanvas->DrawText(FNote, NoteRect, kNoteFormat);
    FCanvas->Brush()->SetStyle(bsSolid);
}

// ---- mouse and keys -----------------------------------------------------------------------

void TVexaCommandLinkButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (CanFocus()) SetFocus();
    FButtonDown = true;
    Repaint();
}

void TVexaCommandLinkButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FButtonDown = false;
    Repaint();
}

// A focused command link clicks on Enter and on releasing Space, like a push button.
void TVexaCommandLinkButton::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_RETURN && Shift.Empty()) {
        Key = 0;
        Click();
    }
}

// Enter is the focused link's own key, not the form's default button's.
void TVexaCommandLinkButton::CMWantSpecialKey(TMessage& Message) {
    if (Message.WParam == VK_RETURN)
        Message.Result = 1;
    else
        TCustomControl::CMWantSpecialKey(Message);
}

void TVexaCommandLinkButton::KeyUp(Word& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    if (Key == VK_SPACE) {
        Key = 0;
        Click();
    }
}

void TVexaCommandLinkButton::DoEnter() {
    TCustomControl::DoEnter();
    Invalidate();
}

void TVexaCommandLinkButton::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

void TVexaCommandLinkButton::CMMouseEnter(TMessage& Message) {
    TCustomControl::CMMouseEnter(Message);
    FMouseInControl = true;
    Repaint();
}

void TVexaCommandLinkButton::CMMouseLeave(TMessage& Message) {
    TCustomControl::CMMouseLeave(Message);
    FMouseInControl = false;
    // Leaving also ends the pressed look. On coming back the button paints as hot until the next
    // MouseDown.
    FButtonDown = false;
    Repaint();
}

// The accelerator probe: only the caption's own "&" key clicks the button.
void TVexaCommandLinkButton::CMDialogChar(TMessage& Message) {
    const Word CharCode = static_cast<Word>(Message.WParam);
    // A disabled or hidden link leaves the letter to the inherited handler. The click does not
    // move the focus.
    if (IsAccel(CharCode, FCaption) && Enabled() && Visible()) {
        Click();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TVexaCommandLinkButton::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    // The glyph and the text colour both depend on Enabled.
    Repaint();
}

} // namespace vexa
