// A keeper of the 3D stage: follows its frames like any footballer and watches the ball while the
// other side has it. A coming outcome (goal, save, penalty scored or missed) is announced 49
// frames ahead; a shot or an announced outcome plans a save from the ball's buffer (GKSave),
// waits the planned steps and plays it. A goal also shakes the net of this keeper's goal.
#pragma once

#include <optional>

#include "match_view/stage3d/Footballer3dBase.h"
#include "platform_api/core/Object.h"

namespace matchview {

class GKSave;

enum class GKStates : int { Free = 0, WatchingBall = 1, Saving = 2, Wait2Save = 3 };

class GoalKeeper : public Footballer3dBase {
 public:
  static constexpr int kGloveMaterial = 5;

  GKStates _gkState = GKStates::Free;
  platform::Ref<GKSave> _gkSave;
  int _frames2Save = 0;

  void onFrameAdd();
  void Reset() override;
  void EntityUpdate() override;
  void SetCloth(const Clothes& clothes) override;

  void prepareSaveState(std::optional<Tobra::EventType> eventType, int index);
  // The first ball frame from startIndex in the save area, else the one nearest the save band.
  bool chooseOneBestSaveFrame(int startIndex, std::optional<Player3dFrame>& frameSaved,
                              int& frameIndex) const;
  void enterSavingState();
  void clampGKPos();

 protected:
  void OnStart() override;

 private:
  void SaveTriggers();
};

}  // namespace matchview
