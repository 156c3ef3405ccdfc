// Unit Vexa.Dialogs: the fluent builders. Each method changes one group of settings
// of the shared dialog and answers the builder again; the builders only ever add
// flags, never remove them.
#include "Vexa.Dialogs.h"

namespace vexa {

using namespace vcl;

// ---------------------------------------------------------------------------------
// Icons
// ---------------------------------------------------------------------------------

// A custom icon that is not empty selects itself (MainIcon becomes tdiCustom).
template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Icon(TVexaTaskDialogIcon AIcon) const {
    // Changes the dialog that the builder refers to, not a copy of its settings, so the effect
    // holds even when the returned builder is ignored.
    D()->SetMainIcon(AIcon);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Icon(TIcon* AIcon) const {
    // Goes through the dialog's setter, unlike the overloads below, which load into the icon
    // object the dialog already has.
    D()->SetCustomMainIcon(AIcon);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Icon(TStream* Stream) const {
    // Nothing is caught here, so an error raised by the load reaches the caller and breaks off the
    // chain.
    D()->CustomMainIcon()->LoadFromStream(Stream);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Icon(HINSTANCE Instance, const String& ResName) const {
    D()->CustomMainIcon()->LoadFromResourceName(Instance, ResName);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Icon(HINSTANCE Instance, int ResID) const {
    D()->CustomMainIcon()->LoadFromResourceID(Instance, ResID);
    return Self();
}

// ---------------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------------

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Button(const String& ACaption, TModalResult AModalResult) const {
    // The short overloads for custom buttons all end in the six-argument one. Left out, the values
    // are: enabled, no hint, no elevation and not the default.
    return Button(ACaption, true, String(), false, AModalResult, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Button(const String& ACaption, TModalResult AModalResult, bool ADefault) const {
    return Button(ACaption, true, String(), false, AModalResult, ADefault);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Button(const String& ACaption, bool AEnabled, TModalResult AModalResult) const {
    // The order of number and bool picks the overload: ("MyButton1", 100, true) makes a default
    // button with result 100, while ("MyButton1", true, 100) makes an enabled one that is not the
    // default.
    return Button(ACaption, AEnabled, String(), false, AModalResult, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Button(const String& ACaption, bool AEnabled, TModalResult AModalResult,
                                   bool ADefault) const {
    return Button(ACaption, AEnabled, String(), false, AModalResult, ADefault);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Button(const String& ACaption, bool AEnabled, const String& ACommandLinkHint,
                                   bool AElevationRequired, TModalResult AModalResult) const {
    return Button(ACaption, AEnabled, ACommandLinkHint, AElevationRequired, AModalResult, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Button(const String& ACaption, bool AEnabled, const String& ACommandLinkHint,
                                   bool AElevationRequired, TModalResult AModalResult, bool ADefault) const {
    // Adds a new item on each call, even for a caption or result already used. Buttons therefore
    // stand in the collection in the order of the calls, and two with the same result cannot be
    // told apart by what Execute returns.
    TVexaTaskDlgButtonItem* Item = D()->CustomButtons()->Add();
    Item->SetCaption(ACaption);
    Item->SetEnabled(AEnabled);
    Item->SetCommandLinkHint(ACommandLinkHint);
    Item->SetElevationRequired(AElevationRequired);
    Item->SetModalResult(AModalResult);
    Item->SetDefault(ADefault);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Button(TTaskDialogCommonButton AButton) const {
    return Button(AButton, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Button(TTaskDialogCommonButton AButton, bool ADefault) const {
    // The button joins the set already there: tcbYes followed by tcbNo leaves both. Adding a
    // button twice changes nothing, as the set holds it once.
    D()->SetButtons(D()->Buttons() + AButton);
    // Without ADefault the default button chosen earlier stays as it is.
    if (ADefault) D()->SetDefaultButton(AButton);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Buttons(TTaskDialogCommonButtons AButtons) const {
    // Joins the sets in the same way, so a second call extends the first instead of replacing it.
    D()->SetButtons(D()->Buttons() + AButtons);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Buttons(TTaskDialogCommonButtons AButtons, TTaskDialogCommonButton ADefault) const {
    // The returned builder can be dropped, because the call has already changed the shared dialog.
    Buttons(AButtons);
    // Setting the default does not put it into the set, so the caller names it in AButtons too, as
    // in Buttons({tcbYes, tcbNo}, tcbYes).
    D()->SetDefaultButton(ADefault);
    return Self();
}

// ---------------------------------------------------------------------------------
// Footer
// ---------------------------------------------------------------------------------

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Footer(const String& AText) const {
    // Passes tdiNone on, so a call with text alone also resets a footer icon kind set earlier in
    // the chain.
    return Footer(AText, tdiNone);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Footer(const String& AText, TVexaTaskDialogIcon AIcon) const {
    // Text and icon kind are replaced together; unlike buttons, a second footer does not add to
    // the first.
    D()->SetFooterText(AText);
    D()->SetFooterIcon(AIcon);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Footer(const String& AText, TIcon* AIcon) const {
    D()->SetFooterText(AText);
    D()->SetCustomFooterIcon(AIcon);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Footer(const String& AText, TStream* AIconStream) const {
    D()->SetFooterText(AText);
    // The text is already set when the load starts, so a load that raises leaves the new text in
    // the dialog.
    D()->CustomFooterIcon()->LoadFromStream(AIconStream);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Footer(const String& AText, HINSTANCE AIconInstance, const String& AIconResName) const {
    D()->SetFooterText(AText);
    D()->CustomFooterIcon()->LoadFromResourceName(AIconInstance, AIconResName);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Footer(const String& AText, HINSTANCE AIconInstance, int AIconResID) const {
    D()->SetFooterText(AText);
    D()->CustomFooterIcon()->LoadFromResourceID(AIconInstance, AIconResID);
    return Self();
}

// ---------------------------------------------------------------------------------
// Expandable information and verification
// ---------------------------------------------------------------------------------

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo) const {
    // The shorter forms end in the six-argument one, with empty button captions and both switches
    // off where they are not given.
    return ExpandableInfo(AInfo, String(), String(), false, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo, bool AExpanded) const {
    return ExpandableInfo(AInfo, String(), String(), AExpanded, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo, bool AExpanded, bool AInFooter) const {
    return ExpandableInfo(AInfo, String(), String(), AExpanded, AInFooter);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo, const String& AExpandButton,
                                           const String& ACollapseButton) const {
    return ExpandableInfo(AInfo, AExpandButton, ACollapseButton, false, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo, const String& AExpandButton,
                                           const String& ACollapseButton, bool AExpanded) const {
    return ExpandableInfo(AInfo, AExpandButton, ACollapseButton, AExpanded, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo, const String& AExpandButton,
                                           const String& ACollapseButton, bool AExpanded, bool AInFooter) const {
    // All three texts are written on each call, so a later call without captions replaces captions
    // given before with empty ones.
    D()->SetExpandedInformation(AInfo);
    D()->SetExpandButtonCaption(AExpandButton);
    D()->SetCollapseButtonCaption(ACollapseButton);
    // A false argument leaves the flag alone. After ExpandableInfo(Info, true), a second call with
    // false still leaves tdfExpandedByDefault set.
    if (AExpanded) AddFlag(tdfExpandedByDefault);
    if (AInFooter) AddFlag(tdfExpandFooterArea);
    return Self();
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo, const char* AExpandButton,
                                           const char* ACollapseButton) const {
    // Needed for string literals: a pointer converts to bool more readily than to String, so
    // without this overload ExpandableInfo("Text", "Show", "Hide") would pick the form with two
    // bools and lose both captions.
    return ExpandableInfo(AInfo, String(AExpandButton), String(ACollapseButton), false, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo, const char* AExpandButton,
                                           const char* ACollapseButton, bool AExpanded) const {
    return ExpandableInfo(AInfo, String(AExpandButton), String(ACollapseButton), AExpanded, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::ExpandableInfo(const String& AInfo, const char* AExpandButton,
                                           const char* ACollapseButton, bool AExpanded, bool AInFooter) const {
    return ExpandableInfo(AInfo, String(AExpandButton), String(ACollapseButton), AExpanded, AInFooter);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Verification(const String& AText) const {
    return Verification(AText, false);
}

template <typename B, typename T>
B TVexaDialogBuilder<B, T>::Verification(const String& AText, bool AChecked) const {
    D()->SetVerificationText(AText);
    // Sets the starting state of the box. As flags are only added, Verification(Text, false) does
    // not undo an earlier true.
    if (AChecked) AddFlag(tdfVerificationFlagChecked);
    return Self();
}

// ---------------------------------------------------------------------------------
// Runs
// ---------------------------------------------------------------------------------

// Each run holds the dialog through a handle of its own: a handler may let go of this
// very builder while the dialog is open, and the dialog then goes after the run.
template <typename B, typename T>
TModalResult TVexaDialogBuilder<B, T>::Execute() const {
    const AutoFree<T> Running = FDialog;
    // The result is worked out before Running is released at the end of the scope, so the dialog
    // outlives its own Execute.
    return Running()->Execute();
}

template <typename B, typename T>
TModalResult TVexaDialogBuilder<B, T>::Execute(AutoFree<T>& ADialog) const {
    // Lets go of the caller's old dialog before the run. ADialog stays empty while this run is
    // open, and also if Execute raises.
    ADialog.Reset();
    const AutoFree<T> Running = FDialog;
    const TModalResult Result = Running()->Execute();
    // Hands the dialog that has just run to the caller, who can read its state after the builder
    // is gone.
    ADialog = Running;
    return Result;
}

template <typename B, typename T>
TModalResult TVexaDialogBuilder<B, T>::Execute(HWND ParentWnd) const {
    const AutoFree<T> Running = FDialog;
    return Running()->Execute(ParentWnd);
}

template <typename B, typename T>
TModalResult TVexaDialogBuilder<B, T>::Execute(HWND ParentWnd, AutoFree<T>& ADialog) const {
    // Same order as in the overload without a window: empty the caller's handle, run, then hand
    // the dialog over.
    ADialog.Reset();
    const AutoFree<T> Running = FDialog;
    const TModalResult Result = Running()->Execute(ParentWnd);
    ADialog = Running;
    return Result;
}

// The bodies of the template live in this unit, so the two builder types are instantiated here for
// other units to link against. A new builder type needs a line of its own, after the last of the
// template's definitions.
template class TVexaDialogBuilder<TVexaDialogs::TTaskBuilder, TVexaTaskDialog>;
template class TVexaDialogBuilder<TVexaDialogs::TInputBuilder, TVexaInputDialog>;

// ---------------------------------------------------------------------------------
// Task builder
// ---------------------------------------------------------------------------------

using TTaskBuilder = TVexaDialogs::TTaskBuilder;

TTaskBuilder TTaskBuilder::UseCommandLinks() const { return UseCommandLinks(false); }

TTaskBuilder TTaskBuilder::UseCommandLinks(bool ANoIcon) const {
    // The no-icon flag comes on top of tdfUseCommandLinks and does not replace it, so both are set
    // when ANoIcon is true.
    AddFlag(tdfUseCommandLinks);
    if (ANoIcon) AddFlag(tdfUseCommandLinksNoIcon);
    return *this;
}

TTaskBuilder TTaskBuilder::RadioButton(const String& ACaption) const { return RadioButton(ACaption, true, false); }

TTaskBuilder TTaskBuilder::RadioButton(const String& ACaption, bool AEnabled) const {
    return RadioButton(ACaption, AEnabled, false);
}

TTaskBuilder TTaskBuilder::RadioButton(const String& ACaption, bool AEnabled, bool ADefault) const {
    // Radio buttons are appended, so their index follows the order of the calls.
    TVexaTaskDlgRadioButtonItem* Item = D()->RadioButtons()->Add();
    Item->SetCaption(ACaption);
    Item->SetEnabled(AEnabled);
    Item->SetDefault(ADefault);
    return *this;
}

TTaskBuilder TTaskBuilder::RadioButtons(const std::vector<String>& ACaptions) const {
    // -1 stands for no default; the loop then runs without marking a button.
    return RadioButtons(ACaptions, -1);
}

// Adds one enabled radio button per caption and then marks the default by index. With two radio
// buttons already there and three captions, the new ones get indexes 2 to 4, so ADefault 3 marks
// the second new one. An empty list adds none, but ADefault can still mark an earlier button.
TTaskBuilder TTaskBuilder::RadioButtons(const std::vector<String>& ACaptions, int ADefault) const {
    for (const String& Caption : ACaptions) RadioButton(Caption);
    // The index counts every radio button of the dialog, earlier ones included.
    if (ADefault != -1) D()->RadioButtons()->Items(ADefault)->SetDefault(true);
    return *this;
}

TTaskBuilder TTaskBuilder::ProgressBar(int AMin, int AMax, int APosition) const {
    // The shorter forms end in the six-argument one with a normal state, no marquee and speed 0.
    return ProgressBar(AMin, AMax, APosition, pbsNormal, false, 0);
}

TTaskBuilder TTaskBuilder::ProgressBar(int AMin, int AMax, int APosition, TProgressBarState AState) const {
    return ProgressBar(AMin, AMax, APosition, AState, false, 0);
}

TTaskBuilder TTaskBuilder::ProgressBar(int AMin, int AMax, int APosition, TProgressBarState AState,
                                       bool AMarquee) const {
    return ProgressBar(AMin, AMax, APosition, AState, AMarquee, 0);
}

TTaskBuilder TTaskBuilder::ProgressBar(int AMin, int AMax, int APosition, TProgressBarState AState, bool AMarquee,
                                       int AMarqueSpeed) const {
    // The dialog has one progress bar, so a second call overwrites its settings instead of adding
    // another bar.
    TVexaTaskDlgProgressBar* Bar = D()->ProgressBar();
    Bar->SetMin(AMin);
    Bar->SetMax(AMax);
    Bar->SetPosition(APosition);
    Bar->SetState(AState);
    Bar->SetMarquee(AMarquee);
    Bar->SetMarqueSpeed(AMarqueSpeed);
    // The values alone are not enough: the flag is what asks the dialog to show the bar.
    AddFlag(tdfShowProgressBar);
    return *this;
}

// ---------------------------------------------------------------------------------
// Input builder
// ---------------------------------------------------------------------------------

using TInputBuilder = TVexaDialogs::TInputBuilder;

TInputBuilder TInputBuilder::Template(const String& AHtml) const {
    D()->SetInputType(itTemplate);
    // Appends to the template built so far: calls with "A" and then "B" leave "AB". This lets a
    // long form be written over several calls.
    D()->SetTemplateHtml(D()->TemplateHtml() + AHtml);
    return *this;
}

TInputBuilder TInputBuilder::Value(const String& V) const {
    // Only the value changes here; the item list and the input type stay as they were.
    D()->SetInputValue(V);
    return *this;
}

TInputBuilder TInputBuilder::Value(const String& V, const std::vector<String>& AItems) const {
    D()->SetInputValue(V);
    TStrings* Items = D()->InputItems();
    // Groups the clear and the adds into one update of the list. The old items go first, so an
    // empty AItems leaves an empty list.
    Items->BeginUpdate();
    try {
        Items->Clear();
        for (const String& Item : AItems) Items->Add(Item);
    } catch (...) {
        // EndUpdate has to match BeginUpdate on the failing path too, or the list would stay in
        // its updating state; the error then goes on to the caller.
        Items->EndUpdate();
        throw;
    }
    Items->EndUpdate();
    return *this;
}

TInputBuilder TInputBuilder::Value(const String& V, TStrings* AItems) const {
    D()->SetInputValue(V);
    D()->SetInputItems(AItems);
    return *this;
}

// DateToStr writes the date part only, so a time of day in V is dropped.
TInputBuilder TInputBuilder::Value(TDateTime V) const { return Value(DateToStr(V)); }

TModalResult TInputBuilder::Execute(String& AValue) const {
    // AValue is output only: what it held is not used as the starting text, which comes from
    // Value. It stays empty if the run raises.
    AValue.clear();
    const AutoFree<TVexaInputDialog> Running = FDialog;
    const TModalResult Result = Running()->Execute();
    // Copied whatever button ended the run, so the caller decides by the result whether to use it.
    AValue = Running()->InputValue();
    return Result;
}

TModalResult TInputBuilder::Execute(TDateTime& AValue) const {
    const AutoFree<TVexaInputDialog> Running = FDialog;
    const TModalResult Result = Running()->Execute();
    // StrToDate reads the text back in the same date format that Value(TDateTime) writes with
    // DateToStr. AValue keeps its old date until the conversion succeeds.
    AValue = StrToDate(Running()->InputValue());
    return Result;
}

} // namespace vexa
