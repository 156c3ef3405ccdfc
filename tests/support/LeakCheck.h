// A leak check in the middle of a test, for code paths whose fault is memory that
// nothing refers to any more (an exception unwinding through frames that were not
// built to be unwound). Only the sanitizer build can tell; elsewhere it answers true.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vexa_test {

// True when no memory allocated so far in the process has become unreachable.
inline bool NoLeaksSoFar() {
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check() == 0;
#else
    return true;
#endif
}

} // namespace vexa_test
