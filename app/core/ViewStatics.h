// Two values the match view owns and the framework reads: whether the 3D match stage is on
// screen (EngineStart.Swich3D) and the idle time after which memory is released
// (GameConfig.LuaGCTime). They live here so the app library never reaches up into the match
// view; the match view's EngineStart and GameConfig refer to these same variables.
#pragma once

namespace app {

struct ViewStatics {
  static inline bool Swich3D = false;
  static inline float LuaGCTime = 15.0f;
};

}  // namespace app
