#pragma once

namespace vexa {

// The pack's version as "major.minor.patch".
const char* VersionString();

} // namespace vexa
