// The class registry and published-property access by name.
#include "System.TypInfo.h"

#include <map>
#include <memory>
#include <mutex>
#include <strings.h>

namespace vcl {

namespace {

// Keeps one process-wide table of class descriptions and reads or writes object properties through
// the accessor functions stored in them. A call by name goes from the object's class name to the
// nearest registered class, up its ancestors to the property record, and then to that record's
// getter or setter. Text access is a layer above this that converts between strings and the stored
// form according to the property's kind. A mutex guards the table only; infos are read after it is
// released, so replaced and unregistered ones are retired rather than freed.
struct NoCase {
    // Ordering by strcasecmp makes "TEdit" and "tedit" the same key, so registering one replaces
    // the other.
    bool operator()(const String& A, const String& B) const { return strcasecmp(A.c_str(), B.c_str()) < 0; }
};

// Class infos are held by pointer so that references handed out stay valid when
// other classes are registered; a replaced class keeps its old info alive until exit.
struct Registry {
    // Held for each access to Classes and Retired. It is not recursive, so code holding it must
    // not call GetClass or anything that reaches it, such as TClassInfo::Parent.
    std::mutex Lock;
    std::map<String, std::shared_ptr<TClassInfo>, NoCase> Classes;
    std::vector<std::shared_ptr<TClassInfo>> Retired;
};

Registry& TheRegistry() {
    // Built on first use, so classes can be registered from static initializers in any order. It
    // is never deleted, so pointers to infos still work in destructors that run at exit.
    static Registry* registry = new Registry;
    return *registry;
}

[[noreturn]] void UnknownProperty(const String& PropName) {
    throw EPropertyError("Unknown property: '" + PropName + "'");
}

// Turns the nullptr result of GetPropInfo into an exception, so callers can use the returned
// pointer unchecked. A nil instance and an unknown name both raise EPropertyError, with different
// messages.
PPropInfo RequireProp(const TObject* Instance, const String& PropName) {
    if (!Instance) throw EPropertyError("Cannot access property '" + PropName + "' of nil");
    PPropInfo info = GetPropInfo(Instance, PropName);
    if (!info) UnknownProperty(PropName);
    return info;
}

[[noreturn]] void ReadOnly(PPropInfo P) { throw EPropertyError("Property " + P->Name + " is read-only"); }

[[noreturn]] void WrongKind(PPropInfo P) {
    throw EPropertyConvertError("Invalid property type: " + P->TypeName + " (property " + P->Name + ")");
}

[[noreturn]] void InvalidValue(PPropInfo P, const String& Value) {
    throw EPropertyConvertError("Invalid property value '" + Value + "' for " + P->Name);
}

// Colours are stored as tkInteger, so the type name is the only thing that tells them from plain
// integers.
bool IsColorType(PPropInfo P) { return SameText(P->TypeName, "TColor") || SameText(P->TypeName, "TColorRef"); }

bool IsCharKind(TTypeKind K) { return K == tkChar || K == tkWChar; }

} // namespace

// ---------------------------------------------------------------------------------
// TPropInfo / TClassInfo
// ---------------------------------------------------------------------------------

bool TPropInfo::IsOrdinal() const {
    return Kind == tkInteger || Kind == tkChar || Kind == tkWChar || Kind == tkEnumeration ||
           Kind == tkSet || Kind == tkInt64;
}

bool TPropInfo::IsString() const {
    return Kind == tkString || Kind == tkLString || Kind == tkWString || Kind == tkUString;
}

// Looks only at the setter that belongs to the property's kind. Kinds with no accessor pair here,
// such as tkVariant or tkRecord, count as read-only.
bool TPropInfo::IsReadOnly() const {
    if (IsOrdinal()) return !SetOrd;
    if (IsString()) return !SetStr;
    if (Kind == tkFloat) return !SetFloat;
    if (Kind == tkClass) return !SetObject;
    if (Kind == tkMethod) return !SetMethod;
    return true;
}

TComponent* TClassInfo::Create(TComponent* AOwner) const {
    if (!Factory) throw EInvalidOperation("Cannot create an instance of abstract class " + Name);
    return Factory(AOwner);
}

// Climbs by name, because a class in between may be known to the hierarchy without being
// registered. If C descends from B and B from A, and only A and C are registered, the parent of C
// is A. The limit of 256 steps ends the walk if the names form a cycle.
const TClassInfo* TClassInfo::Parent() const {
    String Ancestor = ParentName;
    for (int Depth = 0; Depth < 256 && !Ancestor.empty(); ++Depth) {
        if (PClassInfo Info = GetClass(Ancestor)) return Info;
        Ancestor = ClassParentName(Ancestor);
    }
    return nullptr;
}

// The declared identity decides when there is one; otherwise the answer comes from the name
// hierarchy that RegisterClass fills in.
bool TClassInfo::InheritsFrom(const String& AClassName) const {
    return Identity ? IdentityInheritsFrom(Identity, AClassName) : ClassInheritsFrom(Name, AClassName);
}

// The returned pointers lead into the Properties vectors of the registered infos, so those vectors
// must not be changed after registration.
std::vector<PPropInfo> TClassInfo::PropList() const {
    // Collect the chain root first, then let each class add or hide properties.
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = this; c && chain.size() < 256; c = c->Parent()) chain.push_back(c);
    std::vector<PPropInfo> result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const TPropInfo& p : (*it)->Properties) {
            auto same = std::find_if(result.begin(), result.end(),
                                     [&](PPropInfo q) { return SameText(q->Name, p.Name); });
            // An overriding property takes over the slot of the one it hides, so the order stays
            // that of the ancestor. A parent with Left and Top and a child with Top and Text give
            // Left, the child's Top, then Text.
            if (same != result.end()) *same = &p;
            else result.push_back(&p);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------------

void RegisterClass(TClassInfo Info) {
    if (Info.Name.empty()) throw EArgumentException("A registered class needs a name");
    if (Info.Identity) {
        // Records each link up to the root, which has no parent. Ancestors that are never
        // registered themselves can then still be crossed by name.
        for (const TClassIdentity* C = Info.Identity; C->Parent; C = C->Parent)
            RegisterClassParent(C->Name, C->Parent->Name);
    } else {
        RegisterClassParent(Info.Name, Info.ParentName);
    }
    Registry& r = TheRegistry();
    std::lock_guard guard(r.Lock);
    // The name is used as the key here, before Info is moved from below. When the slot already
    // exists, the map keeps the key's first spelling and only the info is replaced.
    auto& slot = r.Classes[Info.Name];
    // The old info must be retired before the slot is overwritten, or PClassInfo and PPropInfo
    // pointers already handed out would dangle.
    if (slot) r.Retired.push_back(slot);
    slot = std::make_shared<TClassInfo>(std::move(Info));
}

// An unknown name is ignored. The parent link recorded by RegisterClass is not removed here, so a
// lookup for an object of this class can still climb to an ancestor.
void UnRegisterClass(const String& AClassName) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.Lock);
    auto it = r.Classes.find(AClassName);
    if (it == r.Classes.end()) return;
    r.Retired.push_back(it->second);
    r.Classes.erase(it);
}

