// Opening a link target: a bare target gets the scheme it evidently means, a URL gets
// what a strict parser refuses percent-encoded, then the desktop's opener takes it.
// Nothing here goes through a command shell.
#include <cctype>
#include <cstring>
#include <utility>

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

// A URL names its scheme with at least two characters ("C:\\docs" is a drive).
bool HasScheme(const String& Target) {
    const size_t Colon = Target.find(':');
    if (Colon == String::npos || Colon < 2 || !std::isalpha(static_cast<unsigned char>(Target[0]))) return false;
    for (size_t I = 1; I < Colon; ++I) {
        const unsigned char C = static_cast<unsigned char>(Target[I]);
        if (!std::isalnum(C) && C != '+' && C != '.' && C != '-') return false;
    }
    return true;
}

bool IsHexDigit(char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; }

// Whether a URL may carry the byte as it is: letters, digits and the characters with
// a meaning in URLs; blanks, quotes, controls and non-ASCII bytes must be escaped.
bool IsUrlByte(unsigned char C) {
    if (C <= 0x20 || C >= 0x7F) return false;
    return std::strchr("\"<>\\^`{|}", C) == nullptr;
}

// Where the host name of "scheme://[user@]host[:port]/..." lies: [Begin, End), or an
// empty range when the URL has no authority.
std::pair<size_t, size_t> HostRange(const String& Url) {
    const size_t Slashes = Url.find("://");
    if (Slashes == String::npos || Slashes != Url.find(':')) return {0, 0};
    const size_t Begin = Slashes + 3;
    size_t End = Url.find_first_of("/?#", Begin);
    if (End == String::npos) End = Url.size();
    const size_t At = Url.rfind('@', End == 0 ? 0 : End - 1);
    return {At != String::npos && At >= Begin ? At + 1 : Begin, End};
}

// Percent-encodes what a strict URL parser refuses (a blank in a path, a quote in a
// query, a "%" that starts no escape); what is already escaped stays as it is. A host
// name outside ASCII ("www.bücher.de") keeps its letters: an encoded host is no host
// name, and the opener turns the letters into the name's ASCII form itself.
String PercentEncode(const String& Url) {
    static const char Hex[] = "0123456789ABCDEF";
    const auto [HostBegin, HostEnd] = HostRange(Url);
    String Result;
    Result.reserve(Url.size());
    for (size_t I = 0; I < Url.size(); ++I) {
        const unsigned char C = static_cast<unsigned char>(Url[I]);
        const bool StartsEscape = C == '%' && I + 2 < Url.size() && IsHexDigit(Url[I + 1]) && IsHexDigit(Url[I + 2]);
        const bool HostLetter = C >= 0x80 && I >= HostBegin && I < HostEnd;
        if (StartsEscape || HostLetter || (C != '%' && IsUrlByte(C))) {
            Result += static_cast<char>(C);
            continue;
        }
        Result += '%';
        Result += Hex[C >> 4];
        Result += Hex[C & 0x0F];
    }
    return Result;
}

} // namespace

bool TVexaHTMLRender::RunURL(const String& aURL) {
    try {
        String Target = CompleteURL(aURL);
        if (Target.empty()) return false;
        // Only URLs are escaped: a file path is opened by its name as it stands.
        if (HasScheme(Target)) Target = PercentEncode(Target);
        return ShellExecuteResult(ShellExecute(nullptr, "open", Target, String(), String(), 0)) > 32;
    } catch (...) {
        return false;   // failure is reported through the result only
    }
}

} // namespace vexa
