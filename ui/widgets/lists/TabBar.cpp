/*
 * Fits a row of toggles to a page count and switches one on by position, skipping links that
 * resolve to nothing.
 */
#include "ui/widgets/lists/TabBar.h"

#include "platform_api/scene/SceneObject.h"

namespace ui {

void TabBar::resetTabBar(int count) {
  for (int i = 0; i < static_cast<int>(togs.size()); ++i) {
    // A count of 1 hides even toggle 0, while 3 shows toggles 0 to 2.
    if (platform::Toggle* t = togs[i].Get()) t->GetObject().SetActive(i < count && count > 1);
  }
}

void TabBar::setTabIndex(int index) {
  if (index < 0 || index >= static_cast<int>(togs.size())) return;
  if (platform::Toggle* t = togs[index].Get()) t->SetIsOn(true);
}

platform::Component* TabBar::CloneInto(platform::SceneObject& kTarget,
                                       const platform::CloneMap& kMap) const {
  TabBar* c = CloneAs<TabBar>(kTarget);
  for (const auto& t : togs) c->togs.push_back(t.Remapped(kMap));
  return c;
}

}  // namespace ui
