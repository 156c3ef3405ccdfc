// Helpers of the emulated-dialog tests: a page record with its texts kept alive, a
// callback that records what the dialog reports and answers as told, and a run of the
// emulation with an action inside its modal loop.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "System.SysUtils.h"
#include "Vcl.Themes.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Dialogs.h"

namespace template_test {

using vcl::String;

struct TNote {
    vcl::UINT Code;
    vcl::WPARAM WParam;
    vcl::LPARAM LParam;
};

// Records every notification; Answer decides the reply (S_OK when empty).
class TRecorder {
public:
    std::vector<TNote> Notes;
    std::vector<String> Links;
    std::function<vcl::HRESULT(vcl::UINT Code, vcl::WPARAM WParam)> Answer;
    vexa::TVexaCustomDialogTemplate* Form = nullptr;

    static vcl::HRESULT Callback(vcl::HWND, vcl::UINT Code, vcl::WPARAM WParam, vcl::LPARAM LParam,
                                 intptr_t Data) {
        auto* Self = reinterpret_cast<TRecorder*>(Data);
        Self->Notes.push_back({Code, WParam, LParam});
        if (Code == vcl::TDN_DIALOG_CONSTRUCTED)
            Self->Form = dynamic_cast<vexa::TVexaCustomDialogTemplate*>(*reinterpret_cast<vcl::TObject**>(LParam));
        if (Code == vcl::TDN_HYPERLINK_CLICKED)
            Self->Links.push_back(vcl::Utf16ToUtf8(reinterpret_cast<const char16_t*>(LParam)));
        if (Code == vcl::TDN_DESTROYED) Self->Form = nullptr;
        return Self->Answer ? Self->Answer(Code, WParam) : vcl::S_OK;
    }
    std::vector<vcl::UINT> Codes() const {
        std::vector<vcl::UINT> Result;
        for (const TNote& N : Notes) Result.push_back(N.Code);
        return Result;
    }
    // WParams of the notifications with this code, in order.
    std::vector<vcl::WPARAM> Of(vcl::UINT Code) const {
        std::vector<vcl::WPARAM> Result;
        for (const TNote& N : Notes)
            if (N.Code == Code) Result.push_back(N.WParam);
        return Result;
    }
};

// A record whose texts and arrays live as long as the page.
class TPage {
public:
    vcl::TASKDIALOGCONFIG C = vcl::EmptyTaskDialogConfig();