PClassInfo GetClass(const String& AClassName) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.Lock);
    auto it = r.Classes.find(AClassName);
    return it == r.Classes.end() ? nullptr : it->second.get();
}

const TClassInfo& FindClass(const String& AClassName) {
    PClassInfo info = GetClass(AClassName);
    if (!info) throw EClassNotFound("Class " + AClassName + " not found");
    return *info;
}

std::vector<String> RegisteredClassNames() {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.Lock);
    std::vector<String> names;
    // Takes the name from the info rather than the key, so a class registered again with different
    // capitals is listed in its latest spelling. The list comes out in the map's order, which
    // ignores case.
    for (const auto& [name, info] : r.Classes) names.push_back(info->Name);
    return names;
}

// Starts from the object's own class name, so the object may be of a class that was never
// registered. The 256-step limit guards against a cycle of names.
PClassInfo GetClassInfo(const TObject* Instance) {
    if (!Instance) return nullptr;
    String name = Instance->ClassName();
    for (int depth = 0; depth < 256 && !name.empty(); ++depth) {
        if (PClassInfo info = GetClass(name)) return info;
        name = ClassParentName(name);
    }
    return nullptr;
}

// Searches from the class towards the root and stops at the first match, so a descendant's
// property hides an inherited one, as in PropList. A null class gives nullptr, which lets the
// overload for objects pass on the result of GetClassInfo unchecked.
PPropInfo GetPropInfo(PClassInfo AClass, const String& PropName) {
    for (const TClassInfo* c = AClass; c; c = c->Parent()) {
        for (const TPropInfo& p : c->Properties)
            if (SameText(p.Name, PropName)) return &p;
    }
    return nullptr;
}

