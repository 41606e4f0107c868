/*
 * Puts copies of objects into the scene tree, either directly below a given parent or by replacing
 * a placeholder with its template when the placeholder starts.
 */
#include "app/core/GameTools.h"

#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/RectTransform.h"

namespace app {

platform::SceneObject* GameTools::AddChild(platform::SceneObject* pParent,
                                           const platform::SceneObject* pTemplate) {
  if (pTemplate == nullptr) return nullptr;
  platform::SceneObject* copy = platform::Instantiate(*pTemplate);
  if (copy != nullptr && pParent != nullptr) {
    copy->SetParent(pParent, false);
    // Applied only together with a parent; a copy made without one keeps the layer it came with.
    copy->SetLayer(pParent->Layer());
  }
  return copy;
}

void LoadTemplate::RegisterFactory() {
  platform::ComponentFactories::Register(
      "LoadTemplate",
      [](platform::SceneObject& o, const nlohmann::json& d,
         const platform::TemplateContext& c) -> platform::Component* {
        return o.AddComponent<LoadTemplate>(c.GetAsset<platform::ObjectTemplate>(d, "template"));
      });
}

void LoadTemplate::OnStart() {
  platform::SceneObject& self = GetObject();
  if (m_kTemplate) {
    platform::SceneObject* copy = m_kTemplate->Instantiate(GetWorld(), self.Parent(), false);
    const platform::Transform& from = self.GetTransform();
    platform::Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    // Position and scale go over as local values, which fits because both objects share a parent.
    // Rotation goes over as a world value, so the copy must already be parented here.
    to.SetRotation(from.Rotation());
    to.SetLocalScale(from.LocalScale());
    const platform::RectTransform* src = self.GetComponent<platform::RectTransform>();
    platform::RectTransform* dst = copy->GetComponent<platform::RectTransform>();
    // Size, anchors and pivot exist only on rectangles, so both objects need one.
    if (src != nullptr && dst != nullptr) {
      dst->SetSizeDelta(src->SizeDelta());
      dst->SetAnchorMin(src->AnchorMin());
      dst->SetAnchorMax(src->AnchorMax());
      dst->SetPivot(src->Pivot());
    }
    // The index is read while the placeholder still stands among its siblings, so this has to
    // precede Destroy.
    copy->SetSiblingIndex(self.SiblingIndex());
    copy->SetName(self.Name());
  }
  // Runs without a template too: the placeholder then disappears with nothing in its place.
  self.Destroy();
}

}  // namespace app