    explicit TPage(TRecorder* ARecorder = nullptr) {
        if (ARecorder) {
            C.pfCallback = TRecorder::Callback;
            C.lpCallbackData = reinterpret_cast<intptr_t>(ARecorder);
        }
    }
    const char16_t* Text(const String& S) {
        FTexts.push_back(vcl::Utf8ToUtf16(S));
        return FTexts.back().c_str();
    }
    TPage& Title(const String& S) { C.pszWindowTitle = Text(S); return *this; }
    TPage& Instruction(const String& S) { C.pszMainInstruction = Text(S); return *this; }
    TPage& Content(const String& S) { C.pszContent = Text(S); return *this; }
    TPage& Footer(const String& S) { C.pszFooter = Text(S); return *this; }
    TPage& Expanded(const String& S) { C.pszExpandedInformation = Text(S); return *this; }
    TPage& Verification(const String& S) { C.pszVerificationText = Text(S); return *this; }
    TPage& Flags(vcl::TASKDIALOG_FLAGS F) { C.dwFlags |= F; return *this; }
    TPage& Common(vcl::TASKDIALOG_COMMON_BUTTON_FLAGS B) { C.dwCommonButtons |= B; return *this; }
    TPage& Button(int Id, const String& S) {
        FButtons.push_back({Id, Text(S)});
        C.pButtons = FButtons.data();
        C.cButtons = static_cast<vcl::UINT>(FButtons.size());
        return *this;
    }
    TPage& Radio(int Id, const String& S) {
        FRadios.push_back({Id, Text(S)});
        C.pRadioButtons = FRadios.data();
        C.cRadioButtons = static_cast<vcl::UINT>(FRadios.size());
        return *this;
    }
    // A predefined icon of the record (the value is not a handle).
    TPage& MainIcon(uint16_t Id) { C.hMainIcon = reinterpret_cast<vcl::HICON>(uintptr_t(Id)); return *this; }
    TPage& FooterIcon(uint16_t Id) { C.hFooterIcon = reinterpret_cast<vcl::HICON>(uintptr_t(Id)); return *this; }

private:
    std::deque<std::u16string> FTexts;
    std::vector<vcl::TASKDIALOG_BUTTON> FButtons;
    std::vector<vcl::TASKDIALOG_BUTTON> FRadios;
};

struct TRunResult {
    vcl::HRESULT Result = vcl::S_OK;
    int Button = -1;
    int Radio = -1;
    vcl::BOOL Verified = -1;
};

// Runs the page; Action runs inside the dialog's modal loop with the form. An action
// that leaves the dialog open fails the test after the driver's time-out.
inline TRunResult RunPage(TPage& Page, std::function<void(vexa::TVexaCustomDialogTemplate*)> Action) {
    vexa_test::WhenModal([Action](vcl::TCustomForm* Form) {
        auto* Dialog = dynamic_cast<vexa::TVexaCustomDialogTemplate*>(Form);
        ASSERT_NE(Dialog, nullptr);
        Action(Dialog);
    });
    TRunResult R;
    R.Result = vexa::TemplateTaskDialogIndirect(&Page.C, &R.Button, &R.Radio, &R.Verified);
    return R;
}

// Every visible part lies inside its parent's client area.
inline void ExpectNothingClipped(vcl::TWinControl* Parent) {
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        vcl::TControl* C = Parent->Controls(I);
        if (!C->Visible() || C->Width() == 0 || C->Height() == 0) continue;
        const vcl::TRect R = C->BoundsRect();
        const vcl::TRect Client = Parent->ClientRect();
        // The bands reach one pixel past the left edge on purpose.
        EXPECT_GE(R.Left, -1) << C->ClassName() << " in " << Parent->ClassName();
        EXPECT_GE(R.Top, 0) << C->ClassName() << " in " << Parent->ClassName();
        EXPECT_LE(R.Right, Client.Width() + 1) << C->ClassName() << " in " << Parent->ClassName();
        EXPECT_LE(R.Bottom, Client.Height() + 1) << C->ClassName() << " in " << Parent->ClassName();
        if (auto* W = dynamic_cast<vcl::TWinControl*>(C)) ExpectNothingClipped(W);
    }
}

// A custom style for one test.
class TStyleScope {
public:
    explicit TStyleScope(bool Dark) {
        for (const vcl::String& Name : vcl::TStyleManager::StyleNames()) {
            vcl::TCustomStyleServices* S = vcl::TStyleManager::Style(Name);
            if (S && !S->IsSystemStyle() && S->IsDark() == Dark) {
                FActive = vcl::TStyleManager::TrySetStyle(Name, false);
                break;
            }
        }
    }
    ~TStyleScope() { vcl::TStyleManager::TrySetStyle(vcl::TStyleManager::SystemStyleName, false); }
    bool Active() const { return FActive; }

private:
    bool FActive = false;
};

inline int Bottom(const vcl::TControl* C) { return C->Top() + C->Height(); }

// A dialog of command links with notes and a shield: how to install an update.
inline void DescribeInstallationChoice(vexa::TVexaTaskDialog& Dialog) {
    using namespace vexa;
    Dialog.SetCaption("Installation");
    Dialog.SetTitle("How do you want to install the update?");
    Dialog.SetText("Choose the kind of installation.");
    Dialog.SetMainIcon(tdiQuestion);
    Dialog.SetFlags(Dialog.Flags() + tdfUseCommandLinks);
    Dialog.SetButtons({tcbCancel});
    auto* Express = Dialog.CustomButtons()->Add();
    Express->SetCaption("Express installation");
    Express->SetCommandLinkHint("Installs the recommended components for all users.");
    auto* Custom = Dialog.CustomButtons()->Add();
    Custom->SetCaption("Custom installation");
    Custom->SetCommandLinkHint("Choose the components and the folder.\nFor experienced users.");
    Custom->SetElevationRequired(true);
    Custom->SetDefault(true);
    Dialog.CustomButtons()->Add()->SetCaption("Do not install");
}

} // namespace template_test
