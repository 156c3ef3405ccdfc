// The platform's System.TypInfo unit: the class registry and published-property
// access by name.
//
// A class is registered with its name, its parent's name, a factory (none for an
// abstract class) and its published properties. Properties of the parent are inherited.
// Registration reads best through the builder:
//
//   RegisterClassInfo<TEdit>("TEdit", "TWinControl")
//       .Str("Text", &TEdit::Text, &TEdit::SetText)
//       .Char("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar)
//       .Color("Color", &TEdit::Color, &TEdit::SetColor, clWindow)
//       .Bool("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true)
//       .Enum("Alignment", &TEdit::Alignment, &TEdit::SetAlignment, taLeftJustify);
//
// Getters and setters are member-function pointers or callables taking T& (and the
// value); a property without a setter is read-only (pass nullptr). The registration is
// made when the builder goes out of scope (or at Register()).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "System.Classes.h"
#include "System.SysUtils.h"
#include "System.UITypes.h"

namespace vcl {

VCL_DECLARE_EXCEPTION(EPropertyError, Exception)
VCL_DECLARE_EXCEPTION(EPropertyConvertError, Exception)

enum TTypeKind {
    tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
    tkMethod, tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface,
    tkInt64, tkDynArray, tkUString, tkClassRef, tkPointer, tkProcedure
};

// The value stored when a property has no default.
constexpr int64_t NoDefault = INT64_MIN;

struct TPropInfo {
    String Name;
    TTypeKind Kind = tkUnknown;
    String TypeName;                 // "Integer", "TColor", "Boolean", "TAlignment", "TFont"...
    std::vector<String> EnumNames;   // enumeration values; for a set, its elements
    int64_t Default = NoDefault;     // ordinal kinds only
    String ClassTypeName;            // tkClass: the class of the referenced object

    // Accessors, by representation: ordinal kinds (integer, char, enumeration, set,
    // int64) use the Ord pair, string kinds the Str pair, and so on. An empty setter
    // makes the property read-only.
    std::function<int64_t(TObject*)> GetOrd;
    std::function<void(TObject*, int64_t)> SetOrd;
    std::function<String(TObject*)> GetStr;
    std::function<void(TObject*, const String&)> SetStr;
    std::function<double(TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<TObject*(TObject*)> GetObject;
    std::function<void(TObject*, TObject*)> SetObject;
    std::function<std::any(TObject*)> GetMethod;            // the std::function, or empty any
    std::function<void(TObject*, const std::any&)> SetMethod;

    bool HasDefault() const { return Default != NoDefault; }
    bool IsOrdinal() const;
    bool IsString() const;
    bool IsReadOnly() const;
};
using PPropInfo = const TPropInfo*;

struct TClassInfo {
    String Name;
    String ParentName;
    const TClassIdentity* Identity = nullptr;                 // the class's declared identity
    std::function<TComponent*(TComponent* AOwner)> Factory;   // empty: abstract
    std::vector<TPropInfo> Properties;                        // this class's own

