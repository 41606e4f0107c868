// A dropdown: a list of options (text and image), the selected index, and a caption showing the
// selected option. A click (virtual: subclasses refine it) opens the list: a copy of the template
// holding one copy of the template's item (the object with the toggle) per option, the selected
// one on; choosing an item selects its option and closes the list. Setting the value raises the
// value-changed event when it changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Sprite.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/Selectable.h"

namespace platform {

class Image;
class RectTransform;
class Text;

struct DropdownOption {
  std::string text;
  std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<DropdownOption>& Options() { return m_kOptions; }
  const std::vector<DropdownOption>& Options() const { return m_kOptions; }
  void AddOptions(const std::vector<std::string>& kTexts);
  void ClearOptions();

  int Value() const { return m_iValue; }
  // Clamped to the options; raises the event when it changes.
  void SetValue(int i) { Set(i, true); }
  void SetValueWithoutNotify(int i) { Set(i, false); }
  UIEvent<int>& OnValueChanged() { return m_kChanged; }
  // The caption shows the selected option (after the options changed).
  void RefreshShownValue();

  Text* CaptionText() const { return m_kCaptionText.Get(); }
  void SetCaptionText(Text* p) { m_kCaptionText.Set(p); }
  Image* CaptionImage() const { return m_kCaptionImage.Get(); }
  void SetCaptionImage(Image* p) { m_kCaptionImage.Set(p); }
  RectTransform* Template() const { return m_kTemplate.Get(); }
  void SetTemplate(RectTransform* p) { m_kTemplate.Set(p); }
  ComponentLink<Text>& CaptionTextLink() { return m_kCaptionText; }
  ComponentLink<Image>& CaptionImageLink() { return m_kCaptionImage; }
  ComponentLink<RectTransform>& TemplateLink() { return m_kTemplate; }

  void Show();
  void Hide();
  bool IsExpanded() const { return m_kList.Get() != nullptr; }
  // The open list's object, or null.
  SceneObject* List() const { return m_kList.Get(); }

  void OnPointerClick(PointerEventData& data) override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnDisable() override;
  // Settings, options and links (remapped into a copied subtree) for CloneInto of subclasses.
  void CopyDropdownTo(Dropdown& c, const CloneMap& kMap) const;

 private:
  void Set(int i, bool bNotify);

  std::vector<DropdownOption> m_kOptions;
  int m_iValue = 0;
  UIEvent<int> m_kChanged;
  ComponentLink<Text> m_kCaptionText;
  ComponentLink<Image> m_kCaptionImage;
  ComponentLink<RectTransform> m_kTemplate;
  Ref<SceneObject> m_kList;
};

}  // namespace platform
