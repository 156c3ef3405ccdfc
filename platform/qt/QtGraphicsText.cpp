// Text on a device context: metrics, TextOut with the text alignment, and the
// platform's DrawText (prefixes, tabs, word breaks, ellipsis, alignment, measuring).
// Frame controls and focus rectangles live here too: they are drawn like text cells.
#include "QtGraphicsPrivate.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QRectF>

namespace vcl::qt {

namespace {

constexpr char32_t Blank = U' ';

// Text and Underlined run in parallel, one flag for each character, so a slice of the one must be
// matched by the same slice of the other, as LayOut does for its lines.
struct PreparedText {
    std::u32string Text;
    std::vector<bool> Underlined;
};

// "&x" underlines x and drops the "&"; "&&" gives "&". A lone "&" at the end is dropped.
PreparedText ApplyPrefixes(const std::u32string& In, UINT Flags) {
    PreparedText Out;
    // With DT_NOPREFIX the ampersands are ordinary text, so nothing is removed and no character is
    // underlined.
    if (Flags & DT_NOPREFIX) {
        Out.Text = In;
        Out.Underlined.assign(In.size(), false);
        return Out;
    }
    // DT_HIDEPREFIX still takes the "&" out of the text and only suppresses the underline, so the
    // layout is the same with and without it.
    const bool ShowUnderline = (Flags & DT_HIDEPREFIX) == 0;
    bool UnderlineNext = false;
    for (size_t I = 0; I < In.size(); ++I) {
        if (In[I] == U'&') {
            if (I + 1 < In.size() && In[I + 1] == U'&') {
                Out.Text.push_back(U'&');
                Out.Underlined.push_back(UnderlineNext && ShowUnderline);
                UnderlineNext = false;
                // Skips the second "&" of the pair, which would otherwise be read as a prefix for
                // the character after it: "A&&B" gives "A&B" with nothing underlined.
                ++I;
            } else {
                UnderlineNext = true;
            }
            continue;
        }
        Out.Text.push_back(In[I]);
        Out.Underlined.push_back(UnderlineNext && ShowUnderline);
        UnderlineNext = false;
    }
    return Out;
}

// A half-open range of indexes into the prepared text: End is one past the last character, and
// Start == End is an empty line.
struct Line {
    size_t Start;
    size_t End;
};

// CR, LF and CR LF each end one line, and the break characters belong to no range: "a\r\nb" gives
// {0, 1} and {3, 4}. The result has at least one line, as empty text gives {0, 0} and a break at
// the very end gives an empty last line. With SingleLine the break characters stay in the text.
std::vector<Line> SplitLines(const std::u32string& Text, bool SingleLine) {
    std::vector<Line> Lines;
    if (SingleLine) return {{0, Text.size()}};
    size_t Start = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != U'\r' && Text[I] != U'\n') continue;
        Lines.push_back({Start, I});
        if (Text[I] == U'\r' && I + 1 < Text.size() && Text[I + 1] == U'\n') ++I;
        Start = I + 1;
    }
    Lines.push_back({Start, Text.size()});
    return Lines;
}

// A result of 0 means that tabs are not expanded; CharAdvance then takes the font's own advance
// for the tab character.
int TabWidthOf(FontFace& Face, UINT Flags) {
    return (Flags & DT_EXPANDTABS) ? 8 * Face.Metrics().tmAveCharWidth : 0;
}

// X is the distance from the start of the line, and a tab reaches to the next multiple of
// TabWidth. With stops every 48, a tab at 50 advances 46 to reach 96, and one exactly at 48
// advances a full 48.
int CharAdvance(FontFace& Face, char32_t C, int X, int TabWidth) {
    if (C == U'\t' && TabWidth > 0) return (X / TabWidth + 1) * TabWidth - X;
    return Face.Advance(C);
}

