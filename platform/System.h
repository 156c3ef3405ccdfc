// The platform's System unit: the root class, the string type and small sets.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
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
