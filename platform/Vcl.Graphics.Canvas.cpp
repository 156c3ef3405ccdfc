// TCanvas: its font, pen and brush handed to the surface behind its handle when the
// surface does not hold them already, change notifications around every drawing, and
// each operation forwarded to the surface.
#include "Vcl.Graphics.h"
#include "Vcl.Graphics.Surface.h"

namespace vcl {

// ---------------------------------------------------------------------------
// Construction and the surface
// ---------------------------------------------------------------------------

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    // The handlers only mark the object as no longer valid on the surface. RequiredState hands it
    // over at the next use, so setting a font's name, size and colour in a row costs one
    // selection, not three.
    FFont->SetOnChange([this](TObject*) { FontChanged(); });
    FPen->SetOnChange([this](TObject*) { PenChanged(); });
    FBrush->SetOnChange([this](TObject*) { BrushChanged(); });
}

TCanvas::~TCanvas() {
    // The surface can outlive the canvas, so its pointers back are cleared here. Each is tested
    // first, because another canvas may have taken over the context since, and its claim must
    // stay.
    if (TCanvasSurface* S = FindSurface(FHandle)) {
        if (S->Canvas() == this) S->SetCanvas(nullptr);
        if (S->StateOwner() == this) S->ForgetStateOwner();
    }
    // Only the context made by CreateHandle is deleted. One passed to SetHandle belongs to whoever
    // supplied it.
    if (FOwnDC) DeleteDC(FOwnDC);
}

void TCanvas::FontChanged() { FState -= csFontValid; }
void TCanvas::PenChanged() { FState -= csPenValid; }
void TCanvas::BrushChanged() { FState -= csBrushValid; }

void TCanvas::CreateHandle() {
    // FOwnDC survives a switch to another handle, so a canvas later set back to a null handle
    // reuses it and does not create a second one.
    if (!FOwnDC) FOwnDC = CreateCompatibleDC(nullptr);
    SetHandle(FOwnDC);
}

HDC TCanvas::Handle() {
    // Called for its effects: it creates a context if there is none and selects the canvas's font,
    // pen and brush. Context calls made with the returned handle therefore see the current
    // objects.
    Surface();
    return FHandle;
}

// The way in for the drawing methods: it makes sure a handle exists, finds the surface behind it
// and brings its font, pen and brush up to date. The result is null when the handle has no
// surface, and callers must then do nothing or return a neutral value.
TCanvasSurface* TCanvas::Surface() {
    if (!FHandle) CreateHandle();
    TCanvasSurface* S = FindSurface(FHandle);
    if (S) RequiredState(*S);
    return S;
}

void TCanvas::SetHandle(HDC Value) {
    if (Value == FHandle) return;
    // The old surface is released only if it still names this canvas; another canvas attached to
    // it later keeps its place.
    if (TCanvasSurface* Old = FindSurface(FHandle); Old && Old->Canvas() == this) Old->SetCanvas(nullptr);
    FHandle = Value;
    // The new surface knows nothing of this canvas's objects, so every valid mark is dropped and
    // the next use selects all three again.
    FState = {};
    if (TCanvasSurface* S = FindSurface(FHandle)) {
        S->SetCanvas(this);
        FState += csHandleValid;
    }
}

// Nothing is deselected on the context itself. Dropping the marks makes the next Surface() call
// hand over font, pen and brush again.
void TCanvas::DeselectHandles() { FState = FHandle ? TCanvasState{csHandleValid} : TCanvasState{}; }

void TCanvas::Refresh() { DeselectHandles(); }

// What the surface holds is handed over again once anyone else changed it (another
// canvas on the same context, a context call) or the canvas's own objects changed.
void TCanvas::RequiredState(TCanvasSurface& S) {
    // With canvases A and B on one context, B's drawing makes B the owner. When A draws next it
    // finds another owner, distrusts its own marks and selects its three objects again, so it
    // never draws with B's pen.
    if (S.StateOwner() != this) {
        FState = {csHandleValid};
        S.SetStateOwner(this);
    }
    if (!FState.Contains(csFontValid)) S.SelectFont(*FFont);
    if (!FState.Contains(csPenValid)) S.SelectPen(*FPen);
    if (!FState.Contains(csBrushValid)) S.SelectBrush(*FBrush);
    FState = {csHandleValid, csFontValid, csPenValid, csBrushValid};
}

void TCanvas::Changing() {
    if (FOnChanging) FOnChanging(this);
}

void TCanvas::Changed() {
    if (FOnChange) FOnChange(this);
}

TPoint TCanvas::PenPos() const {
    // The surface is looked up directly and not through Surface(), so asking for the position
    // neither creates a context nor selects anything.
    TCanvasSurface* S = FindSurface(FHandle);
    return S ? S->PenPos() : TPoint();
}

