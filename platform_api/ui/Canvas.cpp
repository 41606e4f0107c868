/*
 * Resolves what a canvas takes from the canvases above it, and holds the mask's hit test.
 * ParentCanvas is the basic step; the root, event camera and inherited order come from repeating
 * it, with nothing cached.
 */
#include "platform_api/ui/Canvas.h"

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Mask.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/RectTransformUtility.h"

namespace platform {

const Camera* Canvas::EventCamera() const {
  const Canvas* root = this;
  while (Canvas* p = root->ParentCanvas()) root = p;
  if (root->renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
  return root->WorldCamera();
}

Canvas* Canvas::ParentCanvas() const {
  // Starting at the parent keeps a canvas from finding itself, which would make the loops to the
  // root endless.
  SceneObject* p = GetObject().Parent();
  return p != nullptr ? p->GetComponentInParent<Canvas>(true) : nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() {
  Canvas* c = this;
  while (Canvas* p = c->ParentCanvas()) c = p;
  return c;
}

int Canvas::EffectiveSortingOrder() const {
  if (overrideSorting) return sortingOrder;
  // A nested canvas at 9 without override under a root at 5 gives 5.
  const Canvas* parent = ParentCanvas();
  return parent != nullptr ? parent->EffectiveSortingOrder() : sortingOrder;
}

Component* Canvas::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Canvas* c = CloneAs<Canvas>(kTarget);
  c->renderMode = renderMode;
  c->overrideSorting = overrideSorting;
  c->sortingOrder = sortingOrder;
  c->scaleFactor = scaleFactor;
  // Not mapped through the clone map, so the copy keeps the same camera.
  c->m_kWorldCamera = m_kWorldCamera;
  return c;
}

bool Mask::Contains(Vector2 screenPoint, const Camera* pCamera) const {
  const RectTransform* rt = GetObject().GetComponent<RectTransform>();
  return rt != nullptr &&
         RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, pCamera);
}

}  // namespace platform
