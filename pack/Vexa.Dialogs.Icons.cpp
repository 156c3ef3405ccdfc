// Unit Vexa.Dialogs: the dialog's main and footer icons, icon sizes and stock icons.
#include "Vexa.Dialogs.h"

namespace vexa {

using namespace vcl;

namespace {

// The display's horizontal resolution, read on first use.
int GDisplayPixelsPerInch = 0;

// 0 means not read yet. Once read, the value stays until ResetDisplayResolutionCache puts the 0
// back.
int DisplayPixelsPerInch() {
    if (GDisplayPixelsPerInch == 0) GDisplayPixelsPerInch = ScreenPixelsPerInch();
    return GDisplayPixelsPerInch;
}

// The icon resources of the system's user library for the small icons.
int SmallIconResource(TVexaTaskDialogIcon AType) {
    switch (AType) {
        case tdiWarning: return 101;
        case tdiError: return 103;
        case tdiInformation: return 104;
        case tdiShield: return 106;
        case tdiQuestion: return 102;
        default: return 0;
    }
}

// The system's predefined icons for the large ones (the shield has none).
int LargeSystemIcon(TVexaTaskDialogIcon AType) {
    // The shield's 0 is never used, since LoadIcon takes the shield from the resources at both
    // sizes.
    switch (AType) {
        case tdiWarning: return IDI_WARNING;
        case tdiError: return IDI_ERROR;
        case tdiInformation: return IDI_INFORMATION;
        case tdiQuestion: return IDI_QUESTION;
        default: return 0;
    }
}

} // namespace

void ResetDisplayResolutionCache() { GDisplayPixelsPerInch = 0; }

int TVexaCustomTaskDialog::GetIconSize(bool ASmall) {
    const double Scale = DisplayPixelsPerInch() / 96.0;
    if (ASmall) {
        // Sizes snap down to 16, 20 or 24: 120 pixels per inch gives 20.5 and so 20, 144 gives
        // 24.5 and so 24.
        const double V = 16 * Scale + 0.5;
        return V >= 24 ? 24 : V >= 20 ? 20 : 16;
    }
    // The large steps are 32, 48 and 64: 120 pixels per inch gives 40.5 and stays at 32, 144 gives
    // 48.5 and so 48.
    const double V = 32 * Scale + 0.5;
    return V >= 64 ? 64 : V >= 48 ? 48 : 32;
}

HICON TVexaCustomTaskDialog::LoadIcon(TVexaTaskDialogIcon AType, bool ASmall) {
    // This check relies on tdiQuestion being the highest valid value of the enumeration.
    if (AType > tdiQuestion) {
        Assert(false, __FILE__, __LINE__);
        return nullptr;
    }
    // Null makes the callers' SetHandle empty the icon shown.
    if (AType == tdiNone || AType == tdiCustom) return nullptr;
    const int Size = GetIconSize(ASmall);
    if (ASmall || AType == tdiShield)
        return LoadIconResource(User32Module(), SmallIconResource(AType), Size, Size);
    HICON Loaded = vcl::LoadIcon(nullptr, LargeSystemIcon(AType));
    // The predefined icon comes in the system's own size, so a copy is made at the size wanted.
    return static_cast<HICON>(CopyImage(Loaded, IMAGE_ICON, Size, Size, LR_COPYDELETEORG));
}

// The icon shown is kept apart from the custom one and must be filled first, because the message
// carries its handle.
void TVexaCustomTaskDialog::UpdateMainIcon() {
    if (FMainIcon == tdiCustom)
        FRealMainIcon->Assign(FCustomMainIcon.get());
    else
        FRealMainIcon->SetHandle(LoadIcon(FMainIcon, false));
    SendDialogMessage(TDM_UPDATE_ICON, TDIE_ICON_MAIN, reinterpret_cast<LPARAM>(FRealMainIcon->Handle()));
}

void TVexaCustomTaskDialog::UpdateFooterIcon() {
    if (FFooterIcon == tdiCustom)
        FRealFooterIcon->Assign(FCustomFooterIcon.get());
    else
        FRealFooterIcon->SetHandle(LoadIcon(FFooterIcon, true));
    SendDialogMessage(TDM_UPDATE_ICON, TDIE_ICON_FOOTER, reinterpret_cast<LPARAM>(FRealFooterIcon->Handle()));
}

void TVexaCustomTaskDialog::SetMainIcon(TVexaTaskDialogIcon Value) {
    if (Value == FMainIcon) return;
    FMainIcon = Value;
    // FMainIcon is already changed here, so the change event of the emptied custom icon finds
    // another choice and returns; the update below is then the only one.
    if (Value != tdiCustom) FCustomMainIcon->SetHandle(nullptr);
    UpdateMainIcon();
}

void TVexaCustomTaskDialog::SetFooterIcon(TVexaTaskDialogIcon Value) {
    if (Value == FFooterIcon) return;
    FFooterIcon = Value;
    if (Value != tdiCustom) FCustomFooterIcon->SetHandle(nullptr);
    UpdateFooterIcon();
}

// Copies the picture and leaves the rest to CustomIconChange, which selects tdiCustom and updates
// the dialog.
void TVexaCustomTaskDialog::SetCustomMainIcon(TIcon* Value) {
    if (Value == FCustomMainIcon.get()) return;
    if (Value)
        FCustomMainIcon->Assign(Value);
    else
        FCustomMainIcon->SetHandle(nullptr);
}

void TVexaCustomTaskDialog::SetCustomFooterIcon(TIcon* Value) {
    if (Value == FCustomFooterIcon.get()) return;
    if (Value)
        FCustomFooterIcon->Assign(Value);
    else
        FCustomFooterIcon->SetHandle(nullptr);
}

void TVexaCustomTaskDialog::CustomIconChange(TObject* Sender) {
    // Loading a picture into a custom icon selects it by itself; emptying the custom
    // icon in use empties what the dialog shows, and leaves the choice alone.
    if (Sender == FCustomMainIcon.get()) {
        // Sets the field directly: SetMainIcon would return early when tdiCustom is already
        // chosen, and a second custom picture would not show.
        if (!FCustomMainIcon->Empty())
            FMainIcon = tdiCustom;
        else if (FMainIcon != tdiCustom)
            return;
        UpdateMainIcon();
    } else if (Sender == FCustomFooterIcon.get()) {
        if (!FCustomFooterIcon->Empty())
            FFooterIcon = tdiCustom;
        else if (FFooterIcon != tdiCustom)
            return;
        UpdateFooterIcon();
    }
}

} // namespace vexa