    // A new instance; EInvalidOperation "Cannot create an instance of abstract class X"
    // when there is no factory.
    TComponent* Create(TComponent* AOwner) const;
    bool IsAbstract() const { return !Factory; }
    // Own and inherited properties, the root class's first; a descendant's property
    // hides a parent's of the same name.
    std::vector<PPropInfo> PropList() const;
    // The nearest registered ancestor (classes between need not be registered).
    const TClassInfo* Parent() const;
    bool InheritsFrom(const String& AClassName) const;
};
using PClassInfo = const TClassInfo*;

// Adds (or replaces) a class; its parent's name goes into the class hierarchy too (for a
// class with a declared identity, the names of its whole C++ ancestry).
void RegisterClass(TClassInfo Info);
void UnRegisterClass(const String& AClassName);
// nullptr when absent; the lookup ignores case.
PClassInfo GetClass(const String& AClassName);
// EClassNotFound "Class <name> not found" when absent.
const TClassInfo& FindClass(const String& AClassName);
std::vector<String> RegisteredClassNames();

// The class info of an object: its ClassName() or, when that is not registered, the
// nearest registered ancestor in the class hierarchy; nullptr when none is.
PClassInfo GetClassInfo(const TObject* Instance);

// nullptr when the class has no such property; names ignore case.
PPropInfo GetPropInfo(PClassInfo AClass, const String& PropName);
PPropInfo GetPropInfo(const TObject* Instance, const String& PropName);
bool IsPublishedProp(PClassInfo AClass, const String& PropName);
bool IsPublishedProp(const TObject* Instance, const String& PropName);
std::vector<PPropInfo> GetPropList(const TObject* Instance);
// EPropertyError "Unknown property: 'Name'" when absent.
TTypeKind PropType(const TObject* Instance, const String& PropName);
bool PropIsType(const TObject* Instance, const String& PropName, TTypeKind Kind);

// Get and set as text, by kind: integers in decimal (TColor: its identifier when it has
// one), characters as the character, enumerations by name, floats under FormatSettings,
// sets as "a,b" (no brackets), strings as they are, class references by component name,
// methods "" when unassigned. Setting parses the same forms (integers also "$hex",
// TColor also identifiers, sets with or without brackets, methods only "" to clear).
// Errors: EPropertyError for an unknown or read-only property, EPropertyConvertError
// or EConvertError for a value of the wrong form.
String GetPropValue(TObject* Instance, const String& PropName);
void SetPropValue(TObject* Instance, const String& PropName, const String& Value);
String GetPropValue(TObject* Instance, PPropInfo PropInfo);
void SetPropValue(TObject* Instance, PPropInfo PropInfo, const String& Value);

int64_t GetOrdProp(TObject* Instance, const String& PropName);
void SetOrdProp(TObject* Instance, const String& PropName, int64_t Value);
int64_t GetOrdProp(TObject* Instance, PPropInfo PropInfo);
void SetOrdProp(TObject* Instance, PPropInfo PropInfo, int64_t Value);
// String kinds; on a character property the value's first character (or 0 for "").
String GetStrProp(TObject* Instance, const String& PropName);
void SetStrProp(TObject* Instance, const String& PropName, const String& Value);
String GetStrProp(TObject* Instance, PPropInfo PropInfo);
void SetStrProp(TObject* Instance, PPropInfo PropInfo, const String& Value);
String GetWideStrProp(TObject* Instance, const String& PropName);
void SetWideStrProp(TObject* Instance, const String& PropName, const String& Value);
double GetFloatProp(TObject* Instance, const String& PropName);
void SetFloatProp(TObject* Instance, const String& PropName, double Value);
String GetEnumProp(TObject* Instance, const String& PropName);
// By value name ignoring case (or an ordinal in range); EPropertyConvertError otherwise.
void SetEnumProp(TObject* Instance, const String& PropName, const String& Value);
String GetSetProp(TObject* Instance, const String& PropName, bool Brackets = false);
void SetSetProp(TObject* Instance, const String& PropName, const String& Value);
TObject* GetObjectProp(TObject* Instance, const String& PropName);
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value);
std::any GetMethodProp(TObject* Instance, const String& PropName);
void SetMethodProp(TObject* Instance, const String& PropName, const std::any& Value);

// Enumeration and set element names. GetEnumName gives "" out of range; GetEnumValue
// ignores case and gives -1 for an unknown name.
String GetEnumName(PPropInfo PropInfo, int64_t Value);
int GetEnumValue(PPropInfo PropInfo, const String& Name);
String SetToString(PPropInfo PropInfo, int64_t Value, bool Brackets = false);
// "[a, b]" or "a,b"; EPropertyConvertError "Invalid property element: x" for an unknown one.
int64_t StringToSet(PPropInfo PropInfo, const String& Value);

// A named enumeration's value names, as the type information holds them.
template <NamedEnum E>
std::vector<String> EnumNames() {
    return {EnumValueNames<E>.begin(), EnumValueNames<E>.end()};
}

namespace typinfo_detail {

// The place of Name among Names, ignoring case and surrounding blanks; -1 when absent.
int IndexOfName(std::span<const String> Names, const String& Name);
int IndexOfName(std::span<const std::string_view> Names, const String& Name);

} // namespace typinfo_detail

// The same for a named enumeration (VCL_ENUM), from its own names.
template <NamedEnum E>
String GetEnumName(E Value) {
    const auto Ordinal = static_cast<size_t>(Value);
    return Ordinal < EnumValueNames<E>.size() ? String(EnumValueNames<E>[Ordinal]) : String();
}

template <NamedEnum E>
int GetEnumValue(const String& Name) {
    return typinfo_detail::IndexOfName(EnumValueNames<E>, Name);
}

// ---------------------------------------------------------------------------------
// The registration builder
// ---------------------------------------------------------------------------------

namespace typinfo_detail {

template <typename T>
T& Cast(TObject* Instance, const String& PropName) {
    T* typed = dynamic_cast<T*>(Instance);
    if (!typed) throw EInvalidCast("Invalid class typecast for property " + PropName);
    return *typed;
}

template <typename G, typename T>
using ValueOf = std::decay_t<std::invoke_result_t<G, T&>>;

template <typename V>
constexpr bool IsSet = requires { typename V::enum_type; typename V::bits_type; };

template <typename V>
int64_t ToOrd(const V& Value) {
    if constexpr (IsSet<V>) return static_cast<int64_t>(Value.ToBits());
    else return static_cast<int64_t>(Value);
}

template <typename V>
V FromOrd(int64_t Value) {
    if constexpr (IsSet<V>) return V::FromBits(static_cast<typename V::bits_type>(Value));
    else return static_cast<V>(Value);
}

} // namespace typinfo_detail

template <typename T>
class TClassRegistration {
public:
    // A class with a declared identity (VCL_CLASS): its name and parent come from it.
    TClassRegistration() {
        static_assert(std::is_same_v<typename T::VclClassType, T>, "the class declares its identity (VCL_CLASS)");
        const TClassIdentity* Identity = T::StaticClassIdentity();
        FInfo.Name = Identity->Name;
        FInfo.ParentName = Identity->Parent ? Identity->Parent->Name : "";
        FInfo.Identity = Identity;
        SetFactory();
    }
    TClassRegistration(const String& AName, const String& AParentName) {
        FInfo.Name = AName;
        FInfo.ParentName = AParentName;
        SetFactory();
    }
    TClassRegistration(const TClassRegistration&) = delete;
    TClassRegistration& operator=(const TClassRegistration&) = delete;
    ~TClassRegistration() { Register(); }

private:
    void SetFactory() {
        if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                      std::is_constructible_v<T, TComponent*>) {
            FInfo.Factory = [](TComponent* AOwner) -> TComponent* { return new T(AOwner); };
        }
    }

public:
    // Makes the registration now (the destructor does it otherwise); once only.
    void Register() {
        if (FRegistered) return;
        FRegistered = true;
        RegisterClass(std::move(FInfo));
    }
    TClassRegistration& Abstract() { FInfo.Factory = nullptr; return *this; }
    TClassRegistration& Factory(std::function<TComponent*(TComponent*)> AFactory) {
        FInfo.Factory = std::move(AFactory);
        return *this;
    }

