// The match clock: clock points added by the round calculator turn a timeline time into the match
// time shown to the user, in match seconds.
#pragma once

#include <vector>

namespace Tobra {

struct TimeCommand {
  // Timeline time at which the point takes effect.
  float timeStamp = 0;
  // Match seconds shown at that time.
  float time = 0;
  // Whether the clock runs from the point on.
  bool elapse = false;
};

class Timer {
 public:
  void AddTime(float timeStamp, float time, bool elapse);
  // The clock at a timeline time; timeRate is display seconds per match second.
  float GetTime(float timeStamp, float timeRate) const;
  void Update(float timeStamp, float timeRate) { time = GetTime(timeStamp, timeRate); }
  void SetTime(float timeStamp, float timeRate) { time = GetTime(timeStamp, timeRate); }

  // The value last computed.
  float Time() const { return time; }
  const std::vector<TimeCommand>& TimeList() const { return timeList; }

 private:
  std::vector<TimeCommand> timeList;
  float time = 0;
  [[maybe_unused]] int index = 0;  // kept with the clock; no operation reads it
};

}  // namespace Tobra
