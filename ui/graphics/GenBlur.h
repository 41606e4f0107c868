// The blurred background of a popup: when enabled it switches the UI camera's blur on, waits for
// the blurred frame, copies it (at most half the screen on each side) into a texture of its own,
// shows it in its raw image stretched over the UI root and switches the blur off again. One
// snapshot is made at a time (GeningCount); the guide overlay is hidden while it is made. With
// bClose (low-memory devices) there is never a snapshot: the raw image is a 70% black tint.
// While the parent window pops in (TweenForPop) the background is counter-scaled to stay screen
// sized. Disabling stops the snapshot routine and gives back its slot.
#pragma once

#include <memory>

#include "platform_api/assets/Texture2D.h"
#include "platform_api/core/Object.h"
#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/RenderTexture.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/RawImage.h"

namespace ui {

class RapidBlurEffect;
class TweenForPop;

class GenBlur : public platform::Component {
 public:
  // The low-memory switch start-up sets (shared with the app's statics).
  static bool& bClose();
  static inline platform::Color trColor{0, 0, 0, 0.7f};
  static inline int GeningCount = 0;
  static inline platform::Ref<platform::CanvasGroup> _guideViewCanvasGroup;
  static constexpr const char* kGuideViewPath = "GameMain/UIRoot/CanvasRoot/UIAttach/GuideView";
  static constexpr const char* kCameraPath = "GameMain/UICamera";
  // Back to the first values (tests).
  static void ResetStatics();

  platform::Color color = platform::Color::White();
  platform::Vector3 _scale{0, 0, 1};
  bool bSelfGening = false;

  platform::RawImage* Ri() const { return _ri.Get(); }
  // Starts the snapshot routine unless bClose is set.
  void Gen();

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(float) override;

 private:
  friend struct GenBlurRoutine;
  platform::Routine GenEx();
  RapidBlurEffect* Effect() const;
  void ShowGuide();

  platform::Ref<platform::Camera> _camera;
  platform::Ref<platform::CanvasGroup> _cg;
  platform::Ref<platform::RawImage> _ri;
  platform::Ref<TweenForPop> _tweenForPop;
  std::shared_ptr<platform::RenderTexture> _rt;
};

}  // namespace ui
