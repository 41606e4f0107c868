// Readable type names: the simple name of a class ("LogManager" for app::LogManager), used as a
// registry key by callers that look components or managers up by type name.
#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// Full demangled name, e.g. "app::LogManager".
std::string DemangledTypeName(const std::type_info& type);
// The name without its namespaces or enclosing classes, e.g. "LogManager"; template arguments stay.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace platform
