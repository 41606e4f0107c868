// A named message with an optional body and type, as the controller delivers it.
#pragma once

#include <any>
#include <optional>
#include <string>

namespace app {

class IMessage {
 public:
  virtual ~IMessage() = default;
  virtual const std::string& Name() const = 0;
  // Any value; an empty any is a missing body.
  virtual const std::any& Body() const = 0;
  virtual void SetBody(std::any kBody) = 0;
  // nullopt is a missing type.
  virtual const std::optional<std::string>& Type() const = 0;
  virtual void SetType(std::optional<std::string> strType) = 0;
  virtual std::string ToString() const = 0;
};

}  // namespace app
