// Unit ufraDialogTaskBuilder: task dialogs configured and run with the fluent builder.
#pragma once

#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

// Declares a demo page with an info label and eight buttons, each with a click handler of its own
// that takes the sender. The control pointers are public and start null, and the handlers keep no
// state in the class between clicks, as it declares only controls.
class TFrameTaskBuilder : public vcl::TFrame {
public:
    explicit TFrameTaskBuilder(vcl::TComponent* aOwner);
    vcl::String ClassName() const override { return "TFrameTaskBuilder"; }

    vcl::TLabel* lblInfo = nullptr;
    vcl::TButton *btnSimple = nullptr, *btnCommon = nullptr, *btnCustom = nullptr, *btnCustomCommon = nullptr,
                 *Button1 = nullptr, *btnCommandLinks = nullptr, *btnExpandedText = nullptr, *btnFooter = nullptr;

    void btnSimpleClick(vcl::TObject* Sender);
    void btnCommonClick(vcl::TObject* Sender);
    void btnCustomClick(vcl::TObject* Sender);
    void btnCustomCommonClick(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void btnCommandLinksClick(vcl::TObject* Sender);
    void btnExpandedTextClick(vcl::TObject* Sender);
    void btnFooterClick(vcl::TObject* Sender);
};
