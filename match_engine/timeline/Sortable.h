// A timed element of a timeline: movement commands and events derive from it.
#pragma once

namespace Tobra {

class Sortable {
 public:
  virtual ~Sortable() = default;

  float Time() const { return time; }
  void SetTime(float t) { time = t; }

  // Timeline seconds at which the element acts.
  float time = 0;
};

}  // namespace Tobra
