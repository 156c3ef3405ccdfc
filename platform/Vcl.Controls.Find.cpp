// Finding controls: by window handle, the form or top parent of a control, and the
// control at a point of the screen.
#include "Vcl.Controls.h"

#include "Vcl.Forms.h"

namespace vcl {


// Answers where a control stands: which control owns a window, which form or top parent holds it,
// and which control lies under a screen point. The parent searches climb the Parent links, while
// the point searches go through the Screen's forms in order and look inside the first one that
// fits. Each answers null when nothing fits.
TWinControl* FindControl(HWND Handle) {
    if (!Handle) return nullptr;
    return dynamic_cast<TWinControl*>(static_cast<TObject*>(WindowOwner(Handle)));
}

// With TopForm the climb goes to the outermost parent; without it, it stops at the first form,
// which may be Control itself.
TCustomForm* GetParentForm(TControl* Control, bool TopForm) {
    if (!Control) return nullptr;
    while ((TopForm || !dynamic_cast<TCustomForm*>(Control)) && Control->Parent()) Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(Control);
}

TWinControl* GetTopParent(TControl* Control) {
    if (!Control) return nullptr;
    while (Control->Parent()) Control = Control->Parent();
    return dynamic_cast<TWinControl*>(Control);
}

namespace {
TControl* ControlAtScreen(TPoint Pos, bool AllowDisabled, bool WindowedOnly) {
    if (!Screen) return nullptr;
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Form = Screen->Forms(I);
        if (!Form->Visible()) continue;
        const TPoint Local = Form->ScreenToClient(Pos);
        if (!Form->ClientRect().Contains(Local)) continue;
        TControl* Hit = Form->ControlAtPos(Local, AllowDisabled, true, true);
        if (!Hit) return Form;
        // A graphic control has no window, so its parent stands in for it.
        if (WindowedOnly && !dynamic_cast<TWinControl*>(Hit)) return Hit->Parent();
        return Hit;
    }
    return nullptr;
}
}

TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) { return ControlAtScreen(Pos, AllowDisabled, false); }
TWinControl* FindVCLWindow(TPoint Pos) {
    return dynamic_cast<TWinControl*>(ControlAtScreen(Pos, true, true));
}

} // namespace vcl
