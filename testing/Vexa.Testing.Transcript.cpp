// Transcripts: every dialog the program shows, as plain text, in the order they open;
// a page the dialog navigates to and the way it closed follow its first page.
#include <algorithm>

#include "Vexa.Dialogs.Template.h"
#include "Vexa.Testing.Internal.h"

namespace vexa::testing {

using namespace vcl;

namespace {

// The controls of a dialog's page: a navigation replaces them all.
std::vector<const TControl*> PageControls(TCustomForm* Form) {
    std::vector<const TControl*> Controls;
    TVexaCustomDialogTemplate* Dialog = detail::AsDialog(Form);
    if (!Dialog) return Controls;
    Controls.insert(Controls.end(), Dialog->CustomButtons().begin(), Dialog->CustomButtons().end());
    Controls.insert(Controls.end(), Dialog->CommonButtons().begin(), Dialog->CommonButtons().end());
    Controls.insert(Controls.end(), Dialog->RadioButtons().begin(), Dialog->RadioButtons().end());
    return Controls;
}

} // namespace

struct Transcript::Recorder : detail::LoopListener {
    struct Seen {
        TCustomForm* Form;
        std::vector<const TControl*> Page;
    };
    String Text;
    std::vector<Seen> Open;

    void Opened(TCustomForm* Form) override {
        Text += detail::DescribeForm(Form);
        Open.push_back({Form, PageControls(Form)});
    }

    void Looked(TCustomForm* Form) override {
        auto It = std::find_if(Open.begin(), Open.end(), [Form](const Seen& S) { return S.Form == Form; });
        if (It == Open.end()) return;
        std::vector<const TControl*> Now = PageControls(Form);
        if (Now == It->Page) return;
        It->Page = std::move(Now);
        Text += "Navigated to:\n" + detail::DescribePage(detail::AsDialog(Form));
    }

    void Closed(TCustomForm* Form) override {
        Looked(Form);
        auto It = std::find_if(Open.begin(), Open.end(), [Form](const Seen& S) { return S.Form == Form; });
        if (It == Open.end()) return;
        Open.erase(It);
        Text += detail::DescribeResult(Form);
    }
};

Transcript::Transcript() : FRecorder(std::make_unique<Recorder>()) { detail::AddLoopListener(FRecorder.get()); }

Transcript::~Transcript() { detail::RemoveLoopListener(FRecorder.get()); }

String Transcript::Text() const { return FRecorder->Text; }

void Transcript::Clear() { FRecorder->Text.clear(); }

} // namespace vexa::testing
