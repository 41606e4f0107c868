#include "match_engine/timeline/Timer.h"

#include "match_engine/config/FieldConfig.h"

namespace Tobra {

void Timer::AddTime(float timeStamp, float t, bool elapse) {
  timeList.push_back(TimeCommand{timeStamp, t, elapse});
}

float Timer::GetTime(float timeStamp, float timeRate) const {
  for (auto it = timeList.rbegin(); it != timeList.rend(); ++it) {
    if (it->timeStamp <= timeStamp) {
      if (!it->elapse) return it->time;
      // Timeline seconds to display seconds, then to match seconds, in single precision.
      return it->time + ((timeStamp - it->timeStamp) / FieldConfig::TIME_SCALE / timeRate);
    }
  }
  return 0;
}

}  // namespace Tobra
