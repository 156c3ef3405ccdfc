// The platform's System unit: the root class, the string type and small sets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace vcl {

// Text is UTF-8 in a std::string. Rules that count characters count code points
// (see the UTF-8 helpers of System.SysUtils).
using String = std::string;

using Integer = int32_t;
using Cardinal = uint32_t;
using Int64 = int64_t;
using Word = uint16_t;
using Byte = uint8_t;
using WideChar = char16_t;
using WideString = std::u16string;

class TObject;
using TClass = const char*;   // a class is known by its registered name

// A class's identity, declared once with the class (VCL_CLASS): its name, its
// parent's identity (that of its C++ base) and a test for instances of it.
struct TClassIdentity {
    const char* Name;
    const TClassIdentity* Parent;   // nullptr for TObject
    bool (*IsInstance)(const TObject* AObject);
};

template <typename T>
bool IsInstanceOf(const TObject* AObject) {
    return dynamic_cast<const T*>(AObject) != nullptr;
}

// True when AClass is, or descends from, the class named AAncestor (ignoring case).
bool IdentityInheritsFrom(const TClassIdentity* AClass, const String& AAncestor);

// Declares the identity of class AName, whose C++ base is ABase: ClassName() answers
// AName and InheritsFrom follows the C++ hierarchy. Put it first in the class body;
// what follows it is public.
#define VCL_CLASS(AName, ABase)                                                              \
public:                                                                                      \
    using VclClassType = AName;                                                              \
    static const ::vcl::TClassIdentity* StaticClassIdentity() {                              \
        static_assert(std::is_base_of_v<ABase, AName>, #AName " must derive from " #ABase);  \
        static const ::vcl::TClassIdentity Identity{#AName, ABase::StaticClassIdentity(),    \
                                                    &::vcl::IsInstanceOf<AName>};            \
        return &Identity;                                                                    \
    }                                                                                        \
    const ::vcl::TClassIdentity* ClassIdentity() const override { return StaticClassIdentity(); }

// ---------------------------------------------------------------------------------
// Named enumerations
// ---------------------------------------------------------------------------------

namespace enum_detail {

constexpr bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

constexpr std::string_view Trimmed(std::string_view S) {
    while (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
    while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
    return S;
}

// The number of names in "a, b, c"; a trailing comma adds none.
constexpr std::size_t CountNames(std::string_view List) {
    std::size_t Count = 0;
    for (std::size_t Start = 0; Start <= List.size();) {
        std::size_t End = List.find(',', Start);
        if (End == std::string_view::npos) End = List.size();
        if (!Trimmed(List.substr(Start, End - Start)).empty()) ++Count;
        Start = End + 1;
    }
    return Count;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view List) {
    std::array<std::string_view, N> Names{};
    std::size_t I = 0;
    for (std::size_t Start = 0; Start <= List.size() && I < N;) {
        std::size_t End = List.find(',', Start);
        if (End == std::string_view::npos) End = List.size();
        if (const std::string_view Name = Trimmed(List.substr(Start, End - Start)); !Name.empty()) Names[I++] = Name;
        Start = End + 1;
    }
    return Names;
}

// Without initialisers the values are 0, 1, 2…: each value's ordinal is its name's place.
constexpr bool CountsFromZero(std::string_view List) { return List.find('=') == std::string_view::npos; }

} // namespace enum_detail

// Declares the enumeration AName with its values, and with it the names of those
// values (for the type information and for text), so names and values cannot drift
// apart. The values count from 0 in the order given.
//
//   VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter);
#define VCL_ENUM(AName, ...)                                                                 \
    enum AName { __VA_ARGS__ };                                                              \
    constexpr const char* VclEnumTypeName(AName) { return #AName; }                          \
    constexpr std::string_view VclEnumValueList(AName) { return #__VA_ARGS__; }              \
    static_assert(::vcl::enum_detail::CountsFromZero(#__VA_ARGS__), #AName "'s values take no initialisers")

// An enumeration declared with VCL_ENUM.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E Value) { VclEnumValueList(Value); };

// The names of a named enumeration's values, in ordinal order.
template <NamedEnum E>
inline constexpr auto EnumValueNames =
    enum_detail::SplitNames<enum_detail::CountNames(VclEnumValueList(E{}))>(VclEnumValueList(E{}));

// A named enumeration's type name ("TAlignment").
template <NamedEnum E>
constexpr const char* EnumTypeName() { return VclEnumTypeName(E{}); }

// The root of every platform and pack class.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TClassIdentity* StaticClassIdentity();
    virtual const TClassIdentity* ClassIdentity() const { return StaticClassIdentity(); }
    // The class name as the platform spells it ("TButton"), from the class's identity.
    virtual String ClassName() const { return ClassIdentity()->Name; }
    // True when this object's class is, or descends from, the class named (ignoring case).
    // The ancestry is the C++ one for classes that declare their identity; a class
    // that only names itself (overrides ClassName) is found in the class hierarchy
    // below, where RegisterClassParent or the class registry of System.TypInfo put it.
    virtual bool InheritsFrom(const String& AClassName) const;
    // Frees the object; a no-op on nullptr (the platform's Free).
    static void Free(TObject* AObject) { delete AObject; }
};

// The class hierarchy by name: which class a class derives from. TObject is the root.
// Registering the same class again replaces its parent.
void RegisterClassParent(const String& AClassName, const String& AParentName);
// The parent's name, or "" for TObject and for classes nobody registered.
String ClassParentName(const String& AClassName);
// True when AClassName is, or descends from, AAncestor (both ignoring case).
bool ClassInheritsFrom(const String& AClassName, const String& AAncestor);

// Deletes the object and sets the pointer to nullptr.
template <typename T>
void FreeAndNil(T*& AObject) {
    T* Temp = AObject;
    AObject = nullptr;
    delete Temp;
}

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A small typed bit set over an enumeration: bit n stands for ordinal n.
template <typename E, typename Bits = uint32_t>
class Set {
public:
    using enum_type = E;
    using bits_type = Bits;

    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> items) {
        for (E e : items) FBits |= Bit(e);
    }
    static constexpr Set FromBits(Bits b) { Set s; s.FBits = b; return s; }

    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr Bits ToBits() const { return FBits; }

    constexpr Set operator+(Set o) const { return FromBits(FBits | o.FBits); }
    constexpr Set operator-(Set o) const { return FromBits(FBits & ~o.FBits); }
    constexpr Set operator*(Set o) const { return FromBits(FBits & o.FBits); }
    constexpr Set operator+(E e) const { return FromBits(FBits | Bit(e)); }
    constexpr Set operator-(E e) const { return FromBits(FBits & ~Bit(e)); }
    Set& operator+=(Set o) { FBits |= o.FBits; return *this; }
    Set& operator-=(Set o) { FBits &= ~o.FBits; return *this; }
    Set& operator+=(E e) { FBits |= Bit(e); return *this; }
    Set& operator-=(E e) { FBits &= ~Bit(e); return *this; }
    constexpr bool operator==(const Set&) const = default;
    // a <= b: every member of a is in b
    constexpr bool operator<=(Set o) const { return (FBits & ~o.FBits) == 0; }

private:
    static constexpr Bits Bit(E e) { return Bits(Bits(1) << static_cast<unsigned>(e)); }
    Bits FBits = 0;
};

} // namespace vcl