PPropInfo GetPropInfo(const TObject* Instance, const String& PropName) {
    return GetPropInfo(GetClassInfo(Instance), PropName);
}

bool IsPublishedProp(PClassInfo AClass, const String& PropName) { return GetPropInfo(AClass, PropName) != nullptr; }
bool IsPublishedProp(const TObject* Instance, const String& PropName) {
    return GetPropInfo(Instance, PropName) != nullptr;
}

std::vector<PPropInfo> GetPropList(const TObject* Instance) {
    PClassInfo info = GetClassInfo(Instance);
    return info ? info->PropList() : std::vector<PPropInfo>();
}

// Unlike IsPublishedProp, this and PropIsType throw for a nil instance or an unknown property
// instead of giving a neutral answer.
TTypeKind PropType(const TObject* Instance, const String& PropName) { return RequireProp(Instance, PropName)->Kind; }

bool PropIsType(const TObject* Instance, const String& PropName, TTypeKind Kind) {
    return PropType(Instance, PropName) == Kind;
}

// ---------------------------------------------------------------------------------
// Enumerations and sets
// ---------------------------------------------------------------------------------

String GetEnumName(PPropInfo PropInfo, int64_t Value) {
    // The size is cast to signed so that the comparison with Value is made between signed numbers.
    // With the names False and True, 1 gives "True" and 2 gives an empty string.
    if (!PropInfo || Value < 0 || Value >= static_cast<int64_t>(PropInfo->EnumNames.size())) return String();
    return PropInfo->EnumNames[static_cast<size_t>(Value)];
}

int GetEnumValue(PPropInfo PropInfo, const String& Name) {
    return PropInfo ? typinfo_detail::IndexOfName(PropInfo->EnumNames, Name) : -1;
}

namespace typinfo_detail {

namespace {

// A template so that lists of String and of string_view share one search. Only the wanted name is
// trimmed, and with duplicate names the lowest index wins.
template <typename Names>
int IndexIn(const Names& List, const String& Name) {
    const String Wanted = Trim(Name);
    for (size_t I = 0; I < List.size(); ++I)
        if (SameText(String(List[I]), Wanted)) return static_cast<int>(I);
    return -1;
}

} // namespace

int IndexOfName(std::span<const String> Names, const String& Name) { return IndexIn(Names, Name); }
int IndexOfName(std::span<const std::string_view> Names, const String& Name) { return IndexIn(Names, Name); }

} // namespace typinfo_detail

// Element i of the names stands for bit i. With the names a, b and c, the value 5 (binary 101)
// gives "a,c". Bits beyond the last name are left out of the text. PropInfo must not be null here.
String SetToString(PPropInfo PropInfo, int64_t Value, bool Brackets) {
    String result;
    // The bound of 64 keeps the shift below the width of the mask; shifting by 64 or more would be
    // undefined.
    for (size_t i = 0; i < PropInfo->EnumNames.size() && i < 64; ++i) {
        if (!(static_cast<uint64_t>(Value) & (uint64_t(1) << i))) continue;
        if (!result.empty()) result += ',';
        result += PropInfo->EnumNames[i];
    }
    return Brackets ? "[" + result + "]" : result;
}

