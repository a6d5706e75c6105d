/*
 * Shortens a C++ type's runtime name for use in messages, so platform::Node reads as Node.
 */
#include "platform/content/detail/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it has to be released with free.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const std::size_t last_scope = name.rfind("::");
  return last_scope == std::string::npos ? name : name.substr(last_scope + 2);
}

}  // namespace platform
