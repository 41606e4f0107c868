/*
 * Holds shared pointers to drawers and runs them once the camera has rendered. OnCreate makes the
 * component the shared IScreenDrawer, through which drawers can be added and removed.
 */
#include "ui/graphics/Screen2DDrawer.h"

#include <algorithm>

#include "platform_api/render/ImmediateLines.h"

namespace ui {

Screen2DDrawer* Screen2DDrawer::Instance() {
  // Null also when the registered drawer is of another type.
  return dynamic_cast<Screen2DDrawer*>(app::IScreenDrawer::Instance());
}

void Screen2DDrawer::OnCreate() { app::IScreenDrawer::SetInstance(this); }

void Screen2DDrawer::AddDrawer(std::shared_ptr<app::IDrawer> kDrawer) {
  m_DrawerList.push_back(std::move(kDrawer));
}

void Screen2DDrawer::RemoveDrawer(const std::shared_ptr<app::IDrawer>& kDrawer) {
  // Removes the first match only, so a drawer added twice needs two removals; an unlisted one is
  // ignored.
  auto it = std::find(m_DrawerList.begin(), m_DrawerList.end(), kDrawer);
  if (it != m_DrawerList.end()) m_DrawerList.erase(it);
}

void Screen2DDrawer::OnPostRender(platform::Camera&) {
  if (m_kLineMatrial) m_kLineMatrial->SetPass(0);
  platform::ImmediateLines& lines = platform::ImmediateLines::Of(GetWorld());
  // By index against the current count: a drawer may change the list.
  for (std::size_t i = 0; i < m_DrawerList.size(); ++i) {
    // The local copy keeps the drawer alive if it removes itself while drawing.
    if (std::shared_ptr<app::IDrawer> d = m_DrawerList[i]) d->OnDraw(lines);
  }
}

platform::Component* Screen2DDrawer::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  auto* c = CloneAs<Screen2DDrawer>(kTarget);
  // The drawer list is not copied; a clone starts with none.
  c->m_kLineMatrial = m_kLineMatrial;
  return c;
}

}  // namespace ui
