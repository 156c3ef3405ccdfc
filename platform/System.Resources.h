// Resources compiled into the program: bitmaps, icons and raw data registered by
// module, name (or number) and type, found again by name, and read as a stream.
#pragma once

#include <cstdint>
#include <vector>

#include "System.h"
#include "System.Classes.h"
#include "System.SysUtils.h"
#include "Winapi.Windows.h"

namespace vcl {

// Resource types (the platform's RT_* numbers).
using TResourceType = int;
constexpr TResourceType RT_CURSOR = 1;
constexpr TResourceType RT_BITMAP = 2;
constexpr TResourceType RT_ICON = 3;
constexpr TResourceType RT_RCDATA = 10;
constexpr TResourceType RT_GROUP_ICON = 14;

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// The program's own module (the platform's HInstance) is the foundation's HInstance.
// Registered names ignore case; a number N is the same resource as the name "#N".
// Registering a name again replaces its bytes. Bytes hold the file content of the
// resource: a .bmp or .png file for RT_BITMAP, an .ico file for RT_ICON/RT_GROUP_ICON.
void RegisterResource(HINSTANCE Module, const String& Name, TResourceType Type,
                      std::vector<uint8_t> Bytes);
void RegisterResource(HINSTANCE Module, int ID, TResourceType Type, std::vector<uint8_t> Bytes);
void RegisterResource(HINSTANCE Module, const String& Name, TResourceType Type,
                      const uint8_t* Data, size_t Size);
bool UnregisterResource(HINSTANCE Module, const String& Name, TResourceType Type);

// The resource's bytes, or nullptr when there is none.
const std::vector<uint8_t>* FindResource(HINSTANCE Module, const String& Name, TResourceType Type);
const std::vector<uint8_t>* FindResource(HINSTANCE Module, int ID, TResourceType Type);
// "#101" for 101: how a numbered resource is named.
String ResourceIdName(int ID);

// The bytes of a resource as a read-only memory stream; raises EResNotFound
// "Resource <name> not found" when it is missing.
class TResourceStream : public TMemoryStream {
public:
    TResourceStream(HINSTANCE Instance, const String& ResName, TResourceType ResType);
    TResourceStream(HINSTANCE Instance, int ResID, TResourceType ResType);
    VCL_CLASS(TResourceStream, TMemoryStream)
};

} // namespace vcl
