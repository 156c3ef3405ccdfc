// Opening a link target: a bare target gets the scheme it evidently means, then the
// desktop's opener takes it. Nothing here goes through a command shell.
#include "Vexa.HTML.h"
#include "Winapi.ShellAPI.h"

namespace vexa {

using namespace vcl;

namespace {

bool StartsWithNoCase(const String& S, const char* Prefix) {
    for (size_t I = 0; Prefix[I]; ++I) {
        if (I >= S.size()) return false;
        char C = S[I];
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
        if (C != Prefix[I]) return false;
    }
    return true;
}

// "www.example.com" means a web page, "ftp.example.com" a file server and
// "someone@example.com" a mail address; anything holding ":" already names its
// scheme (or a drive) and is left alone.
String CompleteURL(const String& aURL) {
    if (aURL.find(':') != String::npos) return aURL;
    if (StartsWithNoCase(aURL, "www")) return "http://" + aURL;
    if (StartsWithNoCase(aURL, "ftp")) return "ftp://" + aURL;
    const size_t At = aURL.find('@');
    if (At != String::npos && At > 0) return "mailto:" + aURL;
    return aURL;
}

} // namespace

bool TVexaHTMLRender::RunURL(const String& aURL) {
    try {
        const String Target = CompleteURL(aURL);
        if (Target.empty()) return false;
        return ShellExecuteResult(ShellExecute(nullptr, "open", Target, String(), String(), 0)) > 32;
    } catch (...) {
        return false;   // failure is reported through the result only
    }
}

} // namespace vexa
