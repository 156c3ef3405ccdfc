// What the control tests share: a dialog-framed form and a control placed on a parent.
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

} // namespace vexa_test