int64_t StringToSet(PPropInfo PropInfo, const String& Value) {
    String text = Trim(Value);
    if (!text.empty() && text.front() == '[') {
        // A lone "[" is refused here too, since its last character is not "]". The text therefore
        // has at least two characters when the brackets are cut off.
        if (text.back() != ']') InvalidValue(PropInfo, Value);
        text = text.substr(1, text.size() - 2);
    }
    uint64_t bits = 0;
    size_t start = 0;
    // The comparison is <= so that empty text still gets one pass, which finds an empty last
    // element and leaves the set at 0. After the last element, start becomes size + 1 and the loop
    // ends.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == String::npos) comma = text.size();
        const String element = Trim(text.substr(start, comma - start));
        if (!element.empty()) {
            const int ordinal = GetEnumValue(PropInfo, element);
            if (ordinal < 0 || ordinal >= 64) throw EPropertyConvertError("Invalid property element: " + element);
            // Elements are combined with OR, so order and repetition do not matter. With the names
            // a, b and c, "[c, a, c]" gives 4 | 1 = 5.
            bits |= uint64_t(1) << ordinal;
        } else if (comma < text.size()) {
            InvalidValue(PropInfo, Value);   // "a,,b"
        }
        start = comma + 1;
    }
    return static_cast<int64_t>(bits);
}

// ---------------------------------------------------------------------------------
// Typed access
// ---------------------------------------------------------------------------------

int64_t GetOrdProp(TObject* Instance, PPropInfo P) {
    // A property of the right kind that has no getter is also reported as a wrong type; there is
    // no separate write-only error.
    if (!P->IsOrdinal() || !P->GetOrd) WrongKind(P);
    return P->GetOrd(Instance);
}

void SetOrdProp(TObject* Instance, PPropInfo P, int64_t Value) {
    if (!P->IsOrdinal()) WrongKind(P);
    if (!P->SetOrd) ReadOnly(P);
    // Only enumerations are range-checked, against their list of names: a Boolean accepts 0 and 1
    // and refuses -1 or 2. Integers, characters and set bits go to the setter as they are.
    if (P->Kind == tkEnumeration && (Value < 0 || Value >= static_cast<int64_t>(P->EnumNames.size())))
        throw EPropertyConvertError("Value " + IntToStr(Value) + " is out of range for " + P->Name);
    P->SetOrd(Instance, Value);
}

int64_t GetOrdProp(TObject* Instance, const String& PropName) {
    return GetOrdProp(Instance, RequireProp(Instance, PropName));
}

void SetOrdProp(TObject* Instance, const String& PropName, int64_t Value) {
    SetOrdProp(Instance, RequireProp(Instance, PropName), Value);
}

String GetStrProp(TObject* Instance, PPropInfo P) {
    // Characters are kept as ordinals, so they must be handled before the IsString test, which
    // would reject them.
    if (IsCharKind(P->Kind)) return Utf8Encode(static_cast<char32_t>(GetOrdProp(Instance, P)));
    if (!P->IsString() || !P->GetStr) WrongKind(P);
    return P->GetStr(Instance);
}

void SetStrProp(TObject* Instance, PPropInfo P, const String& Value) {
    if (IsCharKind(P->Kind)) {
        // A character property takes the text's first character; "" is the null character.
        size_t pos = 0;
        SetOrdProp(Instance, P, Value.empty() ? 0 : static_cast<int64_t>(Utf8Decode(Value, pos)));
        return;
    }
    // The kind is tested before the setter, because an ordinal or object property has no SetStr
    // and would otherwise be reported as read-only.
    if (!P->IsString()) WrongKind(P);
    if (!P->SetStr) ReadOnly(P);
    P->SetStr(Instance, Value);
}

String GetStrProp(TObject* Instance, const String& PropName) {
    return GetStrProp(Instance, RequireProp(Instance, PropName));
}

void SetStrProp(TObject* Instance, const String& PropName, const String& Value) {
    SetStrProp(Instance, RequireProp(Instance, PropName), Value);
}

String GetWideStrProp(TObject* Instance, const String& PropName) { return GetStrProp(Instance, PropName); }
void SetWideStrProp(TObject* Instance, const String& PropName, const String& Value) {
    SetStrProp(Instance, PropName, Value);
}

double GetFloatProp(TObject* Instance, const String& PropName) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkFloat || !P->GetFloat) WrongKind(P);
    return P->GetFloat(Instance);
}

void SetFloatProp(TObject* Instance, const String& PropName, double Value) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkFloat) WrongKind(P);
    if (!P->SetFloat) ReadOnly(P);
    P->SetFloat(Instance, Value);
}

String GetEnumProp(TObject* Instance, const String& PropName) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkEnumeration) WrongKind(P);
    return GetEnumName(P, GetOrdProp(Instance, P));
}

