// Text form of a loosely typed value (a message body, a formatting argument): texts as they are,
// numbers in their shortest round-trip form, flags as "True"/"False". Other types give their
// type name unless a text form was registered for them.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeindex>

namespace app {

// Shortest text that reads back as the same number ("0.1", "1E+20", "NaN", "-Infinity").
std::string NumberText(double dValue);
std::string NumberText(float fValue);

// Empty any gives "". Thread-compatible: register text forms at start, before values are formatted.
std::string ObjectText(const std::any& kValue);

void RegisterObjectTextForm(std::type_index kType,
                            std::function<std::string(const std::any&)> kForm);

template <typename T, typename F>
void RegisterObjectTextForm(F kForm) {
  RegisterObjectTextForm(std::type_index(typeid(T)),
                         [kForm](const std::any& v) { return kForm(std::any_cast<const T&>(v)); });
}

// Readable name of a C++ type ("app::Message").
std::string TypeName(const std::type_info& kType);

}  // namespace app
