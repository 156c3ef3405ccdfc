// The platform's resource strings and their translations.
#include "Vcl.Consts.h"

#include <map>

namespace vcl {

// Defines the standard dialog texts and swaps in translations at run time. Each string object
// holds just its name and English text; translations sit apart in one map keyed by the object's
// address. SetResourceStringText finds the object by name through Table and fills the map, Text
// looks itself up there on each call, and ResetResourceStrings empties the map so the English
// texts show again.
const TResourceString SMsgDlgWarning{"SMsgDlgWarning", "Warning"};
const TResourceString SMsgDlgError{"SMsgDlgError", "Error"};
const TResourceString SMsgDlgInformation{"SMsgDlgInformation", "Information"};
const TResourceString SMsgDlgConfirm{"SMsgDlgConfirm", "Confirm"};
const TResourceString SMsgDlgYes{"SMsgDlgYes", "&Yes"};
const TResourceString SMsgDlgNo{"SMsgDlgNo", "&No"};
const TResourceString SMsgDlgOK{"SMsgDlgOK", "OK"};
const TResourceString SMsgDlgCancel{"SMsgDlgCancel", "Cancel"};
const TResourceString SMsgDlgAbort{"SMsgDlgAbort", "&Abort"};
const TResourceString SMsgDlgRetry{"SMsgDlgRetry", "&Retry"};
const TResourceString SMsgDlgIgnore{"SMsgDlgIgnore", "&Ignore"};
const TResourceString SMsgDlgAll{"SMsgDlgAll", "&All"};
const TResourceString SMsgDlgNoToAll{"SMsgDlgNoToAll", "N&o to All"};
const TResourceString SMsgDlgYesToAll{"SMsgDlgYesToAll", "Yes to &All"};
const TResourceString SMsgDlgHelp{"SMsgDlgHelp", "&Help"};
const TResourceString SMsgDlgClose{"SMsgDlgClose", "&Close"};

namespace {

// SetResourceStringText searches only this list, so a string defined above but left out here
// cannot be translated.
const TResourceString* const Table[] = {
    &SMsgDlgWarning, &SMsgDlgError, &SMsgDlgInformation, &SMsgDlgConfirm, &SMsgDlgYes,      &SMsgDlgNo,
    &SMsgDlgOK,      &SMsgDlgCancel, &SMsgDlgAbort,      &SMsgDlgRetry,   &SMsgDlgIgnore,   &SMsgDlgAll,
    &SMsgDlgNoToAll, &SMsgDlgYesToAll, &SMsgDlgHelp,     &SMsgDlgClose,
};

// Translations by string; a string without one shows its English text.
std::map<const TResourceString*, String>& Translations() {
    // Built on first use, so Text also works while other units' globals are still being
    // initialised.
    static std::map<const TResourceString*, String> Map;
    return Map;
}

} // namespace

String TResourceString::Text() const {
    const auto& Map = Translations();
    const auto It = Map.find(this);
    return It == Map.end() ? String(FDefault) : It->second;
}

bool SetResourceStringText(const String& Name, const String& Text) {
    for (const TResourceString* S : Table) {
        if (Name != S->Name()) continue;
        // A second text for the same name replaces the first.
        Translations()[S] = Text;
        return true;
    }
    return false;
}

void ResetResourceStrings() { Translations().clear(); }

} // namespace vcl
