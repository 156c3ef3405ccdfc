// Unit Vexa.Dialogs: the input dialog — its input control inside the emulated form,
// and where its value lives in each state of a run.
#include "Vexa.Dialogs.h"

#include <typeinfo>

#include "System.SysUtils.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.Dialogs.Template.h"

namespace vexa {

using namespace vcl;

namespace {

constexpr int kMemoHeight = 60;

// "Vexa" and the 32 hexadecimal digits of a new GUID.
String NewUniqueName() {
    TGUID Guid;
    CreateGUID(Guid);
    String Digits;
    for (char C : GUIDToString(Guid))
        if (C != '{' && C != '}' && C != '-') Digits += C;
    return "Vexa" + Digits;
}

TVexaInputDialogFlags InputFlagsOf(TVexaTaskDialogFlags Flags) {
    return TVexaInputDialogFlags::FromBits(static_cast<uint8_t>(Flags.ToBits() & 0xFF));
}

// The first entry equal to Value, ignoring the case of the ASCII letters only; -1
// for none.
int IndexOfItem(const TStrings* Items, const String& Value) {
    for (int I = 0; I < Items->Count(); ++I)
        if (SameText(Items->Strings(I), Value)) return I;
    return -1;
}

} // namespace

TVexaInputDialog::TVexaInputDialog(TComponent* AOwner) : TVexaCustomTaskDialog(AOwner) {
    SetMainIcon(tdiQuestion);
    FInputType = itEdit;
    FInputItems = std::make_unique<TStringList>();
    FUniqeName = NewUniqueName();
}

TVexaInputDialog::~TVexaInputDialog() {
    // Freed while it runs, the dialog leaves its form to close after it: the template
    // panel must not call back into it meanwhile.
    if (auto* Panel = FControlType == itTemplate ? dynamic_cast<TVexaTaskHTMLPanel*>(FControl) : nullptr)
        DetachTemplatePanel(Panel);
    FInputItems->Clear();
    FInputItems.reset();
}

void TVexaInputDialog::Assign(TPersistent* Source) {
    TVexaCustomTaskDialog::Assign(Source);
    auto* Other = dynamic_cast<TVexaInputDialog*>(Source);
    if (!Other || Other == this) return;
    FInputType = Other->FInputType;
    FTemplateHtml = Other->FTemplateHtml;
    SetInputValue(Other->InputValue());
    SetInputItems(Other->FInputItems.get());
}

void TVexaInputDialog::SetInputItems(TStrings* Value) {
    if (Value != FInputItems.get()) FInputItems->Assign(Value);
}

TVexaInputDialogFlags TVexaInputDialog::Flags() const { return InputFlagsOf(TVexaCustomTaskDialog::Flags()); }

void TVexaInputDialog::SetFlags(TVexaInputDialogFlags Value) {
    TVexaCustomTaskDialog::SetFlags(TVexaTaskDialogFlags::FromBits(Value.ToBits()));
}

// ---------------------------------------------------------------------------------
// The value
// ---------------------------------------------------------------------------------

String TVexaInputDialog::InputValue() const {
    if (!FControl || FTextBufLocked) return FTextBuf;
    return GetControlValue();
}

void TVexaInputDialog::SetInputValue(const String& Value) {
    if (Value == InputValue()) return;
    // While a navigation is pending the value waits for the new page's control.
    if (!FControl || NavigatePending()) {
        FTextBuf = Value;
        FTextBufLocked = NavigatePending();
    } else {
        SetControlValue(Value);
    }
}

String TVexaInputDialog::GetControlValue() const {
    Assert(FControl != nullptr, __FILE__, __LINE__);
    switch (FControlType) {
        case itNone:
        case itTemplate:
            return String();
        case itDateTimePicker:
            return DateToStr(static_cast<TDateTimePicker*>(FControl)->Date());
        case itEdit:
        case itMemo:
        case itComboEdit:
        case itComboList:
        case itPassword:
            return FControl->Text();
    }
    Assert(false, __FILE__, __LINE__);
    return String();
}

void TVexaInputDialog::SetControlValue(const String& Value) {
    Assert(FControl != nullptr, __FILE__, __LINE__);
    switch (FControlType) {
        case itNone:
        case itTemplate:
            return;
        case itComboEdit:
        case itComboList: {
            auto* Combo = static_cast<TComboBox*>(FControl);
            Combo->SetItemIndex(IndexOfItem(Combo->Items(), Value));
            // An editable combo shows a value that is not in its list as typed text.
            if (FControlType == itComboEdit) Combo->SetText(Value);
            return;
        }
        case itDateTimePicker: {
            TDateTime Date = 0;
            if (TryStrToDate(Value, Date)) static_cast<TDateTimePicker*>(FControl)->SetDate(Date);
            return;
        }
        case itEdit:
        case itMemo:
        case itPassword:
            FControl->SetText(Value);
            return;
    }
    Assert(false, __FILE__, __LINE__);
}

void TVexaInputDialog::ReleaseControl() {
    if (FControl && !FTextBufLocked) FTextBuf = GetControlValue();
    FControl = nullptr;
    FControlType = itNone;
}

// ---------------------------------------------------------------------------------
// The control inside the emulated form
// ---------------------------------------------------------------------------------

TControl* TVexaInputDialog::CreateControl(TComponent* AForm) {
    switch (FInputType) {
        case itNone:
            return nullptr;
        case itEdit:
            return new TEdit(AForm);
        case itMemo: {
            auto* Memo = new TMemo(AForm);
            Memo->SetHeight(kMemoHeight);
            return Memo;
        }
        case itComboEdit:
        case itComboList: {
            auto* Combo = new TComboBox(AForm);
            Combo->SetStyle(FInputType == itComboEdit ? csDropDown : csDropDownList);
            return Combo;
        }
        case itDateTimePicker:
            return new TDateTimePicker(AForm);
        case itPassword: {
            auto* Edit = new TEdit(AForm);
            Edit->SetPasswordChar('*');
            return Edit;
        }
        case itTemplate:
            return CreateTemplatePanel(AForm);
    }
    Assert(false, __FILE__, __LINE__);
    return nullptr;
}

// The panel's events reach the dialog's overridable operations, so descendants can
// take them over; its embedded controls carry the template's values.
TControl* TVexaInputDialog::CreateTemplatePanel(TComponent* AForm) {
    auto* Panel = new TVexaTaskHTMLPanel(AForm);
    Panel->SetColor(static_cast<TCustomForm*>(AForm)->Color());
    Panel->SetDoubleBuffered(false);
    Panel->SetBevelInner(bvNone);
    Panel->SetBevelOuter(bvNone);
    Panel->SetCaption(FTemplateHtml);
    Panel->SetOnGetImage([this](TObject* Sender, const String& Src, TPicture* Image) {
        DoTemplateGetImage(Sender, Src, Image);
    });
    Panel->SetOnGetVariable([this](TObject* Sender, const String& Name, String& Value) {
        DoTemplateGetVariable(Sender, Name, Value);
    });
    Panel->SetOnControlCreated([this](TObject* Sender, TControl* C) { DoTemplateControlCreated(Sender, C); });
    Panel->SetOnAdjustControlPosition([this](TObject* Sender, TControl* C, void* Data, int& X, int& Y) {
        DoTemplateAdjustControlPosition(Sender, C, Data, X, Y);
    });
    ForwardTemplateTags(Panel);
    Panel->SetOnLinkClick([this](TObject* Sender, const String& HRef) { DoTemplateLinkClick(Sender, HRef); });
    Panel->SetAutoSize(true);
    return Panel;
}

void TVexaInputDialog::DetachTemplatePanel(TVexaTaskHTMLPanel* Panel) {
    Panel->SetOnGetImage(nullptr);
    Panel->SetOnGetVariable(nullptr);
    Panel->SetOnControlCreated(nullptr);
    Panel->SetOnAdjustControlPosition(nullptr);
    Panel->SetOnTagFound(nullptr);
    Panel->SetOnLinkClick(nullptr);
}

void TVexaInputDialog::ForwardTemplateTags(TVexaTaskHTMLPanel* Panel) {
    if (!FOnTemplateTagFound && typeid(*this) == typeid(TVexaInputDialog)) {
        Panel->SetOnTagFound(nullptr);
        return;
    }
    Panel->SetOnTagFound([this](TObject* Sender, String& Tag, TVexaHTMLItem*& Item, TStringList*& Params,
                                bool Closing, bool Supported) {
        DoTemplateTagFound(Sender, Tag, Item, Params, Closing, Supported);
    });
}

void TVexaInputDialog::SetOnTemplateTagFound(TVexaHTMLTagFoundEvent Value) {
    FOnTemplateTagFound = std::move(Value);
    if (auto* Panel = FControlType == itTemplate ? dynamic_cast<TVexaTaskHTMLPanel*>(FControl) : nullptr)
        ForwardTemplateTags(Panel);
}

void TVexaInputDialog::DoDialogConstructed() {
    auto* Form = dynamic_cast<TVexaCustomDialogTemplate*>(FTemplate);
    Assert(Form != nullptr, __FILE__, __LINE__);
    FControl = CreateControl(Form);
    FControlType = FInputType;
    if (FControl) {
        Form->SetStyleElements(FControl);
        FControl->SetParent(Form->InputPanel());
        FControl->SetAlign(alTop);
        Form->InputPanel()->SetHeight(FControl->Height());
        if (auto* Combo = dynamic_cast<TComboBox*>(FControl)) Combo->Items()->Assign(FInputItems.get());
        SetControlValue(FTextBuf);
        FTextBuf.clear();
        // The user typing into the old page's control goes on typing into the new one.
        auto* Windowed = dynamic_cast<TWinControl*>(FControl);
        if (FRefocusControl && Windowed && Windowed->CanFocus()) Form->SetActiveControl(Windowed);
    }
    FRefocusControl = false;
    TVexaCustomTaskDialog::DoDialogConstructed();
}

void TVexaInputDialog::DoDialogCreated() { TVexaCustomTaskDialog::DoDialogCreated(); }

void TVexaInputDialog::DoDialogDestroyed() {
    ReleaseControl();
    // A value that waited for a navigation that never came is the run's result; the
    // next run's control must not stay hidden behind it.
    FTextBufLocked = false;
    TVexaCustomTaskDialog::DoDialogDestroyed();
}

void TVexaInputDialog::Navigate() {
    // The old page's control stays with the form, hidden, until the form goes: a
    // handler of that very control may be what navigates.
    if (FControl) {
        auto* Form = dynamic_cast<TCustomForm*>(FTemplate);
        FRefocusControl = Form && Form->ActiveControl() == FControl;
        FControl->Hide();
    }
    ReleaseControl();
    FTextBufLocked = false;
    TVexaCustomTaskDialog::Navigate();
}

// ---------------------------------------------------------------------------------
// Template events, raised with the dialog as Sender
// ---------------------------------------------------------------------------------

void TVexaInputDialog::DoTemplateGetImage(TObject* /*Sender*/, const String& SourceName, TPicture* Image) {
    if (FOnTemplateGetImage) FOnTemplateGetImage(this, SourceName, Image);
}

void TVexaInputDialog::DoTemplateGetVariable(TObject* /*Sender*/, const String& aVarName, String& aVarValue) {
    if (FOnTemplateVariableNeeded) FOnTemplateVariableNeeded(this, aVarName, aVarValue);
}

void TVexaInputDialog::DoTemplateAdjustControlPosition(TObject* /*Sender*/, TControl* aControl, void* aData, int& X,
                                                       int& Y) {
    if (FOnTemplateAdjustControlPosition) FOnTemplateAdjustControlPosition(this, aControl, aData, X, Y);
}

void TVexaInputDialog::DoTemplateControlCreated(TObject* /*Sender*/, TControl* aControl) {
    if (FOnTemplateControlCreated) FOnTemplateControlCreated(this, aControl);
}

void TVexaInputDialog::DoTemplateTagFound(TObject* /*Sender*/, String& Tag, TVexaHTMLItem*& Item,
                                          TStringList*& Params, bool aClosing, bool aSupported) {
    if (FOnTemplateTagFound) FOnTemplateTagFound(this, Tag, Item, Params, aClosing, aSupported);
}

void TVexaInputDialog::DoTemplateLinkClick(TObject* /*Sender*/, const String& HRef) { DoHyperlinkClick(HRef); }

} // namespace vexa
