// Pins a UI element to a fixed world position: at start it takes the canvas of "UIRoot" under
// the application's root object; while enabled and not yet placed its scale is zero (hidden);
// every frame (late, after the cameras moved) with a watch camera and a canvas it shows at scale
// one where the watch camera sees TargetWorldPos, in the canvas rectangle's local space.
#pragma once

#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/Canvas.h"

namespace matchview {

class World2ScreenMoving : public platform::Component {
 public:
  static constexpr const char* kUIRootName = "UIRoot";

  platform::Vector3 TargetWorldPos{};
  platform::Ref<platform::Camera> watchCamera;
  platform::Ref<platform::Canvas> canvas;

  void SetWorldObj(platform::Camera* pCamera, platform::Vector3 worldPos);

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnLateUpdate(float fDeltaTime) override;
};

}  // namespace matchview
