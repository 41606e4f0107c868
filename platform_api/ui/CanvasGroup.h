// A canvas group: an alpha laid over every graphic below its object, and whether that part of the
// UI takes pointer input (interactable) and is hit by raycasts (blocksRaycasts). Groups nest: the
// alphas multiply and either flag off in any group turns it off, up to a group that ignores its
// parents' groups.
#pragma once

#include "platform_api/scene/Component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The alpha of the groups at and above the object (1 without groups).
  static float GroupAlpha(const SceneObject& kObject);
  static bool AllowsInteraction(const SceneObject& kObject);
  static bool AllowsRaycasts(const SceneObject& kObject);

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;
};

}  // namespace platform
