// Exceptions, error codes, assertions, file names and GUIDs.
#include "System.SysUtils.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vcl {

// Implements the inner-exception chain, a per-thread error code, assertions, file and path
// helpers, and GUID creation and conversion. The helpers built on unlink, rename and mkdir return
// false on failure and store errno through SetLastError. A caller can then turn that code into an
// EOSError with RaiseLastOSError, provided no later failure on the same thread has replaced it.
// The Extract, Change, Include and Exclude path helpers work on text alone, and ForceDirectories
// and ExpandFileName combine some of them with calls to the file system.
const char* const sLineBreak = "\r\n";

// ---------------------------------------------------------------------------------
// Exceptions
// ---------------------------------------------------------------------------------

Exception::Exception(const String& Msg) : FMessage(Msg) {}

Exception::Exception(const String& Msg, int AHelpContext) : FMessage(Msg), FHelpContext(AHelpContext) {}

Exception::Exception(const String& Msg, std::exception_ptr AInner) : FMessage(Msg) {
    SetInnerException(AInner);
}

void Exception::SetInnerException(std::exception_ptr AInner) {
    FInner = AInner;
    // Cleared before the early return and the rethrow, so a null or foreign inner exception cannot
    // leave a pointer into the previous one.
    FInnerObject = nullptr;
    if (!AInner) return;
    // The exception object lives as long as an exception_ptr refers to it, so the
    // address found here stays valid for as long as this exception keeps FInner.
    try {
        // Rethrowing is how the object behind an exception_ptr is reached. The reference catch
        // yields the stored object itself; the catch-all swallows foreign types, which stay
        // reachable only through FInner.
        std::rethrow_exception(AInner);
    } catch (Exception& inner) {
        FInnerObject = &inner;
    } catch (...) {
    }
}

// Follows FInnerObject, not FInner, so a chain that ends in a foreign exception yields the last
// platform exception before it.
const Exception* Exception::BaseException() const {
    const Exception* current = this;
    // Bounded, in case a faulty program links an exception into its own chain.
    for (int depth = 0; depth < 1024 && current->FInnerObject; ++depth) current = current->FInnerObject;
    return current;
}

Exception* Exception::BaseException() {
    return const_cast<Exception*>(static_cast<const Exception*>(this)->BaseException());
}

void Abort() { throw EAbort("Operation aborted"); }

namespace {
// One copy per thread, so a failure on one thread does not overwrite the code another is about to
// read. Successful file calls here leave it unchanged, so it means something only right after a
// reported failure.
thread_local uint32_t LastError = 0;
} // namespace

uint32_t GetLastError() { return LastError; }
void SetLastError(uint32_t ErrorCode) { LastError = ErrorCode; }

String SysErrorMessage(uint32_t ErrorCode) {
    char buffer[256];
    // The GNU strerror_r returns the text (possibly not in buffer).
    const char* text = strerror_r(static_cast<int>(ErrorCode), buffer, sizeof buffer);
    // Copies the text into a String before buffer goes out of scope.
    return text ? String(text) : String();
}

void RaiseLastOSError(uint32_t LastErrorCode) {
    if (LastErrorCode == 0) throw EOSError("A call to an OS function failed", 0);
    throw EOSError("System Error.  Code: " + IntToStr(LastErrorCode) + ".\n" +
                       SysErrorMessage(LastErrorCode),
                   LastErrorCode);
}

void RaiseLastOSError() { RaiseLastOSError(GetLastError()); }

void Assert(bool Condition, const char* FileName, int LineNumber) {
    if (Condition) return;
    // A null FileName is replaced by an empty text, because building a String from a null pointer
    // is undefined.
    throw EAssertionFailed("Assertion failure (" + String(FileName ? FileName : "") + ", line " +
                           IntToStr(LineNumber) + ")");
}

void Assert(bool Condition, const String& Message, const char* FileName, int LineNumber) {
    if (Condition) return;
    throw EAssertionFailed(Message + " (" + String(FileName ? FileName : "") + ", line " +
                           IntToStr(LineNumber) + ")");
}

// ---------------------------------------------------------------------------------
// Files and paths
// ---------------------------------------------------------------------------------

bool FileExists(const String& FileName) {
    // The error_code overloads make a failed lookup return false instead of throwing. Anything
    // that exists and is not a directory counts, devices and pipes included.
    std::error_code Error;
    return !FileName.empty() && std::filesystem::exists(FileName, Error) &&
           !std::filesystem::is_directory(FileName, Error);
}

