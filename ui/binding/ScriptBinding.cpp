#include "ui/binding/ScriptBinding.h"

#include <string>

#include "app/log/AppLog.h"

namespace ui {

std::shared_ptr<platform::BaseEventData> ScriptEventData(const platform::BaseEventData* pData) {
  if (pData == nullptr) return nullptr;
  if (const auto* p = dynamic_cast<const platform::PointerEventData*>(pData))
    return std::make_shared<platform::PointerEventData>(*p);
  return std::make_shared<platform::BaseEventData>(*pData);
}

bool IsAliveFunction(const platform::ScriptFunction& fn) { return fn.IsAlive() && fn.RefId() > 0; }

ScriptBinding::Ptr ScriptBinding::Make(const platform::ScriptValue& kFunction,
                                       platform::SceneObject* pBound, std::string_view deadText,
                                       platform::Component* pControl) {
  return Make(kFunction.AsFunction(), pBound, deadText, pControl);
}

ScriptBinding::Ptr ScriptBinding::Make(platform::ScriptFunction function,
                                       platform::SceneObject* pBound, std::string_view deadText,
                                       platform::Component* pControl) {
  auto p = std::make_shared<ScriptBinding>();
  p->m_kFunction = std::move(function);
  p->m_kBound = pBound;
  p->m_kControl = pControl;
  p->m_strDeadText = deadText;
  return p;
}

void ScriptBinding::LogDead() const {
  if (!m_strDeadText.empty()) app::applog::Error(std::string(m_strDeadText));
}

}  // namespace ui
