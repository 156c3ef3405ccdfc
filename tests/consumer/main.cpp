#include <cstdio>
#include <cstring>

#include "Vexa.Version.h"

int main() {
    std::printf("Vexa %s\n", vexa::VersionString());
    return std::strlen(vexa::VersionString()) > 0 ? 0 : 1;
}