void SetEnumProp(TObject* Instance, const String& PropName, const String& Value) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkEnumeration) WrongKind(P);
    int ordinal = GetEnumValue(P, Value);
    // The text is tried as a name first and as a number only when no name matches. For a Boolean,
    // "true" gives 1 by name, "1" gives 1 as a number, and "2" is refused.
    if (ordinal < 0) {
        int32_t number;
        if (!TryStrToInt(Value, number) || number < 0 || number >= static_cast<int>(P->EnumNames.size()))
            InvalidValue(P, Value);
        ordinal = number;
    }
    SetOrdProp(Instance, P, ordinal);
}

String GetSetProp(TObject* Instance, const String& PropName, bool Brackets) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkSet) WrongKind(P);
    return SetToString(P, GetOrdProp(Instance, P), Brackets);
}

void SetSetProp(TObject* Instance, const String& PropName, const String& Value) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkSet) WrongKind(P);
    // The whole text is parsed before the setter runs, so an unknown element leaves the property
    // unchanged.
    SetOrdProp(Instance, P, StringToSet(P, Value));
}

TObject* GetObjectProp(TObject* Instance, const String& PropName) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkClass || !P->GetObject) WrongKind(P);
    return P->GetObject(Instance);
}

void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkClass) WrongKind(P);
    if (!P->SetObject) ReadOnly(P);
    // Null is passed on to clear the reference. For properties made by the builder, the setter
    // itself checks the object's class and raises EInvalidCast on a mismatch.
    P->SetObject(Instance, Value);
}

std::any GetMethodProp(TObject* Instance, const String& PropName) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkMethod || !P->GetMethod) WrongKind(P);
    return P->GetMethod(Instance);
}

void SetMethodProp(TObject* Instance, const String& PropName, const std::any& Value) {
    PPropInfo P = RequireProp(Instance, PropName);
    if (P->Kind != tkMethod) WrongKind(P);
    if (!P->SetMethod) ReadOnly(P);
    // The any must hold exactly the handler type of the property, or a setter made by the builder
    // raises EInvalidCast. An empty any assigns an empty handler.
    P->SetMethod(Instance, Value);
}

// ---------------------------------------------------------------------------------
// Text access
// ---------------------------------------------------------------------------------

namespace {

String OrdinalText(TObject* Instance, PPropInfo P) {
    const int64_t value = GetOrdProp(Instance, P);
    switch (P->Kind) {
    case tkEnumeration: return GetEnumName(P, value);
    case tkSet: return SetToString(P, value, false);
    // The null character is written as empty text, which ParseOrdinal turns back into 0.
    case tkChar: case tkWChar: return value == 0 ? String() : Utf8Encode(static_cast<char32_t>(value));
    default: break;
    }
    if (IsColorType(P)) {
        String ident;
        // A colour without an identifier falls through to the decimal form below.
        if (ColorToIdent(static_cast<TColor>(value), ident)) return ident;
    }
    return IntToStr(value);
}

// The reverse of OrdinalText. It only converts; the read-only check and the call of the setter are
// left to SetOrdProp.
int64_t ParseOrdinal(PPropInfo P, const String& Value) {
    switch (P->Kind) {
    case tkEnumeration: {
        int ordinal = GetEnumValue(P, Value);
        if (ordinal >= 0) return ordinal;
        int32_t number;
        if (TryStrToInt(Value, number) && number >= 0 && number < static_cast<int>(P->EnumNames.size())) return number;
        // InvalidValue never returns, so control cannot run on into the set case.
        InvalidValue(P, Value);
    }
    case tkSet: return StringToSet(P, Value);
    case tkChar: case tkWChar: {
        size_t pos = 0;
        return Value.empty() ? 0 : static_cast<int64_t>(Utf8Decode(Value, pos));
    }
    default: break;
    }
    const String t = Trim(Value);
    TColor color;
    // Identifiers are tried before numbers, and text that is not one goes on to the integer
    // parsing below.
    if (IsColorType(P) && IdentToColor(t, color)) return color;
    int64_t number;
    // Only tkInt64 is parsed at 64 bits. Other integers go through a 32-bit variable, so the kind
    // given at registration decides how large a number the text may hold.
    if (P->Kind == tkInt64) {
        if (!TryStrToInt64(t, number)) InvalidValue(P, Value);
        return number;
    }
    int32_t small;
    if (TryStrToInt(t, small)) return small;
    InvalidValue(P, Value);
}

String ObjectText(TObject* Instance, PPropInfo P) {
    TObject* object = P->GetObject ? P->GetObject(Instance) : nullptr;
    // Components are shown by name, which is what SetObjectFromText looks up. For other objects
    // the class name is only a description and does not identify the object when set again.
    if (auto* component = dynamic_cast<TComponent*>(object)) return component->Name();
    return object ? object->ClassName() : String();
}

// A component reference by name: looked up among the components of the instance's
// owner (its form), then of the instance itself.
void SetObjectFromText(TObject* Instance, PPropInfo P, const String& Value) {
    if (!P->SetObject) ReadOnly(P);
    const String name = Trim(Value);
    // Blank text clears the reference and needs no lookup, so it also works when the instance is
    // not a component.
    if (name.empty()) {
        P->SetObject(Instance, nullptr);
        return;
    }
    TComponent* found = nullptr;
    // Only a component has an owner and components to search; for any other instance found stays
    // null and a non-empty name raises the error below. The owner comes first, so a sibling wins
    // over an owned component of the same name.
    if (auto* component = dynamic_cast<TComponent*>(Instance)) {
        if (component->Owner()) found = component->Owner()->FindComponent(name);
        if (!found) found = component->FindComponent(name);
    }
    if (!found) throw EPropertyConvertError("Component '" + name + "' not found for property " + P->Name);
    P->SetObject(Instance, found);
}

} // namespace

