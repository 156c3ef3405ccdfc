#include "System.h"

#include <strings.h>

namespace vcl {

bool TObject::InheritsFrom(const String& AClassName) const {
    return strcasecmp(AClassName.c_str(), "TObject") == 0 ||
           strcasecmp(AClassName.c_str(), ClassName().c_str()) == 0;
}

} // namespace vcl
