#pragma once
// Short, readable C++ type names for content messages ("AudioSource", not a mangled name).
#include <string>
#include <typeinfo>

namespace platform {

// The demangled name without its namespaces.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace platform