    template <typename G, typename S>
    TClassRegistration& Int(const String& Name, G Get, S Set, int64_t Default = NoDefault) {
        return Ordinal(Name, tkInteger, "Integer", {}, Get, Set, Default);
    }
    template <typename G, typename S>
    TClassRegistration& Int64(const String& Name, G Get, S Set, int64_t Default = NoDefault) {
        return Ordinal(Name, tkInt64, "Int64", {}, Get, Set, Default);
    }
    // An integer property of another named integer type ("TCursor", "TImageIndex").
    template <typename G, typename S>
    TClassRegistration& IntOf(const String& Name, const String& TypeName, G Get, S Set,
                              int64_t Default = NoDefault) {
        return Ordinal(Name, tkInteger, TypeName, {}, Get, Set, Default);
    }
    template <typename G, typename S>
    TClassRegistration& Color(const String& Name, G Get, S Set, int64_t Default = NoDefault) {
        return Ordinal(Name, tkInteger, "TColor", {}, Get, Set, Default);
    }
    // A character property (the platform's Char is a wide character).
    template <typename G, typename S>
    TClassRegistration& Char(const String& Name, G Get, S Set, int64_t Default = NoDefault) {
        return Ordinal(Name, tkWChar, "Char", {}, Get, Set, Default);
    }
    template <typename G, typename S>
    TClassRegistration& Bool(const String& Name, G Get, S Set, int64_t Default = NoDefault) {
        return Ordinal(Name, tkEnumeration, "Boolean", {"False", "True"}, Get, Set, Default);
    }
    // A property of a named enumeration (VCL_ENUM): its type name and value names are
    // the enumeration's own.
    template <typename G, typename S>
        requires NamedEnum<typinfo_detail::ValueOf<G, T>>
    TClassRegistration& Enum(const String& Name, G Get, S Set, int64_t Default = NoDefault) {
        using E = typinfo_detail::ValueOf<G, T>;
        return Ordinal(Name, tkEnumeration, EnumTypeName<E>(), EnumNames<E>(), Get, Set, Default);
    }
    // The same under another type name, for an alias of the enumeration (TLeftRight).
    template <typename G, typename S>
        requires NamedEnum<typinfo_detail::ValueOf<G, T>>
    TClassRegistration& Enum(const String& Name, const String& TypeName, G Get, S Set,
                             int64_t Default = NoDefault) {
        return Ordinal(Name, tkEnumeration, TypeName, EnumNames<typinfo_detail::ValueOf<G, T>>(), Get, Set,
                       Default);
    }
    // An enumeration that is not declared with its names: they are given here.
    template <typename G, typename S>
    TClassRegistration& Enum(const String& Name, const String& TypeName,
                             std::vector<String> Names, G Get, S Set,
                             int64_t Default = NoDefault) {
        return Ordinal(Name, tkEnumeration, TypeName, std::move(Names), Get, Set, Default);
    }
    // A set over a named enumeration; the getter returns a vcl::Set of it.
    template <typename G, typename S>
        requires NamedEnum<typename typinfo_detail::ValueOf<G, T>::enum_type>
    TClassRegistration& SetOf(const String& Name, const String& TypeName, G Get, S Set,
                              int64_t Default = NoDefault) {
        using E = typename typinfo_detail::ValueOf<G, T>::enum_type;
        return Ordinal(Name, tkSet, TypeName, EnumNames<E>(), Get, Set, Default);
    }
    // A set over an enumeration with the given element names; the getter returns a
    // vcl::Set (or an integer of bits).
    template <typename G, typename S>
    TClassRegistration& SetOf(const String& Name, const String& TypeName,
                              std::vector<String> ElementNames, G Get, S Set,
                              int64_t Default = NoDefault) {
        return Ordinal(Name, tkSet, TypeName, std::move(ElementNames), Get, Set, Default);
    }
    template <typename G, typename S>
    TClassRegistration& Float(const String& Name, G Get, S Set, const String& TypeName = "Double") {
        TPropInfo& P = AddProp(Name, tkFloat, TypeName);
        using V = typinfo_detail::ValueOf<G, T>;
        P.GetFloat = [Get, Name](TObject* O) {
            return static_cast<double>(std::invoke(Get, typinfo_detail::Cast<T>(O, Name)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            P.SetFloat = [Set, Name](TObject* O, double V2) {
                std::invoke(Set, typinfo_detail::Cast<T>(O, Name), static_cast<V>(V2));
            };
        return *this;
    }
    template <typename G, typename S>
    TClassRegistration& Str(const String& Name, G Get, S Set, const String& TypeName = "string") {
        TPropInfo& P = AddProp(Name, tkUString, TypeName);
        P.GetStr = [Get, Name](TObject* O) {
            return String(std::invoke(Get, typinfo_detail::Cast<T>(O, Name)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            P.SetStr = [Set, Name](TObject* O, const String& V2) {
                std::invoke(Set, typinfo_detail::Cast<T>(O, Name), V2);
            };
        return *this;
    }
    // A reference to an object of class ClassTypeName (TFont, TPopupMenu...); the getter
    // returns a pointer to it, the setter takes one.
    template <typename G, typename S>
    TClassRegistration& Object(const String& Name, const String& ClassTypeName, G Get, S Set) {
        TPropInfo& P = AddProp(Name, tkClass, ClassTypeName);
        P.ClassTypeName = ClassTypeName;
        using V = typinfo_detail::ValueOf<G, T>;
        static_assert(std::is_pointer_v<V>, "an object property's getter returns a pointer");
        P.GetObject = [Get, Name](TObject* O) -> TObject* {
            return std::invoke(Get, typinfo_detail::Cast<T>(O, Name));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            P.SetObject = [Set, Name](TObject* O, TObject* Value) {
                V typed = dynamic_cast<V>(Value);
                if (Value && !typed) throw EInvalidCast("Invalid class typecast for property " + Name);
                std::invoke(Set, typinfo_detail::Cast<T>(O, Name), typed);
            };
        return *this;
    }
    // An event: the getter returns the std::function, the setter takes one.
    template <typename G, typename S>
    TClassRegistration& Event(const String& Name, const String& TypeName, G Get, S Set) {
        TPropInfo& P = AddProp(Name, tkMethod, TypeName);
        using V = typinfo_detail::ValueOf<G, T>;
        P.GetMethod = [Get, Name](TObject* O) -> std::any {
            V handler = std::invoke(Get, typinfo_detail::Cast<T>(O, Name));
            return handler ? std::any(handler) : std::any();
        };
        if constexpr (!std::is_null_pointer_v<S>)
            P.SetMethod = [Set, Name](TObject* O, const std::any& Value) {
                V handler;
                if (Value.has_value()) {
                    const V* typed = std::any_cast<V>(&Value);
                    if (!typed) throw EInvalidCast("Invalid event handler type for property " + Name);
                    handler = *typed;
                }
                std::invoke(Set, typinfo_detail::Cast<T>(O, Name), handler);
            };
        return *this;
    }

private:
    TPropInfo& AddProp(const String& Name, TTypeKind Kind, const String& TypeName) {
        TPropInfo P;
        P.Name = Name;
        P.Kind = Kind;
        P.TypeName = TypeName;
        FInfo.Properties.push_back(std::move(P));
        return FInfo.Properties.back();
    }

    template <typename G, typename S>
    TClassRegistration& Ordinal(const String& Name, TTypeKind Kind, const String& TypeName,
                                std::vector<String> Names, G Get, S Set, int64_t Default) {
        TPropInfo& P = AddProp(Name, Kind, TypeName);
        P.EnumNames = std::move(Names);
        P.Default = Default;
        using V = typinfo_detail::ValueOf<G, T>;
        P.GetOrd = [Get, Name](TObject* O) {
            return typinfo_detail::ToOrd<V>(std::invoke(Get, typinfo_detail::Cast<T>(O, Name)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            P.SetOrd = [Set, Name](TObject* O, int64_t V2) {
                std::invoke(Set, typinfo_detail::Cast<T>(O, Name), typinfo_detail::FromOrd<V>(V2));
            };
        return *this;
    }

    TClassInfo FInfo;
    bool FRegistered = false;
};

template <typename T>
TClassRegistration<T> RegisterClassInfo(const String& AName, const String& AParentName) {
    return TClassRegistration<T>(AName, AParentName);
}

// Registers T under the name and parent its VCL_CLASS declaration gives.
template <typename T>
TClassRegistration<T> RegisterClassInfo() {
    return TClassRegistration<T>();
}

} // namespace vcl
