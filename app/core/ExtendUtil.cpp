#include "app/core/ExtendUtil.h"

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

}  // namespace app
