// Keeps a HUD container's children stacked by depth: every frame (late, after they moved) the
// children are ordered by ascending world z, equal z keeping their order, and each gets its place
// as sibling index, so the nearest element (smallest z) is drawn first, under the others.
#pragma once

#include <vector>

#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {

class HUDSorter : public platform::Component {
 protected:
  void OnLateUpdate(float fDeltaTime) override;

 private:
  std::vector<platform::SceneObject*> m_TransList;
};

}  // namespace matchview
