// What the parts of the testing kit share: the watch over modal loops and the plain-text
// descriptions of dialogs that reports and transcripts write.
#pragma once

#include "Vexa.Testing.h"

namespace vexa::testing::detail {

// Hears of every modal loop the kit watches.
class LoopListener {
public:
    virtual ~LoopListener() = default;
    // The form is modal and about to show (a dialog's first page is built).
    virtual void Opened(vcl::TCustomForm* Form) = 0;
    // The form in front was looked at again (after an answer acted, at every tick of
    // the kit): a dialog may have navigated to another page.
    virtual void Looked(vcl::TCustomForm* Form) = 0;
    // The form's loop has ended; the form is hidden and its results still readable.
    virtual void Closed(vcl::TCustomForm* Form) = 0;
};

void AddLoopListener(LoopListener* Listener);
void RemoveLoopListener(LoopListener* Listener);

// Line breaks as "\n".
String Unix(String S);
// The emulated task dialog a form is, or null.
vexa::TVexaCustomDialogTemplate* AsDialog(vcl::TCustomForm* Form);
// A dialog's page (DialogView::Describe), or a form's class and caption.
String DescribeForm(vcl::TCustomForm* Form);
// The lines of a dialog's page, without the heading line.
String DescribePage(vexa::TVexaCustomDialogTemplate* Form);
// How the loop of a form ended: the closing button and, for a dialog, the chosen
// radio button and the verification state.
String DescribeResult(vcl::TCustomForm* Form);

} // namespace vexa::testing::detail
