// Program start of the demonstration program.
#include <cstdio>

#include "Vexa.Version.h"

int main() {
    std::printf("Vexa %s demo\n", vexa::VersionString());
    return 0;
}
