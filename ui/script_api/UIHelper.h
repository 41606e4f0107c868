// The scripts' static UI API, namespace ui::UIHelper, reopened by one header per family
// (UIHelperContent.h, ...). Every operation takes the scene object it works on first and acts on
// the first component of the kind it needs on that object itself; a missing object or component
// gives the neutral result (false, 0, null, unchanged) and writes nothing unless a text is named.
// Colours cross as texts "RRGGBBAA". This header holds the frame: the target lookup, the colour
// texts and the static values.
#pragma once

#include <string>
#include <string_view>

#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/SceneObject.h"

namespace app {
class SceneObjectPool;
}

namespace ui::UIHelper {

// U+00A0: blanks of labels become it, so labels never wrap at a blank.
inline constexpr std::string_view no_breaking_space = "\u00A0";
inline constexpr std::string_view AtlasMainPath = "Texture/UI/";

// The shared formation-card pool (read and written by the scripts).
app::SceneObjectPool* FormationCardPool();
void SetFormationCardPool(app::SceneObjectPool* pPool);

// Scratch values, valid until the next call that uses them.
platform::Color& color();
platform::Vector2& v2ComTmp();
// Back to their start values (the static initialiser).
void ResetStatics();

// The first component of T on the object itself; null for a missing object or component.
template <class T>
T* Target(platform::SceneObject* pObj) {
  if (pObj == nullptr || pObj->IsDestroying()) return nullptr;
  for (const auto& c : pObj->Components()) {
    if (c->IsDestroying()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

// Parses "RRGGBBAA" (upper or lower case; characters after the eighth ignored), stores it in
// color() and returns it. Throws std::invalid_argument naming the text when it is shorter or a
// pair is not hexadecimal (the binding reports it as a script error).
platform::Color GetColorByStr(std::string_view hex);

}  // namespace ui::UIHelper
