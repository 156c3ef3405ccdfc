// The style manager, the style-hook engine and the switch from one style to
// another: system colours, native widgets and every control follow the new style.
#include <algorithm>

#include "Vcl.ComCtrls.h"
#include "Vcl.Controls.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// Active is a plain pointer into Styles, which owns the objects. The list is filled in the
// constructor and nothing here removes from it, so style pointers handed out stay valid as long as
// the registry does.
struct TStyleRegistry {
    std::vector<std::unique_ptr<TCustomStyleServices>> Styles;
    TCustomStyleServices* Active = nullptr;
    TStyleManager::TStyleChangedEvent OnStyleChanged;
    TStyleManager::TStyleErrorReporter ErrorReporter;

    TStyleRegistry() {
        for (const TStylePalette& P : StockStylePalettes())
            Styles.push_back(std::make_unique<TCustomStyleServices>(P));
        // The first palette has a fixed role: SystemStyle() returns the front entry, and it is
        // also the style active at start. StockStylePalettes() must therefore give at least one
        // palette, with the system style first.
        Active = Styles.front().get();
    }
};

// Built on first use, so a caller that runs during static initialisation still finds the styles
// filled in.
TStyleRegistry& Registry() {
    static TStyleRegistry R;
    return R;
}

void ReportUnknownStyle(const String& Message) {
    TStyleRegistry& R = Registry();
    if (R.ErrorReporter) R.ErrorReporter(Message);
    else MessageBox(nullptr, Message, "Error", MB_OK | MB_ICONERROR);
}

// For the system style an empty provider is installed, which takes away the one a custom style
// left behind.
void InstallSystemColors(const TCustomStyleServices& Style) {
    if (Style.IsSystemStyle()) {
        SetSystemColorProvider({});
        return;
    }
    // The provider keeps a pointer to the style's palette, not a copy, so Style must outlive its
    // time as the active style. Styles owned by the registry do.
    const TStylePalette* P = &Style.Palette();
    SetSystemColorProvider([P](int Index) { return PaletteSystemColor(*P, Index); });
}

bool IsScreenForm(const TControl* Control) {
    if (!Screen) return false;
    for (int I = 0; I < Screen->FormCount(); ++I)
        if (Screen->Forms(I) == Control) return true;
    return false;
}

// Tells the screen's forms, with or without a window yet, and every other control
// that has a window of its own and no parent. Controls are looked up as they are
// told, so a handler may free others.
void BroadcastToTopLevelControls() {
    // Screen and its form count are read again on each pass, because a handler may close forms
    // while the loop runs.
    for (int I = 0; Screen && I < Screen->FormCount(); ++I) BroadcastStyleChanged(Screen->Forms(I));
    for (HWND Wnd : RegisteredWindows())
        if (TWinControl* Control = FindControl(Wnd); Control && !Control->Parent() && !IsScreenForm(Control))
            BroadcastStyleChanged(Control);
}

} // namespace

// ---------------------------------------------------------------------------
// TStyleManager
// ---------------------------------------------------------------------------

std::vector<String> TStyleManager::StyleNames() {
    std::vector<String> Names;
    for (const auto& S : Registry().Styles) Names.push_back(S->Name());
    return Names;
}

TCustomStyleServices* TStyleManager::ActiveStyle() { return Registry().Active; }

TCustomStyleServices* TStyleManager::SystemStyle() { return Registry().Styles.front().get(); }

// Names are compared without regard to case, the first match wins, and an unknown name gives null
// rather than an error.
TCustomStyleServices* TStyleManager::Style(const String& Name) {
    for (const auto& S : Registry().Styles)
        if (SameText(S->Name(), Name)) return S.get();
    return nullptr;
}

bool TStyleManager::IsCustomStyleActive() { return !ActiveStyle()->IsSystemStyle(); }

// The result says whether the name is known, not whether anything changed: naming the style that
// is already active returns true and does nothing more. With ShowErrorDialog false an unknown name
// is silent.
bool TStyleManager::TrySetStyle(const String& Name, bool ShowErrorDialog) {
    TCustomStyleServices* Found = Style(Name);
    if (!Found) {
        if (ShowErrorDialog) ReportUnknownStyle("Style '" + Name + "' not found");
        return false;
    }
    SetStyle(Found);
    return true;
}

