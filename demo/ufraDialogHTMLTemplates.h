// Unit ufraDialogHTMLTemplates: one template input dialog run with four markup templates
// whose embedded controls the page wires up itself.
#pragma once

#include "Vcl.ComCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.ImgList.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.h"

class TFrameHtmlTemplates : public vcl::TFrame {
public:
    explicit TFrameHtmlTemplates(vcl::TComponent* aOwner);
    vcl::String ClassName() const override { return "TFrameHtmlTemplates"; }

    vcl::TButton *btnPassword = nullptr, *btnDateTime = nullptr, *btnRadioButtons = nullptr,
                 *btnPictureLinks = nullptr;
    vexa::TVexaInputDialog* VexaInputDialog1 = nullptr;
    vcl::TImageList* ImageList1 = nullptr;

    void btnPasswordClick(vcl::TObject* Sender);
    void btnDateTimeClick(vcl::TObject* Sender);
    void btnRadioButtonsClick(vcl::TObject* Sender);
    void btnPictureLinksClick(vcl::TObject* Sender);
    void VexaInputDialog1DialogConstructed(vcl::TObject* Sender);
    void VexaInputDialog1TemplateControlCreated(vcl::TObject* Sender, vcl::TControl* aControl);
    void VexaInputDialog1HyperlinkClick(vcl::TObject* Sender, const vcl::String& URL);
    void PasswordChange(vcl::TObject* Sender);
    void RadioButtonClick(vcl::TObject* Sender);

private:
    void CreateDialog();
    void DrawPictures();
    // Runs the template; the control fields refer to its controls only while it runs.
    vcl::TModalResult RunTemplate(const vcl::String& Html);

    vcl::TProgressBar* FProgressBar = nullptr;
    vcl::TEdit* FPasswordEdit = nullptr;
    vcl::TMemo* FMemo = nullptr;
    vcl::String FPsw1;
    vcl::String FPsw2;
};
