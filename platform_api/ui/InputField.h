// A text input: a click focuses it; while focused it takes the text typed each frame (the input
// snapshot's InputString; control characters other than line breaks are dropped), the Backspace key
// removes the last character (a whole surrogate pair), Return
// ends the edit and Escape ends it with the text as it was when the edit began. A character limit
// counts UTF-16 units. The value-changed event carries each new text, the end-of-edit event the
// text when the edit ends (also when it loses the selection). The label shows the text; the
// placeholder shows while the text is empty.
#pragma once

#include <string>

#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/Selectable.h"

namespace platform {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
 public:
  const std::string& GetText() const { return m_strText; }
  void SetText(const std::string& s) { Set(s, true); }
  void SetTextWithoutNotify(const std::string& s) { Set(s, false); }
  // 0: no limit.
  int CharacterLimit() const { return m_iLimit; }
  void SetCharacterLimit(int n);
  UIEvent<const std::string&>& OnValueChanged() { return m_kChanged; }
  UIEvent<const std::string&>& OnEndEdit() { return m_kEndEdit; }

  Text* TextComponent() const { return m_kLabel.Get(); }
  void SetTextComponent(Text* p);
  Graphic* Placeholder() const { return m_kPlaceholder.Get(); }
  void SetPlaceholder(Graphic* p);
  ComponentLink<Text>& TextComponentLink() { return m_kLabel; }
  ComponentLink<Graphic>& PlaceholderLink() { return m_kPlaceholder; }

  bool IsFocused() const { return m_bFocused; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  void Set(const std::string& s, bool bNotify);
  std::string Limited(const std::string& s) const;
  void UpdateLabel();

  std::string m_strText;
  std::string m_strAtStart;
  int m_iLimit = 0;
  bool m_bFocused = false;
  UIEvent<const std::string&> m_kChanged;
  UIEvent<const std::string&> m_kEndEdit;
  ComponentLink<Text> m_kLabel;
  ComponentLink<Graphic> m_kPlaceholder;
};

}  // namespace platform
