/*
 * Connects a button's click to the audio manager and lets templates and copies carry the sound
 * settings. The manager is looked up at each click, so the component holds no reference to it.
 */
#include "app/audio/ButtonAudioComponent.h"

#include "app/audio/AudioManager.h"
#include "app/core/AppFacade.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/scene/Instantiate.h"

namespace app {

void ButtonAudioComponent::OnPointerClick(platform::PointerEventData& kData) {
  if (kData.button != platform::PointerButton::Left || m_EventType != AudioEventType::BUTTON_CLICK)
    return;
  // Only the id needs setting: the button path passes no looping and uses the effect volume, so
  // leftover Loop and Volume values have no influence.
  PlayAudioMessage::Ins.ID = m_AudioID;
  if (AudioManager* mgr = AppFacade::Instance().GetManager<AudioManager>()) {
    mgr->PlayButtonClickAudio(&PlayAudioMessage::Ins);
  }
}

platform::Component* ButtonAudioComponent::CloneInto(platform::SceneObject& kTarget,
                                                     const platform::CloneMap&) const {
  auto* copy = CloneAs<ButtonAudioComponent>(kTarget);
  copy->m_EventType = m_EventType;
  copy->m_AudioID = m_AudioID;
  return copy;
}

void ButtonAudioComponent::RegisterFactory() {
  platform::ComponentFactories::RegisterType<ButtonAudioComponent>(
      "ButtonAudioComponent",
      [](ButtonAudioComponent& c, const nlohmann::json& d, const platform::TemplateContext&) {
        // A missing key or a value that is no integer leaves the field as it was.
        if (auto it = d.find("m_EventType"); it != d.end() && it->is_number_integer()) {
          c.m_EventType = static_cast<AudioEventType>(it->get<int>());
        }
        if (auto it = d.find("m_AudioID"); it != d.end() && it->is_number_integer()) {
          c.m_AudioID = static_cast<std::int32_t>(it->get<std::int64_t>());
        }
      });
}

}  // namespace app
