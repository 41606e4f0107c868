/*
 * Collects the graphics under a screen point by walking object trees in draw order. A raycaster
 * starts the walk from its canvas, which gives the event camera and sorting order, and checks
 * whether groups above already block. The walk appends hits to the caller's list and advances the
 * caller's depth counter. UiRaycast passes one list and one counter to the raycasters it finds
 * under the World's roots, then sorts the hits front first.
 */
#include "platform_api/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/Mask.h"

namespace platform {
namespace {

// One walk over a canvas's tree. The hit list and depth counter are shared by reference, while
// order and blocked go down by value, so a child's change never reaches its siblings.
struct Walk {
  const GraphicRaycaster& self;
  Vector2 point;
  const Camera* camera;
  std::vector<RaycastResult>& out;
  int& depth;

  void Node(const SceneObject& o, int order, bool blocked) {
    for (const auto& c : o.Components()) {
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g != nullptr && g->IsEnabled()) {
        // The reset comes before the group's own check: blocking from parents is dropped, yet the
        // group can still block by itself.
        if (g->ignoreParentGroups) blocked = false;
        if (!g->blocksRaycasts) blocked = true;
      }
    }
    for (const auto& c : o.Components()) {
      if (auto* m = dynamic_cast<Mask*>(c.get()); m != nullptr && m->IsActiveAndEnabled()) {
        // Outside a mask the whole subtree is skipped, the object's own graphic included.
        if (!m->Contains(point, camera)) return;
      }
    }
    for (const auto& c : o.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g == nullptr || !g->IsActiveAndEnabled()) continue;
      // Active graphics take a number even when they are not hit, so depth follows tree order, not
      // the hit count.
      const int d = depth++;
      if (blocked || !g->RaycastTarget() || !g->Raycast(point, camera)) continue;
      RaycastResult r;
      r.gameObject = const_cast<SceneObject*>(&o);
      r.graphic = g;
      r.module = const_cast<GraphicRaycaster*>(&self);
      r.sortingOrder = order;
      r.depth = d;
      r.screenPosition = point;
      out.push_back(r);
    }
    for (int i = 0; i < o.ChildCount(); ++i) {
      const SceneObject* child = o.GetChild(i);
      if (!child->ActiveSelf() || child->IsDestroying()) continue;
      int childOrder = order;
      if (Canvas* nested = child->GetComponent<Canvas>();
          nested != nullptr && nested->IsEnabled()) {
        if (GraphicRaycaster* own = child->GetComponent<GraphicRaycaster>();
            own != nullptr && own->IsEnabled()) {
          // An enabled raycaster walks this subtree itself; entering it here too would make
          // RaycastAll report its graphics twice.
          continue;
        }
        childOrder = nested->EffectiveSortingOrder();
      }
      Node(*child, childOrder, blocked);
    }
  }
};

}  // namespace

void GraphicRaycaster::OnCreate() { GetObject().GetOrAddComponent<Canvas>(); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& kResults) const {
  int depth = 0;
  Raycast(screenPoint, kResults, depth);
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& kResults,
                               int& iDepth) const {
  const Canvas* canvas = GetObject().GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
  // Groups above the canvas count too.
  const bool blocked =
      GetObject().Parent() != nullptr && !CanvasGroup::AllowsRaycasts(*GetObject().Parent());
  Walk w{*this, screenPoint, canvas->EventCamera(), kResults, iDepth};
  w.Node(GetObject(), canvas->EffectiveSortingOrder(), blocked);
}

std::vector<RaycastResult> UiRaycast::RaycastAll(World& world, Vector2 screenPoint) {
  std::vector<RaycastResult> hits;
  int depth = 0;  // one draw order over all canvases, in tree order
  for (int i = 0; i < world.RootCount(); ++i) {
    SceneObject* root = world.GetRoot(i);
    if (root == nullptr || root->IsDestroying()) continue;
    for (GraphicRaycaster* r : root->GetComponentsInChildren<GraphicRaycaster>(false)) {
      r->Raycast(screenPoint, hits, depth);
    }
  }
  // Sorting order 1 at depth 0 comes before order 0 at depth 7; within one order the larger depth,
  // drawn later, comes first.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  return hits;
}

bool UiRaycast::IsPointerOverUIObject(World& world, Vector2 screenPoint) {
  return !RaycastAll(world, screenPoint).empty();
}

bool UiRaycast::IsPointerOverUIObject(World& world) {
  const Input& input = world.GetInput();
  const Vector3 m = input.MousePosition();
  const Vector2 p = input.TouchCount() > 0 ? input.GetTouch(0).position : Vector2{m.x, m.y};
  return IsPointerOverUIObject(world, p);
}

}  // namespace platform
