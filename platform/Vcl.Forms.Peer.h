// What a form asks of its top-level window beyond what every windowed control asks
// (Vcl.Controls.Peer.h): the frame and title-bar buttons its border style asks
// for, the icon, and a place on the desktop. The window reports closing (the Close
// box, Alt+F4) as WM_SYSCOMMAND with SC_CLOSE, activation as WM_ACTIVATE and the
// user's resizing as new bounds, through the form's WindowProc. The backend makes
// the peer in its factory below.
#pragma once

#include "Vcl.Controls.Peer.h"
#include "Vcl.Forms.h"

namespace vcl {

// What frames a form's window.
struct TFormWindowStyle {
    TFormBorderStyle BorderStyle = bsSizeable;   // a sizeable frame, or a fixed size
    TBorderIcons BorderIcons;                    // the title bar's buttons
    TFormStyle FormStyle = fsNormal;             // fsStayOnTop keeps it above other windows
};

inline TFormWindowStyle WindowStyleOf(const TCustomForm& Form) {
    return {Form.BorderStyle(), Form.BorderIcons(), Form.FormStyle()};
}

class TFormPeer : public virtual TWinControlPeer {
public:
    virtual void SetWindowStyle(const TFormWindowStyle& Style) = 0;
    virtual void SetIcon(const TIcon& Icon) = 0;
    // Places the window at R (its frame included). A window of fixed size takes R's
    // size and keeps it fixed at that.
    virtual void Place(const TRect& R, bool FixedSize) = 0;
};

TFormPeer* CreateFormPeer(TCustomForm* Form);

} // namespace vcl
