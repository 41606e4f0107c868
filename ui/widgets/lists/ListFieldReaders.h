// Field readers shared by the list and carousel widgets' template factories: a malformed field
// keeps the component's default.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/math/Vector.h"
#include "platform_api/ui/ComponentLink.h"

namespace ui::list_fields {

// A value of another JSON type, or a d that is not an object, leaves out untouched, so the caller
// must set the default before the call.
inline void Number(const nlohmann::json& d, const char* k, float& out) {
  auto it = d.find(k);
  if (it != d.end() && it->is_number()) out = it->get<float>();
}
inline void Integer(const nlohmann::json& d, const char* k, int& out) {
  auto it = d.find(k);
  // Reads through double and drops the fraction: 2.9 gives 2 and -2.9 gives -2.
  if (it != d.end() && it->is_number()) out = static_cast<int>(it->get<double>());
}
inline void Flag(const nlohmann::json& d, const char* k, bool& out) {
  auto it = d.find(k);
  if (it != d.end() && it->is_boolean()) out = it->get<bool>();
}
// A curve in the animation-curve template form; a malformed one keeps the default.
inline void Curve(const nlohmann::json& d, const char* k, platform::AnimationCurve& out) {
  auto it = d.find(k);
  if (it == d.end()) return;
  if (auto c = platform::AnimationCurve::FromJson(*it)) out = std::move(*c);
}
// Takes both numbers or neither: [1, "a"] or an array of three leaves the whole default in place,
// not a half-written vector.
inline void Vec2(const nlohmann::json& d, const char* k, platform::Vector2& out) {
  auto it = d.find(k);
  if (it != d.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
      (*it)[1].is_number())
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}
inline void Vec3(const nlohmann::json& d, const char* k, platform::Vector3& out) {
  auto it = d.find(k);
  if (it != d.end() && it->is_array() && it->size() == 3 && (*it)[0].is_number() &&
      (*it)[1].is_number() && (*it)[2].is_number())
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
// Null can mean a missing key or no object from the context; the readers below treat both as "keep
// what is there".
inline platform::SceneObject* ObjectAt(const nlohmann::json& d, const char* k,
                                       const platform::TemplateContext& c) {
  auto it = d.find(k);
  return it != d.end() ? c.GetObject(*it) : nullptr;
}
// A reference without an object does not clear a link that out already holds.
template <class T>
void Link(const nlohmann::json& d, const char* k, const platform::TemplateContext& c,
          platform::ComponentLink<T>& out) {
  if (platform::SceneObject* o = ObjectAt(d, k, c)) out.SetObject(o);
}
inline void Object(const nlohmann::json& d, const char* k, const platform::TemplateContext& c,
                   platform::Ref<platform::SceneObject>& out) {
  if (platform::SceneObject* o = ObjectAt(d, k, c)) out = o;
}
// Appends to out without clearing it; a value that is not an array adds nothing.
template <class T>
void LinkList(const nlohmann::json& d, const char* k, const platform::TemplateContext& c,
              std::vector<platform::ComponentLink<T>>& out) {
  auto it = d.find(k);
  if (it == d.end() || !it->is_array()) return;
  for (const nlohmann::json& n : *it) {
    // The entry is added before the lookup, so a reference without an object still takes its place
    // and later entries keep their index: in [a, missing, c], c stays third.
    out.emplace_back();
    if (platform::SceneObject* o = c.GetObject(n)) out.back().SetObject(o);
  }
}

}  // namespace ui::list_fields
