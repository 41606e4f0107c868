// A stage entity that shows the match one second late: producers append one frame per fixed
// step, the stage controller's consumer pops one per step once 60 have gathered, moves the entity
// and its 2D marker and relays the frame's event to the playback state. Footballers and keepers
// look ahead in the buffer (GetFrame) and pre-announce actions from the append hook.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "match_view/stage3d/Player3dFrame.h"
#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"

namespace matchview {

enum class MoveEntityType : int { Footballer = 0, Ball = 1, EventCollecter = 2, TimeCollecter = 3 };

class MovingEntity : public platform::Component {
 public:
  using FrameEndDelegate = std::function<void()>;
  using FrameAddEventDelegate = std::function<void()>;

  platform::Ref<platform::SceneObject> Transform2D;
  platform::Ref<platform::SceneObject> TransformShadow;
  platform::Vector3 Movingfactor;
  platform::Vector3 OffsiteFactor;
  FrameEndDelegate OnFrameEnd;
  FrameAddEventDelegate OnFrameAdd;
  MoveEntityType EntityType = MoveEntityType::Footballer;
  bool FrameRunning = false;
  Player3dFrame FirstFrame;
  Player3dFrame SecondFrame;
  Player3dFrame TenthFrame;
  bool MoveAsFrame = true;

  // Producers.
  void SetFrame(platform::Vector3 pos, bool highLight, bool mark,
                std::optional<Tobra::EventType> type, std::string lookKey,
                std::shared_ptr<Tobra::EventArgs> args, float scale, bool propagate);
  void SetFrame(platform::Vector3 pos, std::optional<Tobra::EventType> type,
                std::shared_ptr<Tobra::EventArgs> args) {
    SetFrame(pos, false, false, type, "", std::move(args), -1.0f, true);
  }
  void SetEventFrame(std::optional<Tobra::EventType> type, std::string lookKey,
                     std::shared_ptr<Tobra::EventArgs> args, bool propagate) {
    SetFrame(Player3dFrame::kNoPosition, false, false, type, std::move(lookKey), std::move(args),
             -1.0f, propagate);
  }
  void SetTimeFrame(float t);

  // Consumer and queries.
  virtual void EntityUpdate();
  std::optional<Player3dFrame> GetFrame(std::size_t index) const;
  std::size_t FrameCount() const { return FrameCaches.size(); }
  Player3dFrame* NewestFrame() { return FrameCaches.empty() ? nullptr : &FrameCaches.back(); }
  virtual void Init();
  virtual void Reset();
  virtual void ClearCache();

  bool DelayOk() const { return delayOk; }
  int CountOfFrames() const { return countOfFrames; }
  platform::Vector3 Last2DPos() const { return m2DPos; }
  platform::Vector3 Last2DScale() const { return m2DScale; }

 protected:
  void OnDestroy() override;
  // The shared consumer; subclasses call it from their EntityUpdate.
  void ConsumeFrame();

  FrameRing FrameCaches;
  int countOfFrames = 0;
  bool delayOk = false;
  platform::Vector3 m2DPos;
  platform::Vector3 m2DScale;
};

// The clock entity: appends the live facade's clock every step and hands each step's oldest one
// to the clock callback.
class TimeCollect3d : public MovingEntity {
 public:
  TimeCollect3d() { EntityType = MoveEntityType::TimeCollecter; }
  void EntityUpdate() override;
};

// Carries the events that belong to no player.
class EventCollection3d : public MovingEntity {
 public:
  EventCollection3d() { EntityType = MoveEntityType::EventCollecter; }
  void EntityUpdate() override;
  // Pops every buffered frame at once, relaying their events in order.
  void RunOutOfFrames();

 protected:
  void OnCreate() override;
};

}  // namespace matchview
