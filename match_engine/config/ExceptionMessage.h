// The engine's error texts and the exception that carries them to the host.
#pragma once

#include <stdexcept>
#include <string>

namespace Tobra {

struct ExceptionMessage {
  static constexpr const char* NO_ENTITYFACTORY =
      "No EntityFactory, make sure you have set the EntityFactory";
  // Followed directly by the factory name.
  static constexpr const char* NO_SPECIFIED_NO_ENTITYFACTORY = "No specified EntityFactory named";
};

// Misuse of the engine by its host (stepping without a view factory, an unknown factory name).
class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tobra
