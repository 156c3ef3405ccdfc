// The platform's Vcl.Consts unit: its localisable standard texts (resource strings).
// They live in one table, so a translation replaces them together: a program gives a
// string a new text by its name, and every dialog that shows it changes.
#pragma once

#include "System.h"

namespace vcl {

// One localisable text: a name that identifies it and the English text it starts with.
class TResourceString {
public:
    constexpr TResourceString(const char* AName, const char* ADefault) : FName(AName), FDefault(ADefault) {}
    TResourceString(const TResourceString&) = delete;
    TResourceString& operator=(const TResourceString&) = delete;

    const char* Name() const { return FName; }
    const char* DefaultText() const { return FDefault; }
    // The text in force: the translation when one was given, else the English text.
    String Text() const;
    operator String() const { return Text(); }

private:
    const char* FName;
    const char* FDefault;
};

// Gives the named string a new text (an empty text is a valid translation); false for a
// name the table does not hold.
bool SetResourceStringText(const String& Name, const String& Text);
// Back to the English texts.
void ResetResourceStrings();

// Captions of the message dialogs' windows.
extern const TResourceString SMsgDlgWarning;       // "Warning"
extern const TResourceString SMsgDlgError;         // "Error"
extern const TResourceString SMsgDlgInformation;   // "Information"
extern const TResourceString SMsgDlgConfirm;       // "Confirm"
// Captions of the standard buttons.
extern const TResourceString SMsgDlgYes;           // "&Yes"
extern const TResourceString SMsgDlgNo;            // "&No"
extern const TResourceString SMsgDlgOK;            // "OK"
extern const TResourceString SMsgDlgCancel;        // "Cancel"
extern const TResourceString SMsgDlgAbort;         // "&Abort"
extern const TResourceString SMsgDlgRetry;         // "&Retry"
extern const TResourceString SMsgDlgIgnore;        // "&Ignore"
extern const TResourceString SMsgDlgAll;           // "&All"
extern const TResourceString SMsgDlgNoToAll;       // "N&o to All"
extern const TResourceString SMsgDlgYesToAll;      // "Yes to &All"
extern const TResourceString SMsgDlgHelp;          // "&Help"
extern const TResourceString SMsgDlgClose;         // "&Close"

} // namespace vcl
