// Slides a list of items in from authored start positions when its object is shown: all at
// once, one after another (each move's end starts the next), or staggered by `delay`. It skips
// its first frame, records every item's laid-out anchored position as its end in the next, and
// plays again on every enable.
#pragma once

#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"
#include "platform_api/tween/Tween.h"
#include "platform_api/ui/ComponentLink.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace ui {

class UIMoveAnimation : public platform::Component {
 public:
  enum class PlayMode { All = 0, OneByOne = 1, Delay = 2 };

  struct MoveItemInfo {
    platform::ComponentLink<platform::RectTransform> rectTransform;
    platform::Tween rtTween;   // the running move
    platform::Vector2 endPos;  // recorded from the laid-out anchored position
    std::vector<platform::ComponentLink<platform::CanvasGroup>> graphics;  // faded in with `fade`
    std::vector<platform::Tween> graphicTweens;                            // the running fades
    platform::Vector2 startPos;
  };

  PlayMode playMode = PlayMode::All;
  bool fade = false;
  float duration = 0.5f;
  float delay = 0.5f;      // stagger in mode Delay
  float fadeDelay = 0.5f;  // start delay of the fades in mode Delay
  std::vector<MoveItemInfo> itemInfos;
  bool isInited = false;
  bool isPlayed = false;
  int frameCount = 0;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void Play();
  void StartItem(std::size_t i, bool bDelayedFades);
  static platform::Routine DelayRun(platform::Ref<UIMoveAnimation> self, std::size_t i);
};

}  // namespace ui