// Breaks one line between words so that each piece fits Width. A word wider than
// the line stays whole on a line of its own; blanks at a break are dropped.
void WrapLine(FontFace& Face, const std::u32string& Text, Line Source, int Width, int TabWidth,
              std::vector<Line>& Out) {
    size_t Start = Source.Start;
    // Each pass measures one piece from Start with X back at 0, so tab stops count from the start
    // of the piece. BreakAt, once set, lies beyond Start, so every break moves the loop forward.
    while (true) {
        int X = 0;
        size_t BreakAt = std::u32string::npos;
        size_t I = Start;
        for (; I < Source.End; ++I) {
            char32_t C = Text[I];
            int Advance = CharAdvance(Face, C, X, TabWidth);
            if (C == Blank || C == U'\t') {
                // Only the first blank after a word is a place to break, so the piece ends with
                // the word and a run of blanks is left out whole. Blanks add to X but never force
                // a break themselves, so they may hang over the edge.
                if (I > Start && Text[I - 1] != Blank && Text[I - 1] != U'\t') BreakAt = I;
                X += Advance;
                continue;
            }
            // At 10 units a character and Width 50, "ab cd ef" reaches "e" with X = 60 and BreakAt
            // = 5: the pieces are {0, 5} and {6, 8}. While BreakAt is unset the first word is
            // still running, and it goes on past Width.
            if (X + Advance > Width && BreakAt != std::u32string::npos) break;
            X += Advance;
        }
        // The rest of the line needs no further break. An empty source line comes here at once and
        // is kept as an empty piece, so blank lines in the text keep their height.
        if (I >= Source.End) {
            Out.push_back({Start, Source.End});
            return;
        }
        Out.push_back({Start, BreakAt});
        Start = BreakAt;
        while (Start < Source.End && (Text[Start] == Blank || Text[Start] == U'\t')) ++Start;
        if (Start >= Source.End) return;
    }
}

// Underlined has one flag for each character of Run.Text; whatever changes the text must resize
// the flags and lay the run out again.
struct LaidLine {
    TextRun Run;
    std::vector<bool> Underlined;
};

// Ends the run in "...", dropping as many characters as it takes to fit Width.
void CutWithEllipsis(FontFace& Face, LaidLine& L, int Width, int TabWidth) {
    const int Dots = 3 * Face.Advance(U'.');
    // X[Keep] is the width of the first Keep characters. With characters 10 wide, dots 5 wide and
    // Width 50, Keep falls to 3, as 30 + 15 fits and 40 + 15 does not. At Keep 0 the dots stand
    // alone, even where they are wider than Width.
    size_t Keep = L.Run.Text.size();
    while (Keep > 0 && L.Run.X[Keep] + Dots > Width) --Keep;
    std::u32string Text = L.Run.Text.substr(0, Keep) + U"...";
    // Two steps, because a single resize to the new length could leave the flags of dropped
    // characters on the dots.
    L.Underlined.resize(Keep);
    L.Underlined.resize(Text.size(), false);
    LayoutRun(Face, Text, TabWidth, L.Run);
}

void AddEndEllipsis(FontFace& Face, LaidLine& L, int Width, int TabWidth) {
    if (L.Run.Width() > Width) CutWithEllipsis(Face, L, Width, TabWidth);
}

