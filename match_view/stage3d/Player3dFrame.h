// One fixed step of a stage entity, and the fixed ring that buffers the next second of them.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "match_engine/events/EventArgs.h"
#include "match_view/stage3d/GameConfig.h"
#include "platform_api/math/Vector.h"

namespace matchview {

struct Player3dFrame {
  // The position of a frame that repeats its entity's newest one.
  static constexpr platform::Vector3 kNoPosition{1.0f, 1.0f, 1.0f};

  platform::Vector3 V3Pos;
  std::optional<Tobra::EventType> CType;
  std::optional<Tobra::EventType> CNextType;
  std::string LookPlayerKey;
  bool HighLight = false;
  bool Mark = false;
  std::shared_ptr<Tobra::EventArgs> eventArgs;
  float Scale = 0.0f;
  bool DoesPropagate = false;
  float Time = 0.0f;

  static Player3dFrame Make(platform::Vector3 pos, bool highLight, bool mark,
                            std::optional<Tobra::EventType> type, std::string lookKey,
                            std::shared_ptr<Tobra::EventArgs> args, float scale, bool propagate) {
    Player3dFrame f;
    f.V3Pos = pos;
    f.CType = type;
    f.LookPlayerKey = std::move(lookKey);
    f.HighLight = highLight;
    f.Mark = mark;
    f.eventArgs = std::move(args);
    f.Scale = scale;
    f.DoesPropagate = propagate;
    return f;
  }
  static Player3dFrame Clock(float t) {
    Player3dFrame f;
    f.Time = t;
    f.V3Pos = kNoPosition;
    f.Scale = -1.0f;
    f.DoesPropagate = true;
    return f;
  }
};

// First in, first out, at most NFrameCount + 1 frames (an append may pass the limit until the
// oldest is dropped); the records live in place, so appending allocates nothing.
class FrameRing {
 public:
  static constexpr std::size_t kCapacity = GameConfig::NFrameCount + 1;

  std::size_t size() const { return m_uSize; }
  bool empty() const { return m_uSize == 0; }
  Player3dFrame& operator[](std::size_t i) { return m_kFrames[(m_uHead + i) % kCapacity]; }
  const Player3dFrame& operator[](std::size_t i) const {
    return m_kFrames[(m_uHead + i) % kCapacity];
  }
  Player3dFrame& front() { return (*this)[0]; }
  Player3dFrame& back() { return (*this)[m_uSize - 1]; }
  // Returns false (and keeps nothing) when full.
  bool push_back(Player3dFrame f) {
    if (m_uSize == kCapacity) return false;
    m_kFrames[(m_uHead + m_uSize) % kCapacity] = std::move(f);
    ++m_uSize;
    return true;
  }
  void pop_front() {
    if (m_uSize == 0) return;
    m_kFrames[m_uHead] = Player3dFrame{};
    m_uHead = (m_uHead + 1) % kCapacity;
    --m_uSize;
  }
  void clear() {
    while (m_uSize > 0) pop_front();
    m_uHead = 0;
  }

 private:
  std::array<Player3dFrame, kCapacity> m_kFrames{};
  std::size_t m_uHead = 0;
  std::size_t m_uSize = 0;
};

}  // namespace matchview