void TStyleManager::SetStyle(const String& Name) {
    TCustomStyleServices* Found = Style(Name);
    if (!Found) throw EStyleEngineException("Style '" + Name + "' not found");
    SetStyle(Found);
}

void TStyleManager::SetStyle(TCustomStyleServices* Style) {
    // Choosing the active style again is a no-op: hooks are kept, no control is told and
    // OnStyleChanged does not fire.
    if (!Style || Style == ActiveStyle()) return;
    Activate(Style);
}

// Colours follow a style through one path: the system colours answer from the
// style's palette, the backend's application palette covers the windows no control
// owns (drop-down lists, calendars), and every control hears CM_STYLECHANGED, on
// which its peer gives its window the style's palette.
void TStyleManager::Activate(TCustomStyleServices* Style) {
    TStyleRegistry& R = Registry();
    // Set before the other steps, since StyleServices(), IsCustomStyleActive() and the hooks
    // created during the broadcast all read it.
    R.Active = Style;
    // Hooks may have stored colours of the old style when they were constructed, as
    // TScrollingStyleHook does. Dropping them before the broadcast makes the next message to each
    // control build a hook from the new style.
    Engine()->ClearHooks();
    InstallSystemColors(*Style);
    themes_backend::ApplyApplicationPalette(*Style);
    BroadcastToTopLevelControls();
    // Runs last, so the handler finds the system colours, the application palette and the controls
    // already switched.
    if (R.OnStyleChanged) R.OnStyleChanged(Style);
}

TCustomStyleEngine::TCustomStyleEngine() = default;

TCustomStyleEngine* TStyleManager::Engine() {
    static TCustomStyleEngine TheEngine;
    return &TheEngine;
}

void TStyleManager::RegisterStyleHook(const String& ControlClass, const TStyleHookClass* HookClass) {
    Engine()->RegisterStyleHook(ControlClass, HookClass);
}

void TStyleManager::UnRegisterStyleHook(const String& ControlClass, const TStyleHookClass* HookClass) {
    Engine()->UnRegisterStyleHook(ControlClass, HookClass);
}

void TStyleManager::SetOnStyleChanged(TStyleChangedEvent Handler) {
    // An empty handler turns the notification off, as Activate tests it before calling.
    Registry().OnStyleChanged = std::move(Handler);
}

void TStyleManager::SetErrorReporter(TStyleErrorReporter Reporter) {
    // An empty reporter brings back the message box in ReportUnknownStyle.
    Registry().ErrorReporter = std::move(Reporter);
}

TCustomStyleServices* StyleServices() { return TStyleManager::ActiveStyle(); }

// The control is ignored: each one gets the active style.
TCustomStyleServices* StyleServices(TControl*) { return TStyleManager::ActiveStyle(); }

// Goes depth first, a parent before its children, so a child's handler runs when its parent has
// already reacted. A control being destroyed is skipped along with its children.
void BroadcastStyleChanged(TControl* Control) {
    if (!Control || Control->ComponentState().Contains(csDestroying)) return;
    Control->Perform(CM_STYLECHANGED, 0, 0);
    if (auto* Win = dynamic_cast<TWinControl*>(Control)) {
        // Copy first: a handler may add or remove children.
        std::vector<TControl*> Children;
        for (int I = 0; I < Win->ControlCount(); ++I) Children.push_back(Win->Controls(I));
        for (TControl* Child : Children) BroadcastStyleChanged(Child);
    }
    Control->Invalidate();
}

