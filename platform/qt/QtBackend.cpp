// The binding of the platform's backend contract to Qt: which peer implements each
// kind of window, how the window system starts, and the screen and message loop.
#include "QtComCtrls.h"
#include "QtGraphics.h"
#include "QtPeers.h"
#include "QtServices.h"
#include "QtStdCtrls.h"
#include "QtWindowSystem.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// A native control's widget takes the application's style from its start.
template <typename Peer, typename Control>
Peer* NativePeerFor(Control* C) {
    themes_backend::EnsureStyleApplied();
    return new Peer(C);
}

} // namespace

TWinControlPeer* CreateSurfacePeer(TWinControl* Control) { return new qt::SurfacePeer(Control); }
TFormPeer* CreateFormPeer(TCustomForm* Form) { return new qt::FormPeer(Form); }

TEditPeer* CreateEditPeer(TCustomEdit* Edit) { return NativePeerFor<qt::EditPeer>(Edit); }
TMemoPeer* CreateMemoPeer(TCustomMemo* Memo) { return NativePeerFor<qt::MemoPeer>(Memo); }
TComboBoxPeer* CreateComboBoxPeer(TCustomComboBox* ComboBox) { return NativePeerFor<qt::ComboBoxPeer>(ComboBox); }
TButtonPeer* CreateButtonPeer(TCustomButton* Button) { return NativePeerFor<qt::PushButtonPeer>(Button); }
TCheckBoxPeer* CreateCheckBoxPeer(TCustomCheckBox* CheckBox) { return NativePeerFor<qt::CheckBoxPeer>(CheckBox); }
TRadioButtonPeer* CreateRadioButtonPeer(TRadioButton* RadioButton) {
    return NativePeerFor<qt::RadioButtonPeer>(RadioButton);
}
TScrollBarPeer* CreateScrollBarPeer(TScrollBar* ScrollBar) { return NativePeerFor<qt::ScrollBarPeer>(ScrollBar); }
TDateTimePickerPeer* CreateDateTimePickerPeer(TDateTimePicker* Picker) {
    return NativePeerFor<qt::DateTimePickerPeer>(Picker);
}

TPopupMenuPeer* CreateDesktopPopupMenuPeer(TMenuItem* Items) {
    qt::EnsureGuiApplication();
    return new qt::PopupMenuPeer(Items);
}

TClipboardService& DesktopClipboardService() {
    static qt::DesktopClipboard Clipboard;
    return Clipboard;
}

void EnsureWindowSystem() { qt::EnsureGuiApplication(); }

TScreenBackend& ScreenBackend() {
    static qt::QtScreen Backend;
    return Backend;
}

TMessageLoop& MessageLoop() {
    static qt::QtMessageLoop Loop;
    return Loop;
}

} // namespace vcl
