// Unit Vexa.Dialogs, the fluent builders: a task or input dialog configured and run in
// one expression, owned by a shared handle that frees it when the last copy goes.
// Part of Vexa.Dialogs.h, which includes it.
#pragma once

#include <memory>
#include <vector>

#include "Vexa.Dialogs.Services.h"

namespace vexa {

// The interface of a holder: it owns one object and hands it out.
template <typename T>
class TVexaDialogs::IHolder {
public:
    virtual ~IHolder() = default;
    virtual T* Value() const = 0;
};

// A shared handle of a held object: copies share one count, and the holder frees the
// object when the last copy goes. Calling the handle yields the object (nullptr for
// an empty handle).
template <typename T>
class AutoFree {
public:
    AutoFree() = default;
    explicit AutoFree(std::shared_ptr<TVexaDialogs::IHolder<T>> AHolder) : FHolder(std::move(AHolder)) {}

    T* operator()() const { return FHolder ? FHolder->Value() : nullptr; }
    explicit operator bool() const { return FHolder != nullptr; }
    // Lets go of this handle's share.
    void Reset() { FHolder.reset(); }
    // The number of handles (builder copies included) sharing the object.
    long UseCount() const { return FHolder.use_count(); }

private:
    std::shared_ptr<TVexaDialogs::IHolder<T>> FHolder;
};

template <typename T>
class TVexaDialogs::THolder final : public TVexaDialogs::IHolder<T> {
public:
    explicit THolder(T* AValue) : FValue(AValue) {}
    T* Value() const override { return FValue.get(); }

    // A handle that owns AValue from now on, even when making it fails.
    static AutoFree<T> Make(T* AValue) {
        std::unique_ptr<T> Owned(AValue);
        auto Holder = std::make_shared<THolder<T>>(Owned.get());
        Owned.release();
        return AutoFree<T>(std::move(Holder));
    }

private:
    std::unique_ptr<T> FValue;
};

// What both builders can set: icons, buttons, footer, expandable information and
// verification, and the runs. Every setting method changes the shared dialog and
// answers a copy of the builder.
template <typename TBuilder, typename TDialog>
class TVexaDialogBuilder {
public:
    TBuilder Icon(TVexaTaskDialogIcon AIcon) const;
    TBuilder Icon(vcl::TIcon* AIcon) const;
    // An icon stream or resource that holds no icon raises here; the dialog stays
    // with the builder.
    TBuilder Icon(vcl::TStream* Stream) const;
    TBuilder Icon(vcl::HINSTANCE Instance, const String& ResName) const;
    TBuilder Icon(vcl::HINSTANCE Instance, int ResID) const;

    TBuilder Button(const String& ACaption, vcl::TModalResult AModalResult) const;
    TBuilder Button(const String& ACaption, vcl::TModalResult AModalResult, bool ADefault) const;
    TBuilder Button(const String& ACaption, bool AEnabled, vcl::TModalResult AModalResult) const;
    TBuilder Button(const String& ACaption, bool AEnabled, vcl::TModalResult AModalResult, bool ADefault) const;
    TBuilder Button(const String& ACaption, bool AEnabled, const String& ACommandLinkHint, bool AElevationRequired,
                    vcl::TModalResult AModalResult) const;
    TBuilder Button(const String& ACaption, bool AEnabled, const String& ACommandLinkHint, bool AElevationRequired,
                    vcl::TModalResult AModalResult, bool ADefault) const;
    TBuilder Button(TTaskDialogCommonButton AButton) const;
    TBuilder Button(TTaskDialogCommonButton AButton, bool ADefault) const;
    // Adds to the common buttons already there.
    TBuilder Buttons(TTaskDialogCommonButtons AButtons) const;
    TBuilder Buttons(TTaskDialogCommonButtons AButtons, TTaskDialogCommonButton ADefault) const;

    TBuilder Footer(const String& AText) const;
    TBuilder Footer(const String& AText, TVexaTaskDialogIcon AIcon) const;
    TBuilder Footer(const String& AText, vcl::TIcon* AIcon) const;
    TBuilder Footer(const String& AText, vcl::TStream* AIconStream) const;
    TBuilder Footer(const String& AText, vcl::HINSTANCE AIconInstance, const String& AIconResName) const;
    TBuilder Footer(const String& AText, vcl::HINSTANCE AIconInstance, int AIconResID) const;

