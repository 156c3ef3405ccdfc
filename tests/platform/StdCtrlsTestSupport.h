// What the control tests share: a dialog-framed form, a control placed on a parent,
// and stripes painted on a form (a background of no single colour).
#pragma once

#include <memory>

#include "Vcl.Forms.h"

namespace vexa_test {

inline std::unique_ptr<vcl::TForm> MakeForm(int W = 320, int H = 200) {
    auto Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBorderStyle(vcl::bsDialog);
    Form->SetClientWidth(W);
    Form->SetClientHeight(H);
    return Form;
}

template <typename T>
T* Place(vcl::TWinControl* Parent, int X, int Y, int W, int H) {
    auto* C = new T(Parent);
    C->SetParent(Parent);
    C->SetBounds(X, Y, W, H);
    return C;
}

// Red and navy stripes over the form's client area from FromX to its right edge.
inline void PaintStripes(vcl::TForm* Form, int FromX) {
    Form->SetOnPaint([Form, FromX](vcl::TObject*) {
        vcl::TCanvas* C = Form->Canvas();
        for (int X = FromX; X < Form->ClientWidth(); X += 3) {
            C->Brush()->SetColor(X % 2 ? vcl::clRed : vcl::clNavy);
            C->FillRect(vcl::TRect(X, 0, X + 2, Form->ClientHeight()));
        }
    });
}

} // namespace vexa_test
