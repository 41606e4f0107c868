/*
 * Folds the groups on an object and its ancestors into one alpha or one yes or no. The three
 * queries share a single upward walk, repeated on each call because nothing is cached.
 */
#include "platform_api/ui/CanvasGroup.h"

#include <algorithm>

#include "platform_api/scene/SceneObject.h"

namespace platform {
namespace {

// Calls fn for each active, enabled group from the object upward, stopping after a group that
// ignores its parents.
template <class F>
void ForGroups(const SceneObject& o, F&& fn) {
  for (const SceneObject* p = &o; p != nullptr; p = p->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : p->GetComponents<CanvasGroup>()) {
      // A disabled group is skipped before its ignoreParentGroups is read, so it cannot end the
      // walk.
      if (!g->IsEnabled()) continue;
      fn(*g);
      if (g->ignoreParentGroups) stop = true;
    }
    // Checked only after the whole object, so other groups beside the stopping one still count.
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::GroupAlpha(const SceneObject& kObject) {
  float a = 1.0f;
  // Clamped one by one: alphas 0.5 and 2 give 0.5, not 1.
  ForGroups(kObject, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& kObject) {
  bool ok = true;
  ForGroups(kObject, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& kObject) {
  bool ok = true;
  ForGroups(kObject, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

Component* CanvasGroup::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  CanvasGroup* c = CloneAs<CanvasGroup>(kTarget);
  c->alpha = alpha;
  c->interactable = interactable;
  c->blocksRaycasts = blocksRaycasts;
  c->ignoreParentGroups = ignoreParentGroups;
  return c;
}

}  // namespace platform
