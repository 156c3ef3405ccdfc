// TWinControl: aligning and anchoring its children, the client rectangle and
// sizing to its contents.
#include "Vcl.Controls.h"

#include <algorithm>
#include <vector>

namespace vcl {

// ---- alignment ----------------------------------------------------------------------------

void TWinControl::DisableAlign() { ++FAlignLevel; }

// Calls nest: after two DisableAlign calls only the second EnableAlign brings the level from 2 to
// 0, and only then does a layout that AlignChildren put off take place. A surplus call at level 0
// changes nothing, so the level can't go negative.
void TWinControl::EnableAlign() {
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FRealignPending) Realign();
}

void TWinControl::Realign() { AlignChildren(); }

void TWinControl::AlignChildren() {
    // While alignment is disabled, or a pass is already moving children, a request is only
    // recorded. This keeps a resize caused by SetBounds inside a pass from starting a second pass
    // within the first.
    if (FAlignLevel > 0 || FAligning) { FRealignPending = true; return; }
    // Nothing is recorded while loading, because Loaded calls Realign itself.
    if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading)) return;
    FRealignPending = false;
    FAligning = true;
    try {
        TRect R = ClientRect();
        AdjustClientRect(R);
        AlignControls(nullptr, R);
    } catch (...) {
        // If the flag stayed set after an exception, every later call would return early and the
        // children would never be aligned again.
        FAligning = false;
        throw;
    }
    FAligning = false;
    // Runs after FAligning is cleared, so an alignment request made by the resize is carried out
    // rather than just marked as pending.
    if (AutoSize()) AdjustSize();
}

// Takes the border width off all four sides, then the padding off each side. With a client area of
// 200 by 100, a border of 2 and a left padding of 5, the result runs from (7, 2) to (198, 98). The
// result isn't clamped here; PlaceAligned guards against negative sizes.
void TWinControl::AdjustClientRect(TRect& Rect) const {
    Rect.Inflate(-FBorderWidth, -FBorderWidth);
    Rect.Left += FPadding->Left();
    Rect.Top += FPadding->Top();
    Rect.Right -= FPadding->Right();
    Rect.Bottom -= FPadding->Bottom();
}

// The origin is always (0, 0), and a frame larger than the control gives an empty area, not a
// negative one.
TRect TWinControl::ClientRect() const {
    const TRect Insets = NonClientInsets();
    return Rect(0, 0, std::max(0, Width() - Insets.Left - Insets.Right),
                std::max(0, Height() - Insets.Top - Insets.Bottom));
}

// Keeps the stored distance to the right and bottom edges. With Client.Right 300, FAnchorRight 10
// and L 20, a child anchored left and right gets width 270; anchored right only, with width 80, it
// moves to 210. A child whose rules aren't valid gets them updated and has no bounds computed in
// this pass.
void TWinControl::ApplyAnchors(TControl* Child, const TRect& Client) {
    if (!Child->FAnchorRulesValid) { Child->UpdateAnchorRules(); return; }
    const TAnchors A = Child->Anchors();
    int L = Child->Left(), T = Child->Top(), W = Child->Width(), H = Child->Height();
    if (A.Contains(akRight)) {
        if (A.Contains(akLeft)) W = Client.Right - Child->FAnchorRight - L;
        else L = Client.Right - Child->FAnchorRight - W;
    }
    if (A.Contains(akBottom)) {
        if (A.Contains(akTop)) H = Client.Bottom - Child->FAnchorBottom - T;
        else T = Client.Bottom - Child->FAnchorBottom - H;
    }
    Child->SetBounds(L, T, std::max(0, W), std::max(0, H));
}

namespace {

struct MarginsOf {
    int L = 0, T = 0, R = 0, B = 0;
    // The margins stay 0 unless AlignWithMargins is set, so PlaceAligned needs no special case.
    explicit MarginsOf(const TControl* C) {
        if (!C->AlignWithMargins()) return;
        L = C->Margins()->Left(); T = C->Margins()->Top();
        R = C->Margins()->Right(); B = C->Margins()->Bottom();
    }
};

// Aligned controls are placed in the order of their current position along the
// alignment's edge; ties keep the z-order.
bool PlacedBefore(TAlign Align, const TControl* A, const TControl* B) {
    switch (Align) {
    case alTop: return A->Top() < B->Top();
    // Bottom and right compare far edges, largest first: a control ending at 100 is placed before
    // one ending at 80 and so stays nearer the edge.
    case alBottom: return A->Top() + A->Height() > B->Top() + B->Height();
    case alLeft: return A->Left() < B->Left();
    case alRight: return A->Left() + A->Width() > B->Left() + B->Width();
    default: return false;
    }
}

void PlaceAligned(TControl* C, TAlign Align, TRect& R) {
    const MarginsOf M(C);
    const int FullW = std::max(0, R.Width() - M.L - M.R);
    const int FullH = std::max(0, R.Height() - M.T - M.B);
    switch (Align) {
    case alTop:
        C->SetBounds(R.Left + M.L, R.Top + M.T, FullW, C->Height());
        // The height is read again after SetBounds, so the strip matches the size the control
        // really has.
        R.Top += C->Height() + M.T + M.B;
        break;
    case alBottom:
        C->SetBounds(R.Left + M.L, R.Bottom - M.B - C->Height(), FullW, C->Height());
        R.Bottom -= C->Height() + M.T + M.B;
        break;
    case alLeft:
        C->SetBounds(R.Left + M.L, R.Top + M.T, C->Width(), FullH);
        R.Left += C->Width() + M.L + M.R;
        break;
    case alRight:
        C->SetBounds(R.Right - M.R - C->Width(), R.Top + M.T, C->Width(), FullH);
        R.Right -= C->Width() + M.L + M.R;
        break;
    case alClient:
        // R isn't reduced, so several alClient controls share the same rectangle.
        C->SetBounds(R.Left + M.L, R.Top + M.T, FullW, FullH);
        break;
    default:
        break;
    }
}

} // namespace

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    // Rect shrinks below, but anchored children are measured against the whole area.
    const TRect Client = Rect;
    for (TControl* C : std::vector<TControl*>(FControls.begin(), FControls.end()))
        if (C->Align() == alNone) ApplyAnchors(C, Client);
    // Top and bottom come first and span the full width; left and right share the height between
    // them, and alClient gets what remains.
    for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> List;
        for (TControl* C : FControls)
            if (C->Align() == Align && (C->Visible() || ComponentState().Contains(csDesigning))) List.push_back(C);
        std::stable_sort(List.begin(), List.end(),
                         [Align](const TControl* A, const TControl* B) { return PlacedBefore(Align, A, B); });
        for (TControl* C : List) PlaceAligned(C, Align, Rect);
    }
}

// Sizes to the furthest right and bottom edges of the visible children. With a right edge of 120,
// padding 5, border 2 and a frame of 4, the width is 131. Left and top padding aren't added, as
// child positions already count from the client origin. Without visible children it returns false
// and leaves both sizes untouched.
bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight) {
    int Right = 0, Bottom = 0;
    bool Any = false;
    for (TControl* C : FControls) {
        if (!C->Visible()) continue;
        const TRect R = C->MarginRect();
        Right = std::max(Right, R.Right);
        Bottom = std::max(Bottom, R.Bottom);
        Any = true;
    }
    if (!Any) return false;
    const int FrameW = Width() - ClientWidth(), FrameH = Height() - ClientHeight();
    NewWidth = Right + FPadding->Right() + FBorderWidth + FrameW;
    NewHeight = Bottom + FPadding->Bottom() + FBorderWidth + FrameH;
    return true;
}

} // namespace vcl
