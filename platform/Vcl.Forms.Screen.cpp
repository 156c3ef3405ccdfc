// The screen: its forms in activation order, the active form and control, the
// displays, the cursor shown over every window and the installed fonts.
#include "Vcl.Forms.h"
#include "Vcl.Forms.WindowSystem.h"

#include <algorithm>

#include "System.SysUtils.h"

namespace vcl {

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
    FHintFont = std::make_unique<TFont>();
    FMessageFont = std::make_unique<TFont>();
}

TScreen::~TScreen() {
    if (FCursor != crDefault) ScreenBackend().EndCursorOverride();
}

// ---- the form list ----------------------------------------------------------------------

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    // A removed form gets no CM_DEACTIVATE, and no other form is activated in its place;
    // ActiveForm answers null until the next SetFocusedForm.
    if (FFocusedForm == Form) {
        FFocusedForm = nullptr;
        if (FOnActiveFormChange) FOnActiveFormChange(this);
    }
}

TCustomForm* TScreen::ActiveForm() const { return FFocusedForm; }

TWinControl* TScreen::ActiveControl() const { return FFocusedForm ? FFocusedForm->FocusedControl() : nullptr; }

void TScreen::SetFocusedForm(TCustomForm* Form) {
    if (FFocusedForm == Form) return;
    TCustomForm* Old = FFocusedForm;
    // Set before any message goes out, so a handler that asks for the same form again returns at
    // the first test instead of recursing.
    FFocusedForm = Form;
    if (Form) {
        auto It = std::find(FForms.begin(), FForms.end(), Form);
        // The front of the list is the form activated last: with A, B, C, activating C gives C, A,
        // B. A form that is not listed is not added.
        if (It != FForms.end()) { FForms.erase(It); FForms.insert(FForms.begin(), Form); }
    }
    if (Old) Old->Perform(CM_DEACTIVATE, 0, 0);
    // The old form's deactivate handler may have activated yet another form; that nested call has
    // done its own activation, so this one must not take it back.
    if (Form && FFocusedForm == Form) {
        if (Form->HandleAllocated()) SetActiveWindow(Form->Handle());
        Form->Perform(CM_ACTIVATE, 0, 0);
    }
    if (FOnActiveFormChange) FOnActiveFormChange(this);
}

void TScreen::ActiveControlChanged() {
    if (FOnActiveControlChange) FOnActiveControlChange(this);
}

// ---- cursor and resolution ----------------------------------------------------------------

void TScreen::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    const bool HadOverride = FCursor != crDefault;
    FCursor = Value;
    TScreenBackend& Backend = ScreenBackend();
    if (!Backend.Running()) return;
    // A change between two non-default cursors replaces the override rather than stacking a second
    // one, so a single return to crDefault ends it.
    if (Value == crDefault) {
        if (HadOverride) Backend.EndCursorOverride();
    } else if (HadOverride) {
        Backend.ChangeCursorOverride(Value);
    } else {
        Backend.BeginCursorOverride(Value);
    }
}

void TScreen::SetPixelsPerInch(int Value) {
    if (Value <= 0) return;
    FPixelsPerInch = Value;
    // The function looks Screen up at each call instead of capturing this, and so answers 96 once
    // Screen is null.
    SetScreenPixelsPerInchProvider([] { return Screen ? Screen->PixelsPerInch() : 96; });
}

// ---- the displays ---------------------------------------------------------------------------

void TScreen::UpdateMonitors() const {
    // The list owns its monitors, so a rebuild destroys them and invalidates pointers handed out
    // earlier by Monitors or MonitorFromPoint.
    FMonitors.clear();
    int Index = 0;
    for (const TDisplayInfo& Display : ScreenBackend().Displays()) {
        auto M = std::make_unique<TMonitor>();
        M->FMonitorNum = Index;
        // Counting from one keeps the first display's handle from being null.
        M->FHandle = reinterpret_cast<HMONITOR>(static_cast<intptr_t>(Index + 1));
        M->FPrimary = Display.Primary;
        M->FBounds = Display.Bounds;
        M->FWorkarea = Display.Workarea;
        M->FPixelsPerInch = FPixelsPerInch;
        M->FDevicePixelRatio = Display.DevicePixelRatio;
        FMonitors.push_back(std::move(M));
        ++Index;
    }
    // A desktop without displays (some headless set-ups) still places forms on one.
    if (FMonitors.empty()) {
        auto M = std::make_unique<TMonitor>();
        M->FHandle = reinterpret_cast<HMONITOR>(static_cast<intptr_t>(1));
        M->FPrimary = true;
        M->FBounds = M->FWorkarea = Rect(0, 0, 1024, 768);
        FMonitors.push_back(std::move(M));
    }
}

