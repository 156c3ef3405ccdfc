// What the tests of running a task dialog share: a dialog on a stand-in of the
// platform's task dialog service, and a capture of what the application-wide handler
// is given.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "FakeTaskDialogService.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"

namespace vexa_test {

// Captures what the application-wide handler is given.
class ExceptionCapture {
public:
    ExceptionCapture() {
        vcl::Application->SetOnException([this](vcl::TObject* Sender, vcl::Exception* E) {
            Senders.push_back(Sender);
            Messages.push_back(E ? E->Message() : vcl::String("<not a platform exception>"));
        });
    }
    ~ExceptionCapture() { vcl::Application->SetOnException(nullptr); }
    std::vector<vcl::TObject*> Senders;
    std::vector<vcl::String> Messages;
};

class DialogsExecute : public ::testing::Test {
protected:
    ExceptionCapture Errors;
    FakeTaskDialogService Service;
    vexa::TVexaTaskDialog Dialog{nullptr};

    vexa::TVexaTaskDlgButtonItem* AddButton(const char* Caption, vcl::TModalResult Result = 0) {
        vexa::TVexaTaskDlgButtonItem* Item = Dialog.CustomButtons()->Add();
        Item->SetCaption(Caption);
        Item->SetModalResult(Result);
        return Item;
    }
    size_t Count(vcl::UINT Msg) const { return Service.MessagesOf(Msg).size(); }
};

} // namespace vexa_test