bool DirectoryExists(const String& Directory) {
    std::error_code Error;
    return !Directory.empty() && std::filesystem::is_directory(Directory, Error);
}

bool DeleteFile(const String& FileName) {
    if (::unlink(FileName.c_str()) == 0) return true;
    // errno is read straight after the failed call, before another library call can change it.
    SetLastError(static_cast<uint32_t>(errno));
    return false;
}

bool RenameFile(const String& OldName, const String& NewName) {
    if (std::rename(OldName.c_str(), NewName.c_str()) == 0) return true;
    SetLastError(static_cast<uint32_t>(errno));
    return false;
}

bool CreateDir(const String& Dir) {
    // The process umask removes bits from 0777. An existing directory makes mkdir fail, so this
    // returns false for it, unlike ForceDirectories.
    if (::mkdir(Dir.c_str(), 0777) == 0) return true;
    SetLastError(static_cast<uint32_t>(errno));
    return false;
}

// Creates missing parents first by recursion: for "a/b/c" it handles "a", then "a/b", then
// "a/b/c". The recursion stops at an existing directory or at a relative name without a slash,
// whose parent is empty. An empty Dir gives false.
bool ForceDirectories(const String& Dir) {
    const String path = ExcludeTrailingPathDelimiter(Dir);
    if (path.empty() || DirectoryExists(path)) return !path.empty() || Dir == "/";
    const String parent = ExtractFileDir(path);
    if (!parent.empty() && parent != path && !ForceDirectories(parent)) return false;
    // The second test accepts a directory that something else created between the check above and
    // mkdir.
    return CreateDir(path) || DirectoryExists(path);
}

String GetCurrentDir() {
    std::error_code Error;
    const std::filesystem::path Current = std::filesystem::current_path(Error);
    return Error ? String() : Current.string();
}

String ExpandFileName(const String& FileName) {
    if (FileName.empty()) return String();
    String path = FileName[0] == PathDelim ? FileName : IncludeTrailingPathDelimiter(GetCurrentDir()) + FileName;
    // Resolve "." and ".." textually, so names of files that do not exist yet work too.
    std::vector<String> parts;
    size_t start = 0;
    // Runs while start is at most the size, so the last part is handled too; start then becomes
    // size + 1 and ends the loop. "/a/./b/../c" leaves the parts a and c, giving "/a/c".
    while (start <= path.size()) {
        size_t end = path.find(PathDelim, start);
        if (end == String::npos) end = path.size();
        String part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." with nothing left to remove is dropped, so "/../a" becomes "/a". Symbolic
            // links are not consulted.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    String result;
    for (const String& part : parts) result += PathDelim + part;
    // An empty result means the root. Otherwise a trailing delimiter in the input is kept, so
    // "/a/b/" stays "/a/b/".
    if (result.empty() || (path.back() == PathDelim && parts.size() > 0)) result += PathDelim;
    return result;
}

String ExtractFileName(const String& FileName) {
    const size_t slash = FileName.find_last_of(PathDelim);
    return slash == String::npos ? FileName : FileName.substr(slash + 1);
}

String ExtractFilePath(const String& FileName) {
    const size_t slash = FileName.find_last_of(PathDelim);
    return slash == String::npos ? String() : FileName.substr(0, slash + 1);
}

String ExtractFileDir(const String& FileName) {
    const size_t slash = FileName.find_last_of(PathDelim);
    if (slash == String::npos) return String();
    // A slash at position 0 is the root itself and is kept: "/a" gives "/", while "/a/b" gives
    // "/a".
    return slash == 0 ? String(1, PathDelim) : FileName.substr(0, slash);
}

String ExtractFileExt(const String& FileName) {
    const size_t dot = FileName.find_last_of('.');
    const size_t slash = FileName.find_last_of(PathDelim);
    // A dot before the last slash belongs to a directory: "/x.d/name" has no extension. Only the
    // last dot counts, so "a.tar.gz" gives ".gz", and a name such as ".profile" is all extension.
    if (dot == String::npos || (slash != String::npos && dot < slash)) return String();
    return FileName.substr(dot);
}

String ChangeFileExt(const String& FileName, const String& Extension) {
    const String ext = ExtractFileExt(FileName);
    // Extension must bring its own dot: "a/b.txt" with ".bak" gives "a/b.bak". A name without an
    // extension simply gets it appended.
    return FileName.substr(0, FileName.size() - ext.size()) + Extension;
}

String IncludeTrailingPathDelimiter(const String& S) {
    // An empty S becomes "/", which turns a relative prefix into the root.
    return !S.empty() && S.back() == PathDelim ? S : S + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& S) {
    String result = S;
    while (result.size() > 1 && result.back() == PathDelim) result.pop_back();
    return result;
}

// Through stat rather than std::filesystem::file_size, which refuses devices and pipes.
int64_t FileSize(const String& FileName) {
    struct stat info;
    return !FileName.empty() && ::stat(FileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)
               ? static_cast<int64_t>(info.st_size)
               : -1;
}

// ---------------------------------------------------------------------------------
// GUIDs
// ---------------------------------------------------------------------------------

bool TGUID::operator==(const TGUID& O) const {
    return D1 == O.D1 && D2 == O.D2 && D3 == O.D3 && std::memcmp(D4, O.D4, sizeof D4) == 0;
}

bool TGUID::IsEmpty() const { return *this == TGUID(); }

TGUID TGUID::NewGuid() {
    TGUID guid;
    CreateGUID(guid);
    return guid;
}

int32_t CreateGUID(TGUID& Guid) {
    uint8_t bytes[16];
    // The kernel's random source; std::random_device reads the same where it can.
    static thread_local std::random_device device;
    // Four 32-bit draws fill the sixteen bytes.
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const uint32_t r = device();
        std::memcpy(bytes + i, &r, 4);
    }
    // Keeps the low four random bits and forces the high ones: 0xAB becomes 0x4B. This byte is the
    // high half of D3, so the third text group starts with 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);   // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);   // RFC 4122 variant
    Guid.D1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    Guid.D2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    Guid.D3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    std::memcpy(Guid.D4, bytes + 8, 8);
    return 0;
}

