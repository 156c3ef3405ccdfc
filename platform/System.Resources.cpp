// The registry of resources compiled into the program.
#include "System.Resources.h"

#include <map>
#include <tuple>

namespace vcl {

namespace {

using ResourceKey = std::tuple<HINSTANCE, String, TResourceType>;

// The map is a function-local static, so it is built on first use and a registration made while
// other static objects are still being constructed finds it ready.
std::map<ResourceKey, std::vector<uint8_t>>& Registry() {
    static std::map<ResourceKey, std::vector<uint8_t>> Map;
    return Map;
}

// Resource names ignore case, as the platform's do.
ResourceKey KeyOf(HINSTANCE Module, const String& Name, TResourceType Type) {
    return {Module, UpperCase(Name), Type};
}

} // namespace

String ResourceIdName(int ID) { return "#" + IntToStr(ID); }

void RegisterResource(HINSTANCE Module, const String& Name, TResourceType Type,
                      std::vector<uint8_t> Bytes) {
    if (Name.empty()) throw EArgumentException("A resource needs a name");
    // A repeated key overwrites the bytes inside the existing map node. A pointer from
    // FindResource then sees the new content, but iterators or data pointers into the old bytes
    // are no longer valid.
    Registry()[KeyOf(Module, Name, Type)] = std::move(Bytes);
}

void RegisterResource(HINSTANCE Module, int ID, TResourceType Type, std::vector<uint8_t> Bytes) {
    RegisterResource(Module, ResourceIdName(ID), Type, std::move(Bytes));
}

void RegisterResource(HINSTANCE Module, const String& Name, TResourceType Type,
                      const uint8_t* Data, size_t Size) {
    // The Size bytes are copied into a vector, so the caller's array need not outlive the call.
    RegisterResource(Module, Name, Type, std::vector<uint8_t>(Data, Data + Size));
}

bool UnregisterResource(HINSTANCE Module, const String& Name, TResourceType Type) {
    return Registry().erase(KeyOf(Module, Name, Type)) > 0;
}

// The pointer refers to the registry's own vector. Map nodes do not move, so it survives other
// registrations and ends when this resource is unregistered.
const std::vector<uint8_t>* FindResource(HINSTANCE Module, const String& Name, TResourceType Type) {
    auto It = Registry().find(KeyOf(Module, Name, Type));
    return It == Registry().end() ? nullptr : &It->second;
}

const std::vector<uint8_t>* FindResource(HINSTANCE Module, int ID, TResourceType Type) {
    return FindResource(Module, ResourceIdName(ID), Type);
}

TResourceStream::TResourceStream(HINSTANCE Instance, const String& ResName, TResourceType ResType) {
    const std::vector<uint8_t>* Bytes = FindResource(Instance, ResName, ResType);
    if (!Bytes) throw EResNotFound("Resource " + ResName + " not found");
    FData = *Bytes;
}

// Delegating with the "#N" name makes a missing number 101 raise "Resource #101 not found".
TResourceStream::TResourceStream(HINSTANCE Instance, int ResID, TResourceType ResType)
    : TResourceStream(Instance, ResourceIdName(ResID), ResType) {}

} // namespace vcl
