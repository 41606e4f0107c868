/*
 * Sets the small scale first on every enable, so the tween that follows grows from there.
 */
#include "ui/tween/TweenForPop.h"

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/TweenShortcuts.h"

namespace ui {

void TweenForPop::OnEnable() {
  GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});
  platform::TweenLocalScale(GetTransform(), {1.0f, 1.0f, 1.0f}, 0.1f);
}

}  // namespace ui
