// The style hooks of the markup view and the markup header control, and their
// registration with the style engine when the unit starts.
#include "Vexa.HTML.Ctrls.h"

namespace vexa {

using namespace vcl;

// ---- the view's hook ----------------------------------------------------------------------------

TVexaHTMLViewStyleHook::TVexaHTMLViewStyleHook(TWinControl* AControl) : TScrollingStyleHook(AControl) {
    UpdateColors();
}

void TVexaHTMLViewStyleHook::UpdateColors() {
    TCustomStyleServices* S = StyleServices();
    const bool Enabled = Control() && Control()->Enabled();
    SetBrushColor(S->GetStyleColor(Enabled ? scEdit : scEditDisabled));
    SetFontColor(S->GetStyleFontColor(Enabled ? sfEditBoxTextNormal : sfEditBoxTextDisabled));
}

// The frame in the style's border colour around a ring of the field's own colour.
void TVexaHTMLViewStyleHook::PaintNC(TCanvas* Canvas) {
    if (!Canvas || !Control()) return;
    TRect R(0, 0, Control()->Width(), Control()->Height());
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(StyleServices()->GetStyleColor(scBorder));
    Canvas->FrameRect(R);
    R.Inflate(-1, -1);
    Canvas->Brush()->SetColor(BrushColor());
    Canvas->FrameRect(R);
}

void TVexaHTMLViewStyleHook::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
        UpdateColors();
        break;   // the control handles it as well
    case WM_ERASEBKGND:
        // The view paints its whole background itself, in the style's colours.
        Message.Result = 1;
        SetHandled(true);
        return;
    case WM_NCPAINT: {
        // The control paints its scroll bars (in the style's look); the frame is the style's.
        CallDefaultProc(Message);
        TCanvas Canvas;
        Canvas.SetHandle(reinterpret_cast<HDC>(Message.WParam));
        const auto* View = dynamic_cast<TVexaCustomHTMLView*>(Control());
        if (View && View->NonClientInsets().Left > 0) PaintNC(&Canvas);
        Canvas.SetHandle(nullptr);
        SetHandled(true);
        return;
    }
    default:
        break;
    }
    TScrollingStyleHook::WndProc(Message);
}

// ---- the markup header's hook -------------------------------------------------------------------------

// The empty area right of the sections is the style's; each section the control draws
// itself, markup and all.
void TVexaHTMLHeaderControlStyleHook::DrawHeaderSection(TCanvas* Canvas, const TRect& R, int Index,
                                                        const String& Text, bool IsPressed, bool IsBackground) {
    auto* Header = dynamic_cast<TVexaHTMLHeaderControl*>(Control());
    if (Index < 0 || IsBackground || !Header) {
        THeaderStyleHook::DrawHeaderSection(Canvas, R, Index, Text, IsPressed, IsBackground);
        return;
    }
    TRect SectionRect = R;
    Header->DrawSectionByIndex(Canvas, Index, SectionRect, IsPressed, Index == Header->ActiveSection());
}

// ---- registration -------------------------------------------------------------------------------

void RegisterHTMLCtrlsStyleHooks() {
    static const bool Registered = [] {
        RegisterClassParent("TVexaCustomHTMLView", "TCustomControl");
        RegisterClassParent("TVexaCustomHeaderControl", "THeaderControl");
        RegisterClassParent("TVexaHTMLHeaderControl", "TVexaCustomHeaderControl");
        TStyleManager::RegisterStyleHook("TVexaCustomHTMLView",
                                         StyleHookClassOf<TVexaHTMLViewStyleHook>("TVexaHTMLViewStyleHook"));
        TStyleManager::RegisterStyleHook(
            "TVexaHTMLHeaderControl",
            StyleHookClassOf<TVexaHTMLHeaderControlStyleHook>("TVexaHTMLHeaderControlStyleHook"));
        return true;
    }();
    (void)Registered;
}

namespace {
// The unit's initialization; the hooks stay registered until the program ends.
const bool StyleHooksRegistered = (RegisterHTMLCtrlsStyleHooks(), true);
} // namespace

} // namespace vexa
