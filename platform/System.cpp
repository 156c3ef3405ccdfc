#include "System.h"

#include <map>
#include <strings.h>

namespace vcl {

namespace {

struct CaseInsensitiveLess {
    bool operator()(const String& A, const String& B) const {
        return strcasecmp(A.c_str(), B.c_str()) < 0;
    }
};

using ParentMap = std::map<String, String, CaseInsensitiveLess>;

// Built on first use so that registrations made by static initialisers of any unit
// find it ready, whatever the link order.
ParentMap& Hierarchy() {
    static ParentMap map{
        {"TPersistent", "TObject"},
        {"TComponent", "TPersistent"},
        {"TCollectionItem", "TPersistent"},
        {"TCollection", "TPersistent"},
        {"TOwnedCollection", "TCollection"},
        {"TStrings", "TPersistent"},
        {"TStringList", "TStrings"},
        {"TList", "TObject"},
        {"TStream", "TObject"},
        {"TMemoryStream", "TStream"},
        {"TBytesStream", "TMemoryStream"},
        {"TStringStream", "TBytesStream"},
        {"TFileStream", "TStream"},
    };
    return map;
}

} // namespace

void RegisterClassParent(const String& AClassName, const String& AParentName) {
    if (AClassName.empty() || strcasecmp(AClassName.c_str(), "TObject") == 0) return;
    Hierarchy()[AClassName] = AParentName.empty() ? String("TObject") : AParentName;
}

String ClassParentName(const String& AClassName) {
    const auto& map = Hierarchy();
    auto it = map.find(AClassName);
    return it == map.end() ? String() : it->second;
}

bool ClassInheritsFrom(const String& AClassName, const String& AAncestor) {
    if (strcasecmp(AAncestor.c_str(), "TObject") == 0) return true;
    String current = AClassName;
    // The walk is bounded so that a cycle made by a faulty registration cannot hang it.
    for (int depth = 0; depth < 256 && !current.empty(); ++depth) {
        if (strcasecmp(current.c_str(), AAncestor.c_str()) == 0) return true;
        current = ClassParentName(current);
    }
    return false;
}

bool TObject::InheritsFrom(const String& AClassName) const {
    return ClassInheritsFrom(ClassName(), AClassName);
}

} // namespace vcl