    // The forms without button captions empty them, so the dialog shows its own.
    TBuilder ExpandableInfo(const String& AInfo) const;
    TBuilder ExpandableInfo(const String& AInfo, bool AExpanded) const;
    TBuilder ExpandableInfo(const String& AInfo, bool AExpanded, bool AInFooter) const;
    TBuilder ExpandableInfo(const String& AInfo, const String& AExpandButton, const String& ACollapseButton) const;
    TBuilder ExpandableInfo(const String& AInfo, const String& AExpandButton, const String& ACollapseButton,
                            bool AExpanded) const;
    TBuilder ExpandableInfo(const String& AInfo, const String& AExpandButton, const String& ACollapseButton,
                            bool AExpanded, bool AInFooter) const;
    // String literals as button captions: without these a literal would rather become
    // a bool than a string and pick the flag forms.
    TBuilder ExpandableInfo(const String& AInfo, const char* AExpandButton, const char* ACollapseButton) const;
    TBuilder ExpandableInfo(const String& AInfo, const char* AExpandButton, const char* ACollapseButton,
                            bool AExpanded) const;
    TBuilder ExpandableInfo(const String& AInfo, const char* AExpandButton, const char* ACollapseButton,
                            bool AExpanded, bool AInFooter) const;

    TBuilder Verification(const String& AText) const;
    TBuilder Verification(const String& AText, bool AChecked) const;

    vcl::TModalResult Execute() const;
    // Hands the dialog out after the run: it lives as long as ADialog does.
    vcl::TModalResult Execute(AutoFree<TDialog>& ADialog) const;
    vcl::TModalResult Execute(HWND ParentWnd) const;
    vcl::TModalResult Execute(HWND ParentWnd, AutoFree<TDialog>& ADialog) const;

    // The builder's handle: calling it yields the dialog.
    AutoFree<TDialog> Dialog() const { return FDialog; }

protected:
    explicit TVexaDialogBuilder(AutoFree<TDialog> ADialog) : FDialog(std::move(ADialog)) {}

    TDialog* D() const { return FDialog(); }
    TBuilder Self() const { return static_cast<const TBuilder&>(*this); }
    // Through the dialog's own Flags: the input dialog's keeps only its eight flags.
    void AddFlag(TVexaTaskDialogFlag AFlag) const { D()->SetFlags(D()->Flags() + AFlag); }

    AutoFree<TDialog> FDialog;
};

class TVexaDialogs::TTaskBuilder : public TVexaDialogBuilder<TTaskBuilder, TVexaTaskDialog> {
public:
    explicit TTaskBuilder(AutoFree<TVexaTaskDialog> ADialog) : TVexaDialogBuilder(std::move(ADialog)) {}

    TTaskBuilder UseCommandLinks() const;
    TTaskBuilder UseCommandLinks(bool ANoIcon) const;

    TTaskBuilder RadioButton(const String& ACaption) const;
    TTaskBuilder RadioButton(const String& ACaption, bool AEnabled) const;
    TTaskBuilder RadioButton(const String& ACaption, bool AEnabled, bool ADefault) const;
    TTaskBuilder RadioButtons(const std::vector<String>& ACaptions) const;
    // ADefault indexes the dialog's whole radio-button collection (earlier buttons
    // count); -1 leaves the default as it is.
    TTaskBuilder RadioButtons(const std::vector<String>& ACaptions, int ADefault) const;

    TTaskBuilder ProgressBar(int AMin, int AMax, int APosition) const;
    TTaskBuilder ProgressBar(int AMin, int AMax, int APosition, vcl::TProgressBarState AState) const;
    TTaskBuilder ProgressBar(int AMin, int AMax, int APosition, vcl::TProgressBarState AState, bool AMarquee) const;
    TTaskBuilder ProgressBar(int AMin, int AMax, int APosition, vcl::TProgressBarState AState, bool AMarquee,
                             int AMarqueSpeed) const;
};

class TVexaDialogs::TInputBuilder : public TVexaDialogBuilder<TInputBuilder, TVexaInputDialog> {
public:
    explicit TInputBuilder(AutoFree<TVexaInputDialog> ADialog) : TVexaDialogBuilder(std::move(ADialog)) {}

    // Makes the dialog a template dialog and appends AHtml to its template.
    TInputBuilder Template(const String& AHtml) const;
    TInputBuilder Value(const String& V) const;
    TInputBuilder Value(const String& V, const std::vector<String>& AItems) const;
    TInputBuilder Value(const String& V, vcl::TStrings* AItems) const;
    // The date in the short date format.
    TInputBuilder Value(vcl::TDateTime V) const;

    using TVexaDialogBuilder::Execute;
    // AValue gets the value whatever button closed the dialog; the result tells which.
    vcl::TModalResult Execute(String& AValue) const;
    // Raises EConvertError when the value is not a date in the short date format.
    vcl::TModalResult Execute(vcl::TDateTime& AValue) const;
};

} // namespace vexa