String GetPropValue(TObject* Instance, PPropInfo P) {
    if (P->IsOrdinal()) return OrdinalText(Instance, P);
    if (P->IsString()) return GetStrProp(Instance, P);
    switch (P->Kind) {
    case tkFloat:
        // These accessors are called directly rather than through GetFloatProp, so the check for
        // an empty function has to be repeated; calling one would throw std::bad_function_call.
        if (!P->GetFloat) WrongKind(P);
        return FloatToStr(P->GetFloat(Instance));
    case tkClass: return ObjectText(Instance, P);
    case tkMethod: {
        // A handler has no text form; an assigned one shows its type in parentheses.
        const std::any handler = P->GetMethod ? P->GetMethod(Instance) : std::any();
        return handler.has_value() ? "(" + P->TypeName + ")" : String();
    }
    default: WrongKind(P);
    }
}

void SetPropValue(TObject* Instance, PPropInfo P, const String& Value) {
    if (P->IsOrdinal()) {
        // The text is parsed before SetOrdProp looks for a setter, so bad text on a read-only
        // ordinal property is reported as a conversion error. The float, class and method branches
        // test the setter first.
        SetOrdProp(Instance, P, ParseOrdinal(P, Value));
        return;
    }
    if (P->IsString()) {
        SetStrProp(Instance, P, Value);
        return;
    }
    switch (P->Kind) {
    case tkFloat: {
        if (!P->SetFloat) ReadOnly(P);
        double v;
        if (!TryStrToFloat(Value, v)) InvalidValue(P, Value);
        P->SetFloat(Instance, v);
        return;
    }
    case tkClass:
        SetObjectFromText(Instance, P, Value);
        return;
    case tkMethod:
        if (!P->SetMethod) ReadOnly(P);
        if (!Trim(Value).empty()) InvalidValue(P, Value);   // only clearing has a text form
        // An empty any stands for no handler, the same form GetMethod returns for an unassigned
        // event.
        P->SetMethod(Instance, std::any());
        return;
    default: WrongKind(P);
    }
}

String GetPropValue(TObject* Instance, const String& PropName) {
    return GetPropValue(Instance, RequireProp(Instance, PropName));
}

void SetPropValue(TObject* Instance, const String& PropName, const String& Value) {
    // The name is resolved once and the rest works on the record. A caller that already holds a
    // PPropInfo, for example from GetPropList, can use the other overload and skip the lookup.
    SetPropValue(Instance, RequireProp(Instance, PropName), Value);
}

} // namespace vcl
