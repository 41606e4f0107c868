// A UI text label: the text it shows (rich-text colour tags kept as written) and its font size.
#pragma once

#include <string>

#include "platform_api/scene/Component.h"

namespace platform {

class Text : public Component {
 public:
  const std::string& GetText() const { return m_strText; }
  void SetText(std::string strText) { m_strText = std::move(strText); }
  int fontSize = 14;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  std::string m_strText;
};

}  // namespace platform
