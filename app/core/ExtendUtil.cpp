#include "app/core/ExtendUtil.h"

#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"

namespace app {

int ExtendUtil::GetActiveChildCount(const platform::SceneObject* pRect) {
  if (pRect == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < pRect->ChildCount(); ++i)
    if (pRect->GetChild(i)->ActiveInHierarchy()) ++count;
  return count;
}

bool ExtendUtil::IsContainThisKey(std::string_view strText, std::string_view strKey) {
  return strText.find(strKey) != std::string_view::npos;
}

bool ExtendUtil::IsContainThisKey(std::string_view strText, const std::vector<std::string>& kKeys) {
  for (const std::string& key : kKeys)
    if (IsContainThisKey(strText, key)) return true;
  return false;
}

platform::SceneObject* ExtendUtil::CloneThis(const platform::SceneObject* pObj) {
  return pObj != nullptr ? platform::Instantiate(*pObj) : nullptr;
}

platform::SceneObject* ExtendUtil::CloneThis(const platform::SceneObject* pObj,
                                             platform::SceneObject* pParent) {
  return pObj != nullptr ? platform::Instantiate(*pObj, pParent, false) : nullptr;
}

platform::SceneObject* ExtendUtil::CloneThis(const platform::SceneObject* pObj,
                                             platform::SceneObject* pParent,
                                             const platform::Vector3& kPosition) {
  platform::SceneObject* copy = CloneThis(pObj, pParent);
  if (copy != nullptr) copy->GetTransform().SetPosition(kPosition);
  return copy;
}

platform::SceneObject* ExtendUtil::CloneThis(const platform::SceneObject* pObj,
                                             platform::SceneObject* pParent,
                                             const platform::Vector3& kPosition,
                                             const platform::Vector3& kScale) {
  platform::SceneObject* copy = CloneThis(pObj, pParent);
  if (copy != nullptr) {
    copy->GetTransform().SetLocalPosition(kPosition);
    copy->GetTransform().SetLocalScale(kScale);
  }
  return copy;
}

}  // namespace app