// Imitates transparency by filling with the parent's colour; the parent itself is not asked to
// paint. OnlyIfTransparent has an effect only when Details is given, and a null Bounds means the
// whole client area.
void TCustomStyleServices::DrawParentBackground(TControl* Control, TCanvas* Canvas,
                                                const TThemedElementDetails* Details,
                                                bool OnlyIfTransparent, const TRect* Bounds) const {
    if (!Control || !Canvas) return;
    if (OnlyIfTransparent && Details && !HasTransparentParts(*Details)) return;
    TWinControl* Parent = Control->Parent();
    TColor Back = Parent ? Parent->Color() : GetStyleColor(scWindow);
    // A symbolic system colour is resolved through this style, which need not be the active one. A
    // parent with an explicit RGB colour keeps it.
    if (!IsSystemStyle() && (Back == clBtnFace || Back == clWindow || IsSystemColor(Back)))
        Back = GetSystemColor(Back);
    const TColor OldColor = Canvas->Brush()->Color();
    const TBrushStyle OldStyle = Canvas->Brush()->Style();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Back);
    Canvas->FillRect(Bounds ? *Bounds : Control->ClientRect());
    Canvas->Brush()->SetColor(OldColor);
    Canvas->Brush()->SetStyle(OldStyle);
}

// ---------------------------------------------------------------------------
// Style hooks
// ---------------------------------------------------------------------------

TStyleHook::TStyleHook(TWinControl* AControl) : FControl(AControl) {}

TStyleHook::~TStyleHook() = default;

bool TStyleHook::HandleMessage(TMessage& Message) {
    // While CallDefaultProc runs, the control's WndProc may offer the same message to the hook
    // again. Declining it here lets the control's own handling run instead of recursing.
    if (FCallingDefault) return false;
    FHandled = false;
    WndProc(Message);
    return FHandled;
}

void TStyleHook::WndProc(TMessage& Message) {
    if (Message.Msg == WM_ERASEBKGND && FOverrideEraseBkgnd) {
        if (TCanvas* C = FindCanvas(reinterpret_cast<HDC>(Message.WParam))) PaintBackground(C);
        // A non-zero result for WM_ERASEBKGND tells Windows the background is done, so it does not
        // erase it again.
        Message.Result = 1;
        FHandled = true;
    }
}

void TStyleHook::CallDefaultProc(TMessage& Message) {
    if (!FControl) return;
    // The earlier value is restored, not simply cleared, so that a nested call leaves the outer
    // one still marked as running. The catch block does the same when the control throws.
    const bool Saved = FCallingDefault;
    FCallingDefault = true;
    try {
        FControl->WndProc(Message);
    } catch (...) {
        FCallingDefault = Saved;
        throw;
    }
    FCallingDefault = Saved;
}

void TStyleHook::Paint(TCanvas*) {}

void TStyleHook::PaintBackground(TCanvas* Canvas) {
    if (!Canvas || !FControl) return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FBrushColor);
    Canvas->FillRect(FControl->ClientRect());
}

void TStyleHook::PaintNC(TCanvas*) {}

void TStyleHook::Invalidate() {
    if (FControl) FControl->Invalidate();
}

// The flag pairs the calls: repeated enter messages give one MouseEnter, and a leave without an
// enter gives none. The messages then go on to the base class, which leaves them unhandled so that
// the control can still see them.
void TMouseTrackControlStyleHook::WndProc(TMessage& Message) {
    if (Message.Msg == CM_MOUSEENTER && !FMouseInControl) {
        FMouseInControl = true;
        MouseEnter();
    } else if (Message.Msg == CM_MOUSELEAVE && FMouseInControl) {
        FMouseInControl = false;
        MouseLeave();
    }
    TStyleHook::WndProc(Message);
}

TScrollingStyleHook::TScrollingStyleHook(TWinControl* AControl) : TMouseTrackControlStyleHook(AControl) {
    SetOverridePaintNC(true);
    SetOverrideEraseBkgnd(true);
    // The colours are read once, here. They stay right because Activate discards the hooks on each
    // change of style.
    SetBrushColor(StyleServices()->GetStyleColor(scEdit));
    SetFontColor(StyleServices()->GetStyleFontColor(sfEditBoxTextNormal));
}

void TScrollingStyleHook::PaintBackground(TCanvas* Canvas) { TStyleHook::PaintBackground(Canvas); }