int TScreen::MonitorCount() const {
    // The displays are read on first use. UpdateMonitors leaves at least one entry, which is why
    // callers may use Monitors(0) without a check.
    if (FMonitors.empty()) UpdateMonitors();
    return static_cast<int>(FMonitors.size());
}

TMonitor* TScreen::Monitors(int Index) const {
    if (FMonitors.empty()) UpdateMonitors();
    if (Index < 0 || Index >= static_cast<int>(FMonitors.size())) throw EListError("List index out of bounds");
    return FMonitors[static_cast<size_t>(Index)].get();
}

TMonitor* TScreen::PrimaryMonitor() const {
    for (int I = 0; I < MonitorCount(); ++I)
        if (Monitors(I)->Primary()) return Monitors(I);
    // When no display is marked primary, the first one serves.
    return Monitors(0);
}

TMonitor* TScreen::MonitorFromPoint(TPoint P) const {
    TMonitor* Best = nullptr;
    // A negative distance means that no monitor has been measured yet, so the first one is taken
    // whatever its distance.
    long BestDistance = -1;
    for (int I = 0; I < MonitorCount(); ++I) {
        TMonitor* M = Monitors(I);
        const TRect R = M->BoundsRect();
        if (R.Contains(P)) return M;
        // Right and Bottom lie just outside the display, hence the + 1: with Right at 1024, a
        // point at X 1024 is 1 pixel away and one at 1030 is 7. Inside the span the distance is 0.
        const long DX = P.X < R.Left ? R.Left - P.X : (P.X >= R.Right ? P.X - R.Right + 1 : 0);
        const long DY = P.Y < R.Top ? R.Top - P.Y : (P.Y >= R.Bottom ? P.Y - R.Bottom + 1 : 0);
        // The squared distance orders the monitors as the true one would, so no root is needed. On
        // a tie the monitor with the lower index stays.
        const long Distance = DX * DX + DY * DY;
        if (BestDistance < 0 || Distance < BestDistance) { Best = M; BestDistance = Distance; }
    }
    return Best;
}

// A rectangle across two displays belongs to the one that holds its centre, or is nearest to it,
// not to the one it overlaps most.
TMonitor* TScreen::MonitorFromRect(const TRect& R) const { return MonitorFromPoint(R.CenterPoint()); }

TMonitor* TScreen::MonitorFromWindow(HWND Handle) const {
    if (TWinControl* Control = FindControl(Handle)) {
        const TPoint Origin = Control->ClientOrigin();
        return MonitorFromRect(Bounds(Origin.X, Origin.Y, Control->Width(), Control->Height()));
    }
    // A handle that belongs to no control here falls back to the primary display.
    return PrimaryMonitor();
}

int TScreen::Width() const { return PrimaryMonitor()->Width(); }
int TScreen::Height() const { return PrimaryMonitor()->Height(); }
TRect TScreen::WorkAreaRect() const { return PrimaryMonitor()->WorkareaRect(); }

TRect TScreen::DesktopRect() const {
    // Starting from a real display keeps the result to the area displays cover. Left and Top can
    // be negative: displays spanning X 0 to 1920 and -1280 to 0 give -1280 to 1920.
    TRect R = Monitors(0)->BoundsRect();
    for (int I = 1; I < MonitorCount(); ++I) R.Union(Monitors(I)->BoundsRect());
    return R;
}

TStrings* TScreen::Fonts() const {
    // Built once and kept, so fonts installed later do not show up. The screen owns the list;
    // callers must not free it.
    if (!FFonts) {
        std::vector<String> Families = ScreenBackend().FontFamilies();
        // The stable sort leaves families whose names compare equal in the order the backend gave
        // them.
        std::stable_sort(Families.begin(), Families.end(),
                         [](const String& A, const String& B) { return AnsiCompareText(A, B) < 0; });
        FFonts = std::make_unique<TStringList>();
        for (const String& Family : Families) FFonts->Add(Family);
    }
    return FFonts.get();
}

} // namespace vcl
