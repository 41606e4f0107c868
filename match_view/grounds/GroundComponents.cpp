/*
 * Binds the grounds components to the names that templates use and copies their JSON settings onto
 * the component's fields. The two readers write a field only when its value has the expected
 * shape, so defaults declared in the classes survive absent or malformed settings. Components
 * registered with nullptr take no settings from the template.
 */
#include "match_view/grounds/GroundComponents.h"

#include <nlohmann/json.hpp>

#include "match_view/grounds/FingerTouchGestures.h"
#include "match_view/grounds/Follow3DObject.h"
#include "match_view/grounds/GroundLoader.h"
#include "match_view/grounds/HUDSorter.h"
#include "match_view/grounds/MovingCamera.h"
#include "match_view/grounds/World2ScreenMoving.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/scene/World.h"

namespace matchview {
namespace {

using platform::ComponentFactories;
using platform::TemplateContext;

// An absent key, or a value such as the string "3", leaves out untouched, so the caller's default
// stands.
void ReadNumber(const nlohmann::json& d, const char* key, float& out) {
  auto it = d.find(key);
  if (it != d.end() && it->is_number()) out = it->get<float>();
}

// Fills out[0..n) from an array of n numbers; anything else leaves it as it is.
void ReadNumbers(const nlohmann::json& d, const char* key, float* out, std::size_t n) {
  auto it = d.find(key);
  if (it == d.end() || !it->is_array() || it->size() != n) return;
  // The whole array is checked before the first write: [1, "a", 3] changes nothing, rather than
  // leaving out half filled.
  for (const auto& v : *it)
    if (!v.is_number()) return;
  for (std::size_t i = 0; i < n; ++i) out[i] = (*it)[i].get<float>();
}

}  // namespace

void NameGroundLayers(platform::World& world) {
  world.GetLayers().SetLayerName(kTargetBuildingLayer, FingerTouchGestures::kBuildingLayer);
}

void RegisterGroundComponents() {
  ComponentFactories::RegisterType<GroundLoader>("GroundLoader", nullptr);
  ComponentFactories::RegisterType<FingerTouchGestures>(
      "FingerTouchGestures",
      [](FingerTouchGestures& f, const nlohmann::json& d, const TemplateContext&) {
        // The count must match exactly; a "bord" of three or five numbers is ignored as a whole.
        ReadNumbers(d, "bord", f.bord, 4);
        ReadNumber(d, "XX", f.XX);
        ReadNumber(d, "YY", f.YY);
        ReadNumber(d, "MoveSpeed", f.MoveSpeed);
        ReadNumber(d, "ScaleSpeed", f.ScaleSpeed);
        ReadNumber(d, "RotateSpeed", f.RotateSpeed);
      });
  ComponentFactories::RegisterType<MovingCamera>(
      "MovingCamera", [](MovingCamera& m, const nlohmann::json& d, const TemplateContext&) {
        ReadNumber(d, "Speed", m.Speed);
      });
  ComponentFactories::RegisterType<Follow3DObject>(
      "Follow3DObject", [](Follow3DObject& f, const nlohmann::json& d, const TemplateContext&) {
        // Seeded with the present offset, because v is written back whether or not the read
        // succeeds; without it a template lacking "m_Offset" would store garbage.
        float v[3] = {f.m_Offset.x, f.m_Offset.y, f.m_Offset.z};
        ReadNumbers(d, "m_Offset", v, 3);
        f.m_Offset = {v[0], v[1], v[2]};
      });
  ComponentFactories::RegisterType<World2ScreenMoving>("World2ScreenMoving", nullptr);
  ComponentFactories::RegisterType<HUDSorter>("HUDSorter", nullptr);
}

}  // namespace matchview