void TScrollingStyleHook::PaintNC(TCanvas* Canvas) {
    if (!Canvas || !Control()) return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(StyleServices()->GetStyleColor(scBorder));
    // The frame follows the control's full width and height, not its client area, so Canvas must
    // have its origin at the window's corner.
    Canvas->FrameRect(Rect(0, 0, Control()->Width(), Control()->Height()));
}

THeaderStyleHook::THeaderStyleHook(TWinControl* AControl) : TMouseTrackControlStyleHook(AControl) {
    SetOverridePaint(true);
}

void THeaderStyleHook::WndProc(TMessage& Message) {
    // Reset before the base class runs, so a MouseLeave override already finds no section pressed.
    // The value -1 matches no section, as their indexes start at 0.
    if (Message.Msg == WM_LBUTTONUP || Message.Msg == CM_MOUSELEAVE) FPressedSection = -1;
    TMouseTrackControlStyleHook::WndProc(Message);
}

// Every section, then the empty area right of the last one (index -1).
void THeaderStyleHook::Paint(TCanvas* Canvas) {
    if (!Canvas || !Control()) return;
    int Right = 0;
    if (auto* Header = dynamic_cast<THeaderControl*>(Control())) {
        for (int I = 0; I < Header->Sections()->Count(); ++I) {
            const TRect R = Header->SectionRect(I);
            DrawHeaderSection(Canvas, R, I, Header->Sections()->Items(I)->Text(),
                              I == FPressedSection || I == Header->PressedSection(), false);
            Right = std::max(Right, R.Right);
        }
    }
    const TRect Client = Control()->ClientRect();
    // With sections ending at 80 and 200 in a client area 300 wide, the rest is 200 to 300. If
    // they reach 320 the rectangle is empty and nothing more is drawn. For a control that is not a
    // THeaderControl, Right stays 0 and the whole client area is drawn as background.
    const TRect Rest(Right, 0, Client.Right, Client.Bottom);
    if (!Rest.IsEmpty()) DrawHeaderSection(Canvas, Rest, -1, String(), false, true);
}

void THeaderStyleHook::DrawHeaderSection(TCanvas* Canvas, const TRect& R, int, const String& Text,
                                         bool IsPressed, bool IsBackground) {
    TCustomStyleServices* S = StyleServices();
    const TThemedElementDetails D =
        S->GetElementDetails(IsBackground ? thHeaderRoot : IsPressed ? thHeaderItemPressed : thHeaderItemNormal);
    S->DrawElement(Canvas, D, R);
    if (IsBackground || Text.empty()) return;
    TRect TextRect = R;
    // Leaves 4 pixels free on each side: a section from 0 to 80 has its text between 4 and 76,
    // shortened with an ellipsis if it is wider.
    TextRect.Inflate(-4, 0);
    S->DrawText(Canvas, D, Text, TextRect, TTextFormat{tfSingleLine, tfVerticalCenter, tfEndEllipsis});
}

// ---------------------------------------------------------------------------
// The style engine
// ---------------------------------------------------------------------------

namespace {

// Holds a control's hook as a component the control owns: the hook is freed with the
// control, and tells the engine so.
class THookHolder : public TComponent {
public:
    THookHolder(TWinControl* AControl, TCustomStyleEngine* AEngine, std::unique_ptr<TStyleHook> AHook)
        : TComponent(AControl), FControl(AControl), FEngine(AEngine), FHook(std::move(AHook)) {}
    ~THookHolder() override {
        // The engine drops its entry before FHook is freed, because members are destroyed after
        // this body. HookOf therefore cannot return a hook that is already gone.
        if (FEngine) FEngine->Notification(FControl);
    }
    VCL_CLASS(THookHolder, TComponent)
    TStyleHook* Hook() const { return FHook.get(); }
    // After this the destructor no longer calls the engine. It is needed when the engine is going
    // away or has already taken the entry off its list.
    void Detach() { FEngine = nullptr; }

private:
    TWinControl* FControl;
    TCustomStyleEngine* FEngine;
    std::unique_ptr<TStyleHook> FHook;
};

} // namespace

