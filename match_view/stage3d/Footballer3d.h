// An outfield footballer of the 3D stage. An event frame entering its buffer marks an earlier
// frame with the coming action, so that the shot, pass or tackle animation starts that many
// steps before the event is shown. Each popped frame then decides, in order: label and ring, a
// foreseen 180-degree turn, a pre-announced action, the guard stance facing the ball carrier,
// and the running blend.
#pragma once

#include <optional>

#include "match_view/stage3d/Footballer3dBase.h"

namespace matchview {

class Footballer3d : public Footballer3dBase {
 public:
  static constexpr const char* kTurnState = "3D_180turn";

  // The lead of an appended event's pre-announcement, none for events announced by nobody.
  static std::optional<int> AnnounceLead(Tobra::EventType type);

  void onFrameAdd();
  bool checkTurn(int frameDelay) const;
  void checkNameAndMarkEffect();
  void EntityUpdate() override;
  void SetCloth(const Clothes& clothes) override { ApplyKit(clothes); }

 protected:
  void OnStart() override;

 private:
  // Plays the ring's systems that are not playing, or pauses them all.
  void SetRingPlaying(bool bPlay);
  // The guard stance; false when it does not apply this step. Not facing the carrier, it applies
  // and leaves the facing and the blend values as they are.
  bool GuardStance();
};

}  // namespace matchview
