// The platform's Winapi.ShellAPI unit: opening links and documents through the
// desktop's opener. Nothing here passes text through a command shell.
#pragma once

#include <functional>

#include "System.h"
#include "Winapi.Windows.h"

namespace vcl {

// Answers a value greater than 32 on success; on failure one of the error values:
// 0 (out of resources), ERROR_FILE_NOT_FOUND (2), ERROR_PATH_NOT_FOUND (3),
// SE_ERR_ACCESSDENIED (5), SE_ERR_NOASSOC (31).
// Operation: "open" or empty opens File (a URL, or a document or folder path) with the
// desktop's handler; any other operation is refused with SE_ERR_NOASSOC.
// Parameters are handed to the opened program as one separate argument when File
// names a program; they never reach a shell.
HINSTANCE ShellExecute(HWND Wnd, const String& Operation, const String& File,
                       const String& Parameters, const String& Directory, int ShowCmd);

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

// Tests capture targets instead of opening them: while a hook is set, ShellExecute
// calls it with the target and parameters and succeeds when it answers true.
using TShellExecuteHook = std::function<bool(const String& Target, const String& Parameters)>;
void SetShellExecuteHook(TShellExecuteHook Hook);

// The value ShellExecute's HINSTANCE result stands for.
inline intptr_t ShellExecuteResult(HINSTANCE Result) { return reinterpret_cast<intptr_t>(Result); }

} // namespace vcl
