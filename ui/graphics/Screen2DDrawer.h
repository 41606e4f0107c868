// The screen drawer on a camera: after its camera has rendered it activates the first pass of its
// line material and lets every listed drawer draw, in list order (a drawer may be listed more than
// once; null entries are skipped). The latest created one is the shared instance the scripts' line
// drawers go to.
#pragma once

#include <memory>
#include <vector>

#include "app/core/ScreenDrawers.h"
#include "platform_api/assets/Material.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/Component.h"

namespace ui {

class Screen2DDrawer : public platform::Component,
                       public platform::IPostRender,
                       public app::IScreenDrawer {
 public:
  // The latest created drawer component (null once it is gone).
  static Screen2DDrawer* Instance();

  std::shared_ptr<platform::Material> m_kLineMatrial;
  std::vector<std::shared_ptr<app::IDrawer>> m_DrawerList;

  void AddDrawer(std::shared_ptr<app::IDrawer> kDrawer) override;
  void RemoveDrawer(const std::shared_ptr<app::IDrawer>& kDrawer) override;
  void OnPostRender(platform::Camera& kCamera) override;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
};

}  // namespace ui
