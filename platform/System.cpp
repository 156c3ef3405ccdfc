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

const TClassIdentity* TObject::StaticClassIdentity() {
    static const TClassIdentity Identity{"TObject", nullptr, &IsInstanceOf<TObject>};
    return &Identity;
}

bool IdentityInheritsFrom(const TClassIdentity* AClass, const String& AAncestor) {
    for (const TClassIdentity* C = AClass; C; C = C->Parent)
        if (strcasecmp(C->Name, AAncestor.c_str()) == 0) return true;
    return false;
}

bool TObject::InheritsFrom(const String& AClassName) const {
    const TClassIdentity* Identity = ClassIdentity();
    const String Name = ClassName();
    if (Name == Identity->Name) return IdentityInheritsFrom(Identity, AClassName);
    // A class that names itself without declaring its identity: its registered
    // ancestry first, then what its nearest declared ancestor inherits from.
    return ClassInheritsFrom(Name, AClassName) || IdentityInheritsFrom(Identity, AClassName);
}

} // namespace vcl