// Controls that outlive the engine (at exit) keep holders that must not call back.
TCustomStyleEngine::~TCustomStyleEngine() {
    for (const TLiveHook& H : FHooks) static_cast<THookHolder*>(H.Holder)->Detach();
}

void TCustomStyleEngine::RegisterStyleHook(const String& ControlClass, const TStyleHookClass* HookClass) {
    if (!HookClass) return;
    // The same pair is registered only once, but a class may have several different hooks, of
    // which the latest is used.
    for (const TRegistration& R : FRegistrations)
        if (SameText(R.ControlClass, ControlClass) && R.HookClass == HookClass) return;
    FRegistrations.push_back({ControlClass, HookClass});
    // Cached answers, including "no hook", may be out of date for this class and its descendants.
    // Live hooks are left alone, so a control that has one keeps it until the hooks are next
    // cleared.
    FClassHooks.clear();
}

void TCustomStyleEngine::UnRegisterStyleHook(const String& ControlClass, const TStyleHookClass* HookClass) {
    std::erase_if(FRegistrations, [&](const TRegistration& R) {
        return SameText(R.ControlClass, ControlClass) && R.HookClass == HookClass;
    });
    FClassHooks.clear();
    // Live hooks may be of the class just removed. All are dropped, and each control gets a fresh
    // one, if any still applies, at its next message.
    ClearHooks();
}

// Walks from the class up through its ancestors, so the nearest class decides before the order of
// registration does: a hook for a derived class beats one registered later for its base.
const TStyleHookClass* TCustomStyleEngine::FindStyleHookClass(const String& ControlClass) const {
    // The most recent registration wins, as a later unit's hook replaces an earlier one.
    for (String Class = ControlClass; !Class.empty(); Class = ClassParentName(Class))
        for (auto It = FRegistrations.rbegin(); It != FRegistrations.rend(); ++It)
            if (SameText(It->ControlClass, Class)) return It->HookClass;
    return nullptr;
}

// A null result is cached too, so a class without a hook costs one walk up its ancestors and not
// one per message.
const TStyleHookClass* TCustomStyleEngine::CachedHookClass(const String& ControlClass) {
    auto [It, New] = FClassHooks.try_emplace(ControlClass, nullptr);
    if (New) It->second = FindStyleHookClass(ControlClass);
    return It->second;
}

// Hooks are created lazily, at the first message a control gets under a custom style. Under the
// system style the answer is null, so controls handle their messages themselves.
TStyleHook* TCustomStyleEngine::HookOf(TWinControl* Control) {
    if (!Control || !TStyleManager::IsCustomStyleActive()) return nullptr;
    for (const TLiveHook& H : FHooks)
        if (H.Control == Control) return H.Hook;
    const TStyleHookClass* Class = CachedHookClass(Control->ClassName());
    // A control being destroyed gets no new hook, though one it already has was returned above.
    if (!Class || Control->ComponentState().Contains(csDestroying)) return nullptr;
    // The holder belongs to the control, which frees it as one of its components; FHooks only
    // refers to it.
    auto* Holder = new THookHolder(Control, this, Class->Create(Control));
    FHooks.push_back({Control, Holder, Holder->Hook()});
    return Holder->Hook();
}

bool TCustomStyleEngine::HandleMessage(TWinControl* Control, TMessage& Message) {
    TStyleHook* Hook = HookOf(Control);
    return Hook && Hook->HandleMessage(Message);
}

void TCustomStyleEngine::Notification(TWinControl* Control) {
    std::erase_if(FHooks, [Control](const TLiveHook& H) { return H.Control == Control; });
}

void TCustomStyleEngine::ClearHooks() {
    std::vector<TLiveHook> Hooks;
    // The list is emptied before anything is deleted, so a hook created or looked up meanwhile
    // works on the new list and cannot disturb this loop.
    Hooks.swap(FHooks);
    for (const TLiveHook& H : Hooks) {
        auto* Holder = static_cast<THookHolder*>(H.Holder);
        Holder->Detach();
        delete Holder;
    }
}

} // namespace vcl
