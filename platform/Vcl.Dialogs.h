// The platform's Vcl.Dialogs unit, as far as message dialogs speak it: the message
// types and the standard buttons a message dialog can show.
#pragma once

#include <cstdint>

#include "System.h"

namespace vcl {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : uint8_t {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TMsgDlgButtons = Set<TMsgDlgBtn, uint16_t>;

// The usual combinations.
constexpr TMsgDlgButtons mbYesNo = {mbYes, mbNo};
constexpr TMsgDlgButtons mbYesNoCancel = {mbYes, mbNo, mbCancel};
constexpr TMsgDlgButtons mbYesAllNoAllCancel = {mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
constexpr TMsgDlgButtons mbOKCancel = {mbOK, mbCancel};
constexpr TMsgDlgButtons mbAbortRetryIgnore = {mbAbort, mbRetry, mbIgnore};
constexpr TMsgDlgButtons mbAbortIgnore = {mbAbort, mbIgnore};

// Whether the library's own common dialogs take their newest look where the desktop
// offers one. The component library's switch; the pack's dialogs do not read it.
inline bool UseLatestCommonDialogs = true;

} // namespace vcl
