// The message hook when things come and go: entries of destroyed controls leave the
// registry, a list changed during a message delivers it once to each component, and
// a control freed by its own hook's handler is safe.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.HookComponent.h"

using namespace vcl;
using namespace vexa;

namespace {

constexpr UINT WM_PROBE = WM_USER + 7;

int RegistryCount() { return VexaHookList() ? VexaHookList()->Count() : 0; }

// Entries still listed once the queued work has run.
int SettledRegistryCount() {
    vexa_test::ProcessEvents();
    return RegistryCount();
}

} // namespace

TEST(HookLifetime, EntriesOfDestroyedControlsLeaveTheRegistry) {
    const int Before = SettledRegistryCount();
    TForm Form(nullptr);
    for (int I = 0; I < 200; ++I) {
        auto* Label = new TVexaTaskHTMLLabel(&Form);   // its render hooks it
        Label->SetParent(&Form);
        Label->SetCaption("label");
    }
    auto* Panel = new TPanel(&Form);
    auto* Hook = new TVexaHookComponent(nullptr);
    Hook->SetControl(Panel);
    EXPECT_GE(RegistryCount(), Before + 201);
    delete Panel;
    Form.DestroyComponents();
    EXPECT_EQ(Hook->Control(), nullptr);
    EXPECT_LE(SettledRegistryCount(), Before);
    delete Hook;
}

namespace {

// Components named A, B, C attached in that order; each notes its calls per phase.
struct TRing {
    TForm Form{nullptr};
    TPanel* Panel = new TPanel(&Form);
    std::map<std::string, TVexaHookComponent*> Hooks;
    std::vector<std::string> Calls;
    std::function<void(const std::string&)> OnBefore = [](const std::string&) {};

    TRing() {
        for (const char* Name : {"A", "B", "C"}) {
            auto* Hook = new TVexaHookComponent(nullptr);
            Hook->SetOnBeforeProcess([this, Name](TObject*, TMessage& M, bool&) {
                if (M.Msg != WM_PROBE) return;
                Calls.push_back(std::string(Name) + ".before");
                OnBefore(Name);
            });
            Hook->SetOnAfterProcess([this, Name](TObject*, TMessage& M, bool&) {
                if (M.Msg == WM_PROBE) Calls.push_back(std::string(Name) + ".after");
            });
            Hook->SetControl(Panel);
            Hooks[Name] = Hook;
        }
    }
    ~TRing() {
        for (auto& [Name, Hook] : Hooks) delete Hook;
    }
    void Forget(const std::string& Name) {
        delete Hooks[Name];
        Hooks.erase(Name);
    }
};

} // namespace

TEST(HookLifetime, AListChangedDuringAMessageDeliversItOncePerComponent) {
    struct TCase {
        const char* Name;
        std::function<void(TRing&, const std::string&)> Change;
        std::vector<std::string> Expected;
    } Cases[] = {
        {"C detaches A",
         [](TRing& R, const std::string& Who) { if (Who == "C") R.Hooks["A"]->SetActive(false); },
         {"C.before", "B.before", "C.after", "B.after"}},
        {"C destroys B",
         [](TRing& R, const std::string& Who) { if (Who == "C") R.Forget("B"); },
         {"C.before", "A.before", "C.after", "A.after"}},
        {"C detaches itself",
         [](TRing& R, const std::string& Who) { if (Who == "C") R.Hooks["C"]->SetActive(false); },
         {"C.before", "B.before", "A.before", "B.after", "A.after"}},
        {"B destroys C and A",
         [](TRing& R, const std::string& Who) {
             if (Who != "B") return;
             R.Forget("C");
             R.Forget("A");
         },
         {"C.before", "B.before", "B.after"}},
    };
    for (const TCase& Case : Cases) {
        TRing Ring;
        Ring.OnBefore = [&](const std::string& Who) { Case.Change(Ring, Who); };
        Ring.Panel->Perform(WM_PROBE, 0, 0);
        EXPECT_EQ(Ring.Calls, Case.Expected) << Case.Name;
    }
}

// A control freed by its own hook's before-handler: the message ends there, the
// component is left without a control, and nothing touches freed memory.
TEST(HookLifetime, AControlFreedInsideItsOwnBeforeHandlerIsSafe) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 300, 200);
    auto* Panel = new TPanel(&Form);
    Panel->SetBounds(10, 10, 100, 50);
    Panel->SetParent(&Form);
    auto* Label = new TVexaTaskHTMLLabel(&Form);
    Label->SetBounds(10, 80, 100, 30);
    Label->SetParent(&Form);
    Label->SetCaption("<a href=x>link</a>");
    TVexaHookComponent PanelHook(nullptr), LabelHook(nullptr);
    PanelHook.SetOnBeforeProcess([&](TObject*, TMessage& M, bool&) {
        if (M.Msg == WM_LBUTTONUP) delete Panel;
    });
    LabelHook.SetOnBeforeProcess([&](TObject*, TMessage& M, bool&) {
        if (M.Msg == WM_LBUTTONUP) delete Label;
    });
    PanelHook.SetControl(Panel);
    LabelHook.SetControl(Label);
    Form.Show();
    vexa_test::Click(Label);
    vexa_test::Click(Panel);
    vexa_test::ProcessEvents();
    EXPECT_EQ(PanelHook.Control(), nullptr);
    EXPECT_EQ(LabelHook.Control(), nullptr);
    EXPECT_EQ(Form.ControlCount(), 0);
    Form.Hide();
}
