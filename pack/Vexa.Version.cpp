// The pack's version, for programs that want to show or check it.
#include "Vexa.Version.h"

namespace vexa {

const char* VersionString() { return "0.1.0"; }

} // namespace vexa