// Goes from source text to positioned lines: decode, cut to Count, take out prefixes, split at
// line breaks, wrap, lay out, and shorten with an ellipsis. Prefixes must go before the splitting
// and wrapping, since the line ranges index the text without them.
std::vector<LaidLine> LayOut(FontFace& Face, const String& Source, int Count, const TRect& Rect,
                             UINT Flags) {
    std::u32string Raw = DecodeUtf8(Source);
    // A negative Count takes the whole text. Count is in decoded characters, not UTF-8 bytes, and
    // includes the ampersands that ApplyPrefixes removes afterwards.
    if (Count >= 0 && static_cast<size_t>(Count) < Raw.size()) Raw.resize(static_cast<size_t>(Count));
    PreparedText Prepared = ApplyPrefixes(Raw, Flags);
    const bool SingleLine = (Flags & DT_SINGLELINE) != 0;
    const int TabWidth = TabWidthOf(Face, Flags);
    const int Width = Rect.Width();

    std::vector<Line> Lines;
    for (Line L : SplitLines(Prepared.Text, SingleLine)) {
        if ((Flags & DT_WORDBREAK) && !SingleLine) WrapLine(Face, Prepared.Text, L, Width, TabWidth, Lines);
        else Lines.push_back(L);
    }
    std::vector<LaidLine> Result(Lines.size());
    for (size_t I = 0; I < Lines.size(); ++I) {
        const Line& L = Lines[I];
        LayoutRun(Face, Prepared.Text.substr(L.Start, L.End - L.Start), TabWidth, Result[I].Run);
        Result[I].Underlined.assign(Prepared.Underlined.begin() + static_cast<ptrdiff_t>(L.Start),
                                    Prepared.Underlined.begin() + static_cast<ptrdiff_t>(L.End));
        // The three flags lead to the same cut at the end of the line, made for each line that is
        // wider than the rectangle.
        if (Flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
            AddEndEllipsis(Face, Result[I], Width, TabWidth);
    }
    return Result;
}

// With DT_EDITCONTROL, wrapped text keeps only the lines wholly inside the rectangle;
// with an ellipsis flag too, the last of them ends in "..." when text was cut off.
void FitLastLine(FontFace& Face, std::vector<LaidLine>& Lines, const TRect& Rect, int LineHeight,
                 UINT Flags) {
    // The test of LineHeight guards the division below.
    if (!(Flags & DT_EDITCONTROL) || !(Flags & DT_WORDBREAK) || (Flags & DT_SINGLELINE) || LineHeight <= 0)
        return;
    // At least one line is kept, even in a rectangle lower than a line. A height of 50 with lines
    // of 16 keeps 3.
    const size_t Fits = static_cast<size_t>(std::max(1, Rect.Height() / LineHeight));
    if (Lines.size() <= Fits) return;
    Lines.resize(Fits);
    if (!(Flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))) return;
    LaidLine& Last = Lines.back();
    const int TabWidth = TabWidthOf(Face, Flags);
    // The dots are added even where the last line had room to spare, because they stand for the
    // lines dropped below it.
    std::u32string Text = Last.Run.Text + U"...";
    Last.Underlined.resize(Text.size(), false);
    LayoutRun(Face, Text, TabWidth, Last.Run);
    if (Last.Run.Width() > Rect.Width()) {
        // Takes the three dots off again, so that CutWithEllipsis measures the text alone. X keeps
        // one entry more than the text has characters, the last being the end of the run.
        Last.Run.Text.resize(Last.Run.Text.size() - 3);
        Last.Run.X.resize(Last.Run.Text.size() + 1);
        CutWithEllipsis(Face, Last, Rect.Width(), TabWidth);
    }
}

// DT_CENTER wins over DT_RIGHT. In a rectangle from 0 to 100, a line of 40 starts at 30 centred
// and at 60 right-aligned; a line wider than the rectangle starts left of it in both cases.
int LineX(const TRect& Rect, int Width, UINT Flags) {
    if (Flags & DT_CENTER) return Rect.Left + (Rect.Width() - Width) / 2;
    if (Flags & DT_RIGHT) return Rect.Right - Width;
    return Rect.Left;
}

} // namespace

