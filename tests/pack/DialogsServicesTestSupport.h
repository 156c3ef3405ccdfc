// Helpers of the dialog-service tests: acting inside the next emulated dialog, finding
// its buttons as a user sees them, and counting the components left alive.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "System.Classes.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.Template.h"

namespace services_test {

using vcl::String;

// Runs Action inside the next emulated dialog.
inline void WhenDialog(std::function<void(vexa::TVexaCustomDialogTemplate*)> Action) {
    vexa_test::WhenModal([Action](vcl::TCustomForm* Form) {
        auto* Dialog = dynamic_cast<vexa::TVexaCustomDialogTemplate*>(Form);
        ASSERT_NE(Dialog, nullptr);
        Action(Dialog);
    });
}

// The visible push buttons of the button row, left to right.
inline std::vector<vcl::TButton*> ButtonRow(vexa::TVexaCustomDialogTemplate* F) {
    std::vector<vcl::TButton*> Row;
    for (int I = 0; I < F->ButtonPanel()->ControlCount(); ++I)
        if (auto* B = dynamic_cast<vcl::TButton*>(F->ButtonPanel()->Controls(I)); B && B->Visible()) Row.push_back(B);
    std::sort(Row.begin(), Row.end(), [](auto* A, auto* B) { return A->Left() < B->Left(); });
    return Row;
}

inline std::vector<String> RowCaptions(vexa::TVexaCustomDialogTemplate* F) {
    std::vector<String> Captions;
    for (vcl::TButton* B : ButtonRow(F)) Captions.push_back(B->Caption());
    return Captions;
}

inline vcl::TButton* RowButton(vexa::TVexaCustomDialogTemplate* F, const String& Caption) {
    for (vcl::TButton* B : ButtonRow(F))
        if (B->Caption() == Caption) return B;
    ADD_FAILURE() << "no button " << Caption;
    return nullptr;
}

inline String DefaultCaption(vexa::TVexaCustomDialogTemplate* F) {
    for (vcl::TButton* B : ButtonRow(F))
        if (B->Default()) return B->Caption();
    return String();
}

// Fails the test when components made during it are still alive at its end.
class NoComponentLeftAlive : public ::testing::Test {
protected:
    void SetUp() override { FAlive = vcl::LiveComponentCount(); }
    void TearDown() override { EXPECT_EQ(vcl::LiveComponentCount(), FAlive) << "components left alive"; }

private:
    size_t FAlive = 0;
};

} // namespace services_test
