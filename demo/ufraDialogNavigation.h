// Unit ufraDialogNavigation: one task dialog that moves through three pages with
// BeginNavigate and Navigate.
#pragma once

#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.h"

class TFrameNavigation : public vcl::TFrame {
public:
    explicit TFrameNavigation(vcl::TComponent* aOwner);
    vcl::String ClassName() const override { return "TFrameNavigation"; }

    vcl::TButton* btnNavigation = nullptr;
    vexa::TVexaTaskDialog* VexaTaskDialog1 = nullptr;

    void btnNavigationClick(vcl::TObject* Sender);
    void VexaTaskDialog1ButtonClick(vcl::TObject* Sender, vcl::TModalResult AModalResult,
                                    vexa::TVexaTaskDlgButtonItem* ACustomButton, bool& ACanClose);
    void VexaTaskDialog1RadioButtonClick(vcl::TObject* Sender, vexa::TVexaTaskDlgRadioButtonItem* ARadioButton);

    // The page of the dialog now shown: 0, 1 or 2.
    int Page() const { return FPage; }

private:
    void ConfigurePage(int AIndex);
    void MoveTo(int AIndex, bool& ACanClose);

    int FPage = 0;
};
