// Composite formatting: "{0}", "{1,-8}", "{2:F2}" items filled from a list of values, with "{{"
// and "}}" for literal braces. Values are formatted by their text form (ObjectText); numbers also
// take the format strings D, X (integers), F, N and G with an optional precision.
#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using FormatArgs = std::vector<std::any>;

// Throws FormatError when the format text is malformed, names a missing argument or gives a
// value a format string it cannot take.
std::string CompositeFormat(std::string_view strFormat, const FormatArgs& args);

}  // namespace app