// Returns a height measured from Rect.Top, also when there is no painter to draw with. Rect is
// changed only with DT_CALCRECT.
int DcDrawText(DeviceContext& DC, const String& Text, int Count, TRect& Rect, UINT Flags) {
    FontFace& Face = DC.CurrentFace();
    const TTextMetric& M = Face.Metrics();
    const int LineHeight = M.tmHeight + ((Flags & DT_EXTERNALLEADING) ? M.tmExternalLeading : 0);
    std::vector<LaidLine> Lines = LayOut(Face, Text, Count, Rect, Flags);
    // Measuring skips this step, so that DT_CALCRECT reports the height of all lines and not just
    // of those that fit the rectangle passed in.
    if (!(Flags & DT_CALCRECT)) FitLastLine(Face, Lines, Rect, LineHeight, Flags);
    const int TextHeight = LineHeight * static_cast<int>(Lines.size());

    // Left and Top stay, and Right and Bottom close around the text. The width passed in has
    // already served as the limit for wrapping and ellipsis in LayOut.
    if (Flags & DT_CALCRECT) {
        int Widest = 0;
        for (const LaidLine& L : Lines) Widest = std::max(Widest, L.Run.Width());
        Rect.Right = Rect.Left + Widest;
        Rect.Bottom = Rect.Top + TextHeight;
        return TextHeight;
    }

    int Y = Rect.Top;
    // Vertical alignment applies to single-line text alone; other text starts at the top.
    if (Flags & DT_SINGLELINE) {
        if (Flags & DT_VCENTER) Y = Rect.Top + (Rect.Height() - LineHeight) / 2;
        else if (Flags & DT_BOTTOM) Y = Rect.Bottom - LineHeight;
    }
    // For a line moved down by its alignment, the result reaches from the top of the rectangle to
    // the bottom of the line. With a height of 30 and a line of 16, centring moves it down 7 and
    // the result is 23.
    const int Result = (Flags & DT_SINGLELINE) && (Flags & (DT_VCENTER | DT_BOTTOM))
                           ? Y - Rect.Top + LineHeight : TextHeight;
    QPainter* P = DC.Begin();
    if (!P) return Result;
    if (!(Flags & DT_NOCLIP)) DC.IntersectPainterClip(*P, QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()));
    const QColor Color = ToQColor(DC.State.TextColor);
    // Asked for after the clip is narrowed, since a raster target carries its own list of clip
    // rectangles.
    const RasterTarget* Target = DC.PaintableTarget(*P);
    for (const LaidLine& L : Lines) {
        int X = LineX(Rect, L.Run.Width(), Flags);
        if (DC.State.BkMode == OPAQUE && L.Run.Width() > 0)
            P->fillRect(QRect(X, Y, L.Run.Width(), LineHeight), ToQColor(DC.State.BkColor));
        DrawRun(*P, Face, L.Run, X, Y + M.tmAscent, Color, Target, &L.Underlined);
        Y += LineHeight;
    }
    return Result;
}