String GUIDToString(const TGUID& Guid) {
    char buffer[40];
    // The text takes 38 characters plus the terminator, which fits the 40 bytes. The zero-padded
    // widths keep the fixed positions that TryStringToGUID relies on.
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Guid.D1,
                  Guid.D2, Guid.D3, Guid.D4[0], Guid.D4[1], Guid.D4[2], Guid.D4[3], Guid.D4[4],
                  Guid.D4[5], Guid.D4[6], Guid.D4[7]);
    return buffer;
}

bool TryStringToGUID(const String& S, TGUID& Guid) {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}: 38 characters.
    if (S.size() != 38 || S.front() != '{' || S.back() != '}') return false;
    // Reads count hex digits of either case, four bits each: "1F" gives 1, then 1 * 16 + 15 = 31.
    // The longest group has 12 digits, or 48 bits, so out cannot overflow.
    auto hex = [&](size_t from, size_t count, uint64_t& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            const char c = S[i];
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else return false;
            out = (out << 4) | static_cast<uint64_t>(v);
        }
        return true;
    };
    if (S[9] != '-' || S[14] != '-' || S[19] != '-' || S[24] != '-') return false;
    uint64_t d1, d2, d3, d4a, d4b;
    if (!hex(1, 8, d1) || !hex(10, 4, d2) || !hex(15, 4, d3) || !hex(20, 4, d4a) || !hex(25, 12, d4b))
        return false;
    // Guid is written only after every group has parsed, so a rejected text leaves the caller's
    // value untouched.
    Guid.D1 = static_cast<uint32_t>(d1);
    Guid.D2 = static_cast<uint16_t>(d2);
    Guid.D3 = static_cast<uint16_t>(d3);
    Guid.D4[0] = static_cast<uint8_t>(d4a >> 8);
    Guid.D4[1] = static_cast<uint8_t>(d4a);
    // Stores the 48-bit group highest byte first: i = 0 shifts by 40 into D4[2], i = 5 by 0 into
    // D4[7].
    for (int i = 0; i < 6; ++i) Guid.D4[2 + i] = static_cast<uint8_t>(d4b >> (8 * (5 - i)));
    return true;
}

TGUID StringToGUID(const String& S) {
    TGUID guid;
    if (!TryStringToGUID(S, guid)) throw EConvertError("'" + S + "' is not a valid GUID value");
    return guid;
}

} // namespace vcl
