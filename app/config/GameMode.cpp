#include "app/config/GameMode.h"

namespace app {
namespace {

GameMode& CurrentSlot() {
  static GameMode mode = BuildGameMode();
  return mode;
}

}  // namespace

GameMode CurrentGameMode() { return CurrentSlot(); }

void SetCurrentGameMode(GameMode eMode) { CurrentSlot() = eMode; }

std::string GameModeName(GameMode eMode) {
  switch (eMode) {
    case GameMode::DEV:
      return "DEV";
    case GameMode::QA:
      return "QA";
    case GameMode::REL:
      return "REL";
    case GameMode::BETA:
      return "BETA";
  }
  return std::to_string(static_cast<int>(eMode));
}

}  // namespace app