// TextOut with the context's alignment; Clip (logical) limits it, Opaque fills Clip
// with the background colour first (ExtTextOut's clipped and opaque options). Width,
// when given, receives the text's width (the sum of its advances) whether or not it
// could be drawn.
bool DcTextOut(DeviceContext& DC, int X, int Y, std::string_view Text, const TRect* Clip, bool Opaque, int* Width) {
    FontFace& Face = DC.CurrentFace();
    const TTextMetric& M = Face.Metrics();
    const UINT Align = DC.State.TextAlign;
    // With TA_UPDATECP the pen position replaces the X and Y passed in.
    if (Align & TA_UPDATECP) {
        X = DC.State.PenPos.X;
        Y = DC.State.PenPos.Y;
    }
    int Baseline = Y + M.tmAscent;
    // The whole mask is compared because the Windows value of TA_BASELINE contains the bit of
    // TA_BOTTOM. The same holds for TA_CENTER and TA_RIGHT below.
    if ((Align & TA_BASELINE) == TA_BASELINE) Baseline = Y;
    else if (Align & TA_BOTTOM) Baseline = Y - M.tmDescent;
    // Left-aligned text is measured as its glyphs are gathered; other text is measured
    // first, as its start depends on its width.
    const bool Centred = (Align & TA_CENTER) == TA_CENTER, RightAligned = !Centred && (Align & TA_RIGHT);
    // A negative width means that no glyphs were gathered: either the start is not known yet, or
    // BatchUtf8 did not take the text.
    int TextWidth = Centred || RightAligned ? -1 : Face.BatchUtf8(Text, X, Baseline);
    bool Gathered = TextWidth >= 0;
    if (!Gathered) TextWidth = MeasureUtf8(Face, Text);
    int Left = X;
    if (Centred) Left = X - TextWidth / 2;
    else if (RightAligned) Left = X - TextWidth;
    // The pen moves to the side where the next text would join: the right end of left-aligned
    // text, the left end of right-aligned text. Centred text leaves it alone. This happens before
    // the painter is asked for, so it does not depend on drawing.
    if (Align & TA_UPDATECP) {
        if (Centred) {}
        else if (RightAligned) DC.State.PenPos.X = Left;
        else DC.State.PenPos.X = Left + TextWidth;
    }
    if (Width) *Width = TextWidth;

    QPainter* P = DC.Begin();
    if (!P) return false;
    // With a clip rectangle Opaque alone decides about the background; BkMode counts only without
    // one.
    if (Clip) {
        QRect R(Clip->Left, Clip->Top, Clip->Width(), Clip->Height());
        if (Opaque) P->fillRect(R, ToQColor(DC.State.BkColor));
        DC.IntersectPainterClip(*P, R);
    } else if (DC.State.BkMode == OPAQUE && TextWidth > 0) {
        P->fillRect(QRect(Left, Baseline - M.tmAscent, TextWidth, M.tmHeight), ToQColor(DC.State.BkColor));
    }
    // Comes after the fills, so an opaque call with empty text still paints its rectangle.
    if (Text.empty()) return true;
    const QColor Color = ToQColor(DC.State.TextColor);
    // Centred and right-aligned text is gathered here, now that Left is known.
    if (!Gathered) Gathered = Face.BatchUtf8(Text, Left, Baseline) >= 0;
    if (Gathered) {
        Face.DrawBatches(*P, Color, DC.PaintableTarget(*P));
        DrawLines(*P, Face, Left, Baseline, TextWidth, Color);
    } else {
        // The slower way for text that could not be batched: it is decoded and laid out as a run,
        // with a tab width of 0 so that tabs are not expanded.
        TextRun Run;
        LayoutRun(Face, DecodeUtf8(Text), 0, Run);
        DrawRun(*P, Face, Run, Left, Baseline, Color, DC.PaintableTarget(*P));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Frame controls
// ---------------------------------------------------------------------------

namespace {

QColor Sys(TColor Color) { return ToQColor(Color); }

// The classic 7x7 check mark.
constexpr const char* CheckGlyph[7] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

void DrawCheckMark(QPainter& P, const QRect& Box, const QColor& Color) {
    // The mark grows in whole steps so that its squares stay sharp: a box of 13 gives scale 1 and
    // a mark of 7 set in by 3, a box of 26 gives scale 2 and a mark of 14.
    const int Scale = std::max(1, Box.width() / 13);
    const int Size = 7 * Scale;
    const int X0 = Box.left() + (Box.width() - Size) / 2;
    const int Y0 = Box.top() + (Box.height() - Size) / 2;
    for (int Row = 0; Row < 7; ++Row)
        for (int Col = 0; Col < 7; ++Col)
            if (CheckGlyph[Row][Col] == '#')
                P.fillRect(QRect(X0 + Col * Scale, Y0 + Row * Scale, Scale, Scale), Color);
}

// The top and left lines stop one pixel short, so the top-right and bottom-left corners take the
// BottomRight colour. QRect's right() and bottom() are the last pixels inside, so the frame stays
// within R.
void Edge(QPainter& P, const QRect& R, const QColor& TopLeft, const QColor& BottomRight) {
    P.fillRect(QRect(R.left(), R.top(), R.width() - 1, 1), TopLeft);
    P.fillRect(QRect(R.left(), R.top(), 1, R.height() - 1), TopLeft);
    P.fillRect(QRect(R.left(), R.bottom(), R.width(), 1), BottomRight);
    P.fillRect(QRect(R.right(), R.top(), 1, R.height()), BottomRight);
}

void DrawCheckBox(QPainter& P, QRect Box, UINT State) {
    const bool Inactive = State & DFCS_INACTIVE;
    const QColor Fill = (Inactive || (State & DFCS_PUSHED)) ? Sys(clBtnFace) : Sys(clWindow);
    if (State & (DFCS_FLAT | DFCS_MONO)) {
        P.fillRect(Box, Fill);
        Edge(P, Box, Sys(clBtnShadow), Sys(clBtnShadow));
    } else {
        // Two nested one-pixel edges, dark at the top left and light at the bottom right, make the
        // box look sunken. The fill starts two pixels in, so a box of 13 has a field of 9 by 9.
        Edge(P, Box, Sys(clBtnShadow), Sys(clBtnHighlight));
        QRect Inner = Box.adjusted(1, 1, -1, -1);
        Edge(P, Inner, Sys(cl3DDkShadow), Sys(cl3DLight));
        P.fillRect(Inner.adjusted(1, 1, -1, -1), Fill);
    }
    if (State & DFCS_CHECKED)
        DrawCheckMark(P, Box, Inactive ? Sys(clBtnShadow) : Sys(clWindowText));
}

void DrawRadio(QPainter& P, QRect Box, UINT State) {
    const bool Inactive = State & DFCS_INACTIVE;
    const QColor Fill = (Inactive || (State & DFCS_PUSHED)) ? Sys(clBtnFace) : Sys(clWindow);
    P.setRenderHint(QPainter::Antialiasing, true);
    // Moved in by half a pixel, so that a pen one pixel wide runs along pixel centres and stays
    // inside the box.
    QRectF R = QRectF(Box).adjusted(0.5, 0.5, -0.5, -0.5);
    P.setPen(Qt::NoPen);
    P.setBrush(Fill);
    P.drawEllipse(R);
    P.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. A half
    // circle from 45 covers the top left, and one from 225 the bottom right, which gives the ring
    // the same sunken light as the check box.
    auto Arc = [&](const QRectF& Area, const QColor& Color, int Start) {
        P.setPen(QPen(Color, 1.0));
        P.drawArc(Area, Start * 16, 180 * 16);
    };
    if (State & (DFCS_FLAT | DFCS_MONO)) {
        P.setPen(QPen(Sys(clBtnShadow), 1.0));
        P.drawEllipse(R);
    } else {
        Arc(R, Sys(clBtnShadow), 45);
        Arc(R, Sys(clBtnHighlight), 225);
        QRectF Inner = R.adjusted(1, 1, -1, -1);
        Arc(Inner, Sys(cl3DDkShadow), 45);
        Arc(Inner, Sys(cl3DLight), 225);
    }
    if (State & DFCS_CHECKED) {
        // The dot scales with the box: a side of 13 gives D = 4 and a radius of 2.25.
        qreal D = Box.width() * 4.0 / 13.0;
        QPointF C = R.center();
        P.setPen(Qt::NoPen);
        P.setBrush(Inactive ? Sys(clBtnShadow) : Sys(clWindowText));
        P.drawEllipse(C, D / 2 + 0.25, D / 2 + 0.25);
    }
}

// Pushed is tested before flat, so a flat button that is held down still gets the sunken edges.
// Pushing puts the dark colours at the top left and the light ones at the bottom right.
void DrawPushButton(QPainter& P, const QRect& R, UINT State) {
    P.fillRect(R, Sys(clBtnFace));
    if (State & DFCS_PUSHED) {
        Edge(P, R, Sys(cl3DDkShadow), Sys(clBtnHighlight));
        Edge(P, R.adjusted(1, 1, -1, -1), Sys(clBtnShadow), Sys(cl3DLight));
    } else if (State & DFCS_FLAT) {
        Edge(P, R, Sys(clBtnShadow), Sys(clBtnShadow));
    } else {
        Edge(P, R, Sys(clBtnHighlight), Sys(cl3DDkShadow));
        Edge(P, R.adjusted(1, 1, -1, -1), Sys(cl3DLight), Sys(clBtnShadow));
    }
}

} // namespace

// Only DFC_BUTTON is drawn; for other types the result is false and nothing is painted. Without a
// push or radio flag the control is a check box.
bool DcDrawFrameControl(DeviceContext& DC, TRect& Rect, UINT Type, UINT State) {
    if (Type != DFC_BUTTON || Rect.IsEmpty()) return false;
    QPainter* P = DC.Begin();
    if (!P) return false;
    QRect R(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    if (State & DFCS_BUTTONPUSH) {
        DrawPushButton(*P, R, State);
        return true;
    }
    // Radio buttons and check boxes are square and centred in the rectangle: in 40 by 13 the side
    // is 13 and the box starts 13 from the left.
    const int Side = std::min(R.width(), R.height());
    QRect Box(R.left() + (R.width() - Side) / 2, R.top() + (R.height() - Side) / 2, Side, Side);
    if (State & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) DrawRadio(*P, Box, State);
    else DrawCheckBox(*P, Box, State);
    // DrawRadio switches antialiasing on and leaves it so.
    P->setRenderHint(QPainter::Antialiasing, false);
    return true;
}

namespace {

// Inverts the dots in the target's pixels as the painter's pen of one logical pixel
// covers them: at ratio 1 the dot's pixel, at ratio 2 the two by two device pixels
// centred on the dot's top-left corner. False at other ratios.
bool InvertDotsStraight(const RasterTarget& Target, const QPolygon& Dots) {
    const int S = Target.Scale;
    // Returns before any pixel is touched, so the caller can still draw the same dots with the
    // painter.
    if (S != 1 && S != 2) return false;
    const int Shift = S == 2 ? -1 : 0;
    // A pixel lying in two of these rectangles would be inverted twice and so not at all; the loop
    // relies on them not overlapping.
    for (const QRect& Clip : Target.Clip) {
        const int Left = Clip.left(), Top = Clip.top(), Right = Clip.right(), Bottom = Clip.bottom();
        for (const QPoint& D : Dots) {
            // At ratio 2 with no offset, the dot (5, 3) covers device columns 9 to 10 and rows 5
            // to 6. The loops below cut this to the clip, whose edges are inclusive, and flip the
            // low 24 bits of each pixel, leaving the top byte as it is.
            const int X0 = D.x() * S + Target.Dx + Shift, Y0 = D.y() * S + Target.Dy + Shift;
            for (int Y = std::max(Y0, Top); Y <= std::min(Y0 + S - 1, Bottom); ++Y)
                for (int X = std::max(X0, Left); X <= std::min(X0 + S - 1, Right); ++X)
                    Target.Bits[ptrdiff_t(Y) * Target.Stride + X] ^= 0x00FFFFFFu;
        }
    }
    return true;
}

} // namespace

// Every other pixel of the rectangle's edge inverted, so a second call removes it. The
// dots are gathered first and inverted in the pixels, or handed to the painter in one
// call: drawn one by one, each paid the painter's whole set-up.
bool DcDrawFocusRect(DeviceContext& DC, const TRect& Rect) {
    if (Rect.IsEmpty()) return false;
    QPainter* P = DC.Begin();
    if (!P) return false;
    QPolygon Dots;
    Dots.reserve(Rect.Width() + Rect.Height());
    // The pattern counts from the rectangle's own corner, so the same rectangle yields the same
    // dots on each call, which the removal by a second call depends on.
    auto Dot = [&](int X, int Y) {
        if (((X - Rect.Left) + (Y - Rect.Top)) % 2 == 0) Dots.append(QPoint(X, Y));
    };
    for (int X = Rect.Left; X < Rect.Right; ++X) {
        Dot(X, Rect.Top);
        // In a rectangle one pixel high the top and bottom edges coincide; listing a dot twice
        // would invert it back. The side edges have the same guard for a width of one.
        if (Rect.Bottom - 1 > Rect.Top) Dot(X, Rect.Bottom - 1);
    }
    // The corners already belong to the horizontal edges, so the sides leave them out. A rectangle
    // of 4 by 3 gives two dots at the top, two at the bottom and one on the right side.
    for (int Y = Rect.Top + 1; Y < Rect.Bottom - 1; ++Y) {
        Dot(Rect.Left, Y);
        if (Rect.Right - 1 > Rect.Left) Dot(Rect.Right - 1, Y);
    }
    if (const RasterTarget* Target = GStraightFigures ? DC.PaintableTarget(*P) : nullptr)
        if (InvertDotsStraight(*Target, Dots)) return true;
    // XOR with white inverts the colour beneath, the counterpart of the direct way above.
    P->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    P->setPen(QPen(Qt::white, 1));
    P->drawPoints(Dots);
    // Puts the normal mode back, so that later drawing with this painter is not XORed as well.
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

} // namespace vcl::qt

namespace vcl {

using namespace vcl::qt;

// Like the other functions here that take an HDC, it reports failure when FindDC finds no context,
// and leaves the output untouched.
bool GetTextMetrics(HDC DC, TTextMetric& Metric) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return false;
    Metric = Context->CurrentFace().Metrics();
    return true;
}

// The height is that of one line of the font, whatever the text contains, even when it is empty.
bool GetTextExtentPoint32(HDC DC, const String& Text, TSize& Size) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return false;
    FontFace& Face = Context->CurrentFace();
    Size = TSize(MeasureUtf8(Face, Text), Face.Metrics().tmHeight);
    return true;
}

// Rect is both input and output, as DT_CALCRECT writes the measured size back through it. The
// result is 0 without a context or a rectangle.
int DrawText(HDC DC, const String& Text, int Count, TRect* Rect, UINT Format) {
    DeviceContext* Context = FindDC(DC);
    if (!Context || !Rect) return 0;
    return DcDrawText(*Context, Text, Count, *Rect, Format);
}

bool TextOut(HDC DC, int X, int Y, const String& Text) {
    DeviceContext* Context = FindDC(DC);
    return Context && DcTextOut(*Context, X, Y, Text, nullptr, false);
}

bool DrawFrameControl(HDC DC, TRect& Rect, UINT Type, UINT State) {
    DeviceContext* Context = FindDC(DC);
    return Context && DcDrawFrameControl(*Context, Rect, Type, State);
}

bool DrawFocusRect(HDC DC, const TRect& Rect) {
    DeviceContext* Context = FindDC(DC);
    return Context && DcDrawFocusRect(*Context, Rect);
}

UINT TextFormatFlags(TTextFormat Format) {
    static const std::pair<TTextFormats, UINT> Map[] = {
        {tfBottom, DT_BOTTOM}, {tfCalcRect, DT_CALCRECT}, {tfCenter, DT_CENTER},
        {tfEditControl, DT_EDITCONTROL}, {tfEndEllipsis, DT_END_ELLIPSIS},
        {tfPathEllipsis, DT_PATH_ELLIPSIS}, {tfExpandTabs, DT_EXPANDTABS},
        {tfExternalLeading, DT_EXTERNALLEADING}, {tfLeft, DT_LEFT},
        {tfModifyString, DT_MODIFYSTRING}, {tfNoClip, DT_NOCLIP}, {tfNoPrefix, DT_NOPREFIX},
        {tfRight, DT_RIGHT}, {tfRtlReading, DT_RTLREADING}, {tfSingleLine, DT_SINGLELINE},
        {tfTop, DT_TOP}, {tfVerticalCenter, DT_VCENTER}, {tfWordBreak, DT_WORDBREAK},
        {tfHidePrefix, DT_HIDEPREFIX}, {tfNoFullWidthCharBreak, DT_NOFULLWIDTHCHARBREAK},
        {tfPrefixOnly, DT_PREFIXONLY}, {tfTabStop, DT_TABSTOP}, {tfWordEllipsis, DT_WORD_ELLIPSIS},
    };
    UINT Flags = 0;
    // Each member of the set adds its flag independently; conflicts such as centre with right are
    // settled later, by the order of the tests in LineX and DcDrawText.
    for (const auto& [Item, Flag] : Map)
        if (Format.Contains(Item)) Flags |= Flag;
    return Flags;
}

} // namespace vcl

namespace vcl::qt {

// ---------------------------------------------------------------------------
// The canvas surface's text
// ---------------------------------------------------------------------------

int DeviceContext::TextOut(int X, int Y, std::string_view Text, const TRect* Clip, bool Opaque) {
    int Width = 0;
    DcTextOut(*this, X, Y, Text, Clip, Opaque, &Width);
    return Width;
}

// The count of -1 takes the whole text.
int DeviceContext::DrawText(const String& Text, TRect& Rect, UINT Flags) { return DcDrawText(*this, Text, -1, Rect, Flags); }

int DeviceContext::TextWidth(std::string_view Text) { return MeasureUtf8(CurrentFace(), Text); }

} // namespace vcl::qt
