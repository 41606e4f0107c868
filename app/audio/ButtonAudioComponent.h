// A UI component of buttons in window templates: a click with the primary button plays the
// button sound m_AudioID through the registered audio manager, when m_EventType is BUTTON_CLICK.
// Templates write it as {"type": "ButtonAudioComponent", "m_EventType": 0, "m_AudioID": 1}.
#pragma once

#include <cstdint>

#include "app/audio/AudioMessages.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/PointerEvents.h"

namespace app {

class ButtonAudioComponent : public platform::Component, public platform::IPointerClickHandler {
 public:
  AudioEventType m_EventType = AudioEventType::BUTTON_CLICK;
  std::int32_t m_AudioID = 0;

  void OnPointerClick(platform::PointerEventData& kData) override;
  // A copied button keeps its sound.
  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

  // Makes the component available to templates under its type name.
  static void RegisterFactory();
};

}  // namespace app
