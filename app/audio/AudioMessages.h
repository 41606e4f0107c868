// The audio manager's event types and its shared request records. Callers fill the shared
// instance (PlayAudioMessage::Ins, StopAudioMessage::Ins) and hand it over; fields a caller does
// not set keep what the previous caller left in them.
#pragma once

#include <cstdint>

namespace app {

enum class AudioEventType : int { BUTTON_CLICK = 0, EVENT = 100, BACK_GROUND = 1000 };

class PlayAudioMessage {
 public:
  static PlayAudioMessage Ins;

  std::int32_t ID = 0;
  std::int32_t Volume = 100;  // percent
  bool Loop = false;
  bool DecreseBGVolume = false;  // carried; no effect
};

class StopAudioMessage {
 public:
  static StopAudioMessage Ins;

  AudioEventType EvtType = AudioEventType::BUTTON_CLICK;
  std::int32_t ID = 0;  // carried; no effect
};

inline PlayAudioMessage PlayAudioMessage::Ins{};
inline StopAudioMessage StopAudioMessage::Ins{};

}  // namespace app
