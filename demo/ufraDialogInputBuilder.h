// Unit ufraDialogInputBuilder: input dialogs configured and run with the fluent builder.
#pragma once

#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

// Declares a page with one handler for each of its eight buttons, which keep no state between
// clicks: the fields are just the label and the buttons. They start as null and are filled in by
// the constructor, so that has to run to its end before they are used.
class TFrameInputBuilder : public vcl::TFrame {
public:
    explicit TFrameInputBuilder(vcl::TComponent* aOwner);
    vcl::String ClassName() const override { return "TFrameInputBuilder"; }

    vcl::TLabel* lblInfo = nullptr;
    vcl::TButton *btnEdit = nullptr, *btnMemo = nullptr, *btnComboEdit = nullptr, *btnComboList = nullptr,
                 *btnDateTime = nullptr, *btnPassword = nullptr, *btnComplex1 = nullptr, *btnComplex2 = nullptr;

    void btnEditClick(vcl::TObject* Sender);
    void btnMemoClick(vcl::TObject* Sender);
    void btnComboEditClick(vcl::TObject* Sender);
    void btnComboListClick(vcl::TObject* Sender);
    void btnDateTimeClick(vcl::TObject* Sender);
    void btnPasswordClick(vcl::TObject* Sender);
    void btnComplex1Click(vcl::TObject* Sender);
    void btnComplex2Click(vcl::TObject* Sender);
};
