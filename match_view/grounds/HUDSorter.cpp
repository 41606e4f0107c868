/*
 * Rebuilds the child list every frame and writes the sorted order back as sibling indices, so no
 * child pointer is reused from an earlier frame.
 */
#include "match_view/grounds/HUDSorter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace matchview {
namespace {

// A NaN depth sorts last, so the order stays well defined.
float Depth(const platform::SceneObject* o) {
  const float z = o->GetTransform().Position().z;
  return std::isnan(z) ? std::numeric_limits<float>::infinity() : z;
}

}  // namespace

void HUDSorter::OnLateUpdate(float) {
  platform::SceneObject& self = GetObject();
  m_TransList.clear();
  // Sorting works on a copy because SetSiblingIndex reorders the children themselves.
  for (int i = 0; i < self.ChildCount(); ++i) m_TransList.push_back(self.GetChild(i));
  std::stable_sort(m_TransList.begin(), m_TransList.end(),
                   [](const platform::SceneObject* a, const platform::SceneObject* b) {
                     return Depth(a) < Depth(b);
                   });
  // Ascending order matters: placing child i leaves places 0 to i-1 settled.
  for (int i = 0; i < static_cast<int>(m_TransList.size()); ++i)
    m_TransList[static_cast<std::size_t>(i)]->SetSiblingIndex(i);
}

}  // namespace matchview