void TCanvas::SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }

// ---------------------------------------------------------------------------
// Lines and shapes
// ---------------------------------------------------------------------------

void TCanvas::MoveTo(int X, int Y) {
    // Moving the pen paints nothing, so no change is announced.
    if (TCanvasSurface* S = Surface()) S->SetPenPos(TPoint(X, Y));
}

void TCanvas::LineTo(int X, int Y) {
    // The order is the same in the drawing methods below: get the surface, leave if there is
    // nothing to draw, and only then call Changing, so that a skipped drawing raises neither
    // event.
    TCanvasSurface* S = Surface();
    if (!S) return;
    Changing();
    S->LineTo(X, Y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
    TCanvasSurface* S = Surface();
    if (!S || Points.size() < 2) return;
    Changing();
    S->Polyline(Points);
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
    TCanvasSurface* S = Surface();
    if (!S || Points.size() < 2) return;
    Changing();
    S->Polygon(Points);
    Changed();
}

namespace {

// A clear brush or the colour clNone would leave no mark, so FillRect and FrameRect return before
// notifying anyone.
bool BrushPaints(const TBrush& Brush) { return Brush.Style() != bsClear && Brush.Color() != clNone; }

} // namespace

void TCanvas::FillRect(const TRect& Rect) {
    TCanvasSurface* S = Surface();
    if (!S || Rect.IsEmpty() || !BrushPaints(*FBrush)) return;
    Changing();
    S->FillRect(Rect);
    Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
    TCanvasSurface* S = Surface();
    if (!S || Rect.IsEmpty() || !BrushPaints(*FBrush)) return;
    Changing();
    S->FrameRect(Rect);
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    TCanvasSurface* S = Surface();
    // Corners in the wrong order are skipped, not swapped: X1 = 10 with X2 = 0 draws nothing.
    if (!S || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    S->Rectangle(TRect(X1, Y1, X2, Y2));
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    TCanvasSurface* S = Surface();
    if (!S || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    S->RoundRect(TRect(X1, Y1, X2, Y2), X3, Y3);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    TCanvasSurface* S = Surface();
    if (!S || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    S->Ellipse(TRect(X1, Y1, X2, Y2));
    Changed();
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    TCanvasSurface* S = Surface();
    // The first four values bound the whole ellipse and must span an area. The two points that
    // follow are passed on without a check.
    if (!S || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    S->Arc(TRect(X1, Y1, X2, Y2), TPoint(X3, Y3), TPoint(X4, Y4));
    Changed();
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    TCanvasSurface* S = Surface();
    if (!S || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    S->Pie(TRect(X1, Y1, X2, Y2), TPoint(X3, Y3), TPoint(X4, Y4));
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
    TCanvasSurface* S = Surface();
    if (!S) return;
    Changing();
    S->DrawFocusRect(Rect);
    Changed();
}

void TCanvas::GradientFill(const TRect& Rect, TColor From, TColor To, bool Vertical) {
    TCanvasSurface* S = Surface();
    if (!S || Rect.IsEmpty()) return;
    Changing();
    S->GradientFill(Rect, From, To, Vertical);
    Changed();
}

bool TCanvas::DrawFrameControl(TRect& Rect, UINT Type, UINT State) {
    TCanvasSurface* S = Surface();
    if (!S) return false;
    Changing();
    const bool Done = S->DrawFrameControl(Rect, Type, State);
    Changed();
    return Done;
}

double TCanvas::DevicePixelRatio() {
    TCanvasSurface* S = Surface();
    return S ? S->DevicePixelRatio() : 1.0;
}

TColor TCanvas::Pixels(int X, int Y) { return GetPixel(Handle(), X, Y); }

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    Changing();
    SetPixel(Handle(), X, Y, Value);
    Changed();
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
    TCanvasSurface* S = Surface();
    if (!S) return;
    Changing();
    const int Width = S->TextOut(X, Y, Text, nullptr, false);
    // The pen is left at the end of the text so that more can follow: text 35 wide drawn at X = 10
    // leaves it at X = 45. Under TA_UPDATECP this step is left out and the pen stays where the
    // surface put it.
    if (!(S->TextAlign() & TA_UPDATECP)) S->SetPenPos(TPoint(X + Width, Y));
    Changed();
}

// The text cell is filled first unless the brush is clear.
void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
    TCanvasSurface* S = Surface();
    if (!S) return;
    Changing();
    S->TextOut(X, Y, Text, &Rect, FBrush->Style() != bsClear);
    Changed();
}

void TCanvas::TextRect(TRect& Rect, String& Text, TTextFormat TextFormat) {
    // Going through DrawText means that a format yielding DT_CALCRECT only measures and raises no
    // events.
    DrawText(Text, Rect, TextFormatFlags(TextFormat));
}

int TCanvas::TextWidth(const String& Text) {
    TCanvasSurface* S = Surface();
    return S ? S->TextWidth(Text) : 0;
}

namespace {

// The advances of a canvas without a surface: it measures nothing.
class TNoAdvances : public TFontAdvances {
protected:
    int MeasureAdvance(char32_t) override { return 0; }
};

} // namespace

TFontAdvances& TCanvas::FontAdvances() {
    // One table serves all canvases without a surface, since its answers are 0 for any character.
    // Being static, it also stays valid after the canvas that returned it is gone.
    static TNoAdvances None;
    TCanvasSurface* S = Surface();
    return S ? S->FontAdvances() : None;
}

// The text is ignored: an empty string and a long one give the same height, which depends on the
// surface's selected font alone.
int TCanvas::TextHeight(const String&) {
    TCanvasSurface* S = Surface();
    return S ? S->TextHeight() : 0;
}

TSize TCanvas::TextExtent(const String& Text) {
    TCanvasSurface* S = Surface();
    return S ? TSize(S->TextWidth(Text), S->TextHeight()) : TSize();
}

// Measuring (DT_CALCRECT) changes nothing, so it notifies nobody.
int TCanvas::DrawText(const String& Text, TRect& Rect, UINT Flags) {
    TCanvasSurface* S = Surface();
    if (!S) return 0;
    if (Flags & DT_CALCRECT) return S->DrawText(Text, Rect, Flags);
    Changing();
    const int Height = S->DrawText(Text, Rect, Flags);
    Changed();
    return Height;
}

// The vcl:: prefix is needed because the member of the same name hides the free function. Handle()
// selects the canvas's font first, so the metrics are those of the current font.
bool TCanvas::GetTextMetrics(TTextMetric& Metric) { return vcl::GetTextMetrics(Handle(), Metric); }
UINT TCanvas::SetTextAlign(UINT Align) { return vcl::SetTextAlign(Handle(), Align); }
UINT TCanvas::GetTextAlign() { return vcl::GetTextAlign(Handle()); }

// ---------------------------------------------------------------------------
// Clipping
// ---------------------------------------------------------------------------

TRect TCanvas::ClipRect() {
    TRect R;
    GetClipBox(Handle(), &R);
    return R;
}

void TCanvas::SetClipRect(const TRect& Rect) {
    if (TCanvasSurface* S = Surface()) S->SetClipRect(Rect);
}

void TCanvas::IntersectClipRect(const TRect& Rect) {
    vcl::IntersectClipRect(Handle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

void TCanvas::ExcludeClipRect(const TRect& Rect) {
    vcl::ExcludeClipRect(Handle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

void TCanvas::ResetClipRect() {
    if (TCanvasSurface* S = Surface()) S->ResetClipRect();
}

// ---------------------------------------------------------------------------
// Copies and graphics
// ---------------------------------------------------------------------------

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    Changing();
    // Differing sizes are scaled: a 10 x 10 source copied into a 20 x 20 destination is doubled.
    // FCopyMode decides how source and destination pixels combine.
    StretchBlt(Handle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->Handle(),
               Source.Left, Source.Top, Source.Width(), Source.Height(), FCopyMode);
    Changed();
}

void TCanvas::TransparentBlt(const TRect& Dest, TCanvas* Source, const TRect& SourceRect, TColor Transparent) {
    if (!Source) return;
    Changing();
    vcl::TransparentBlt(Handle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source->Handle(),
                        SourceRect.Left, SourceRect.Top, SourceRect.Width(), SourceRect.Height(),
                        Transparent);
    Changed();
}

// The bitmap with pixels of Color replaced by the brush (the platform's BrushCopy).
void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    if (!Bitmap) return;
    Changing();
    // The fill must come first: the copy that follows leaves out pixels of Color, and the brush
    // shows through there. Both calls raise their own events, so with a painting brush OnChange
    // fires three times for one BrushCopy.
    FillRect(Dest);
    TransparentBlt(Dest, Bitmap->Canvas(), Source, Color);
    Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Changing();
    // The graphic paints itself. Bitmaps and icons do so through the canvas's handle, which raises
    // no canvas events, so the pair around this call is what tells listeners.
    Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
    Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic, uint8_t Opacity) {
    if (!Graphic || Graphic->Empty()) return;
    // The surface does this drawing because TGraphic::Draw has no parameter for opacity.
    TCanvasSurface* S = Surface();
    if (!S) return;
    Changing();
    S->DrawBlended(X, Y, *Graphic, Opacity);
    Changed();
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty() || Rect.IsEmpty()) return;
    Changing();
    Graphic->Draw(this, Rect);
    Changed();
}

} // namespace vcl
