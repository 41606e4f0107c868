// Log levels are bits of the pipeline's mask.
#pragma once

namespace app {

enum ELogLevel : unsigned {
  ELL_BEGIN = 0,
  ELL_DBG = 1,
  ELL_INF = 2,
  ELL_WRN = 4,
  ELL_CRI = 8,
  ELL_COUNT = 9,
};

// The mask of the levels that are written by default: INF, WRN and CRI.
constexpr unsigned kDefaultLogMask = ELL_INF | ELL_WRN | ELL_CRI;

// The tag a line of that level starts with; "" for a value that is not one known level.
const char* LogLevelTag(ELogLevel eLevel);

}  // namespace app
