// Build modes of the client and the mode this build answers.
#pragma once

#include <string>

namespace app {

enum class GameMode : int { DEV = 0, QA = 1, REL = 2, BETA = 3 };

// The mode every part of the client asks for (the main component answers it as its GameMode).
constexpr GameMode BuildGameMode() { return GameMode::REL; }

// The mode the running client answers (GameMain.GameMode): the build's mode until start-up or a
// test sets another. The archive manager's deciphering rule and the version text follow it.
GameMode CurrentGameMode();
void SetCurrentGameMode(GameMode eMode);

// The enum's text form: "DEV", "QA", "REL", "BETA"; any other value gives its number.
std::string GameModeName(GameMode eMode);

}  // namespace app
