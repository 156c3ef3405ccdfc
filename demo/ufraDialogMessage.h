// Unit ufraDialogMessage: the one-call message and input functions, one button each.
#pragma once

#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

// Declares a demo page that holds an info label, two check boxes and a set of buttons, with a
// click handler for each check box and button. The controls are public pointers that start null,
// and the handlers share one signature that takes the sender. The check boxes are made through one
// private helper, which takes the handler as a member pointer.
class TFrameDialogMessage : public vcl::TFrame {
public:
    explicit TFrameDialogMessage(vcl::TComponent* aOwner);
    vcl::String ClassName() const override { return "TFrameDialogMessage"; }

    vcl::TLabel* lblInfo = nullptr;
    vcl::TCheckBox* chkIgnorePlatformMode = nullptr;
    vcl::TCheckBox* chkLatestCommonDialogs = nullptr;
    // The member ShowMessage hides any free function of that name inside this class, so a handler
    // that wants the function has to qualify the call.
    vcl::TButton *ShowMessage = nullptr, *btnMessageDlg1 = nullptr, *Button3 = nullptr, *btnQuickInfo = nullptr,
                 *btnQuickError = nullptr, *btnInputBox = nullptr, *btnInputQuery1 = nullptr,
                 *btnInputQuery2 = nullptr, *btnInputQuery3 = nullptr, *btnQuickWarning = nullptr,
                 *btnQuickQuestion = nullptr;

    void chkIgnorePlatformModeClick(vcl::TObject* Sender);
    void chkLatestCommonDialogsClick(vcl::TObject* Sender);
    void ShowMessageClick(vcl::TObject* Sender);
    void btnMessageDlg1Click(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);
    void btnQuickInfoClick(vcl::TObject* Sender);
    void btnQuickErrorClick(vcl::TObject* Sender);
    void btnQuickWarningClick(vcl::TObject* Sender);
    void btnQuickQuestionClick(vcl::TObject* Sender);
    void btnInputBoxClick(vcl::TObject* Sender);
    void btnInputQuery1Click(vcl::TObject* Sender);
    void btnInputQuery2Click(vcl::TObject* Sender);
    void btnInputQuery3Click(vcl::TObject* Sender);

private:
    vcl::TCheckBox* AddCheckBox(const vcl::String& Name, const vcl::String& Caption, int Top,
                                void (TFrameDialogMessage::*Handler)(vcl::TObject*));
};
