// A toggle: a selectable that a click switches on or off, showing its check graphic while on, and
// raising its value-changed event when the value changes. In a toggle group at most one toggle is
// on; unless the group allows switching off, the one on stays on when clicked.
#pragma once

#include <vector>

#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/Selectable.h"

namespace platform {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return m_bIsOn; }
  void SetIsOn(bool b) { Set(b, true); }
  void SetIsOnWithoutNotify(bool b) { Set(b, false); }
  UIEvent<bool>& OnValueChanged() { return m_kChanged; }

  ToggleGroup* Group() const { return m_kGroup.Get(); }
  void SetGroup(ToggleGroup* pGroup);
  // The check mark: shown (alpha 1) while on, hidden (alpha 0) while off.
  Graphic* CheckGraphic() const { return m_kGraphic.Get(); }
  void SetCheckGraphic(Graphic* p);
  ComponentLink<ToggleGroup>& GroupLink() { return m_kGroup; }
  ComponentLink<Graphic>& CheckGraphicLink() { return m_kGraphic; }

  void OnPointerClick(PointerEventData& data) override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool b, bool bNotify);
  void ShowCheck();

  bool m_bIsOn = false;
  UIEvent<bool> m_kChanged;
  ComponentLink<ToggleGroup> m_kGroup;
  ComponentLink<Graphic> m_kGraphic;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // Switches the others off (notifying them when bNotify).
  void NotifyToggleOn(Toggle& kToggle, bool bNotify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Every toggle off, even when the group does not allow it.
  void SetAllTogglesOff(bool bNotify = true);
  // The registered toggles (active ones register themselves).
  std::vector<Toggle*> Toggles() const;

  void RegisterToggle(Toggle& kToggle);
  void UnregisterToggle(Toggle& kToggle);

  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    ToggleGroup* c = CloneAs<ToggleGroup>(kTarget);
    c->allowSwitchOff = allowSwitchOff;
    return c;
  }

 private:
  std::vector<Ref<Toggle>> m_kToggles;
};

}  // namespace platform
