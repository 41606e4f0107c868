/*
 * Buffers frames per entity and plays them back through one shared consumer. Appending, trimming
 * and consuming all work on FrameCaches, while delayOk remembers that playback has begun, so it
 * goes on until the buffer is empty. The consumer copies the frames it needs before popping, then
 * updates positions, then relays the event.
 */
#include "match_view/stage3d/MovingEntity.h"

#include "match_engine/facade/EngineMatchMgr.h"
#include "match_view/EngineStart.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {

void MovingEntity::SetFrame(platform::Vector3 pos, bool highLight, bool mark,
                            std::optional<Tobra::EventType> type, std::string lookKey,
                            std::shared_ptr<Tobra::EventArgs> args, float scale, bool propagate) {
  // kNoPosition asks for a repeat of the newest frame, including its highlight and mark. With an
  // empty buffer there is nothing to repeat, and the marker position itself is stored.
  if (pos == Player3dFrame::kNoPosition && !FrameCaches.empty()) {
    const Player3dFrame& newest = FrameCaches.back();
    pos = newest.V3Pos;
    highLight = newest.HighLight;
    mark = newest.Mark;
  }
  FrameCaches.push_back(Player3dFrame::Make(pos, highLight, mark, type, std::move(lookKey),
                                            std::move(args), scale, propagate));
  // The hook runs before trimming, so it can see 61 frames for a moment.
  if (OnFrameAdd) OnFrameAdd();
  if (FrameCaches.size() > static_cast<std::size_t>(GameConfig::NFrameCount)) {
    Player3dFrame& oldest = FrameCaches.front();
    // A frame pushed out by overflow never reaches the consumer, so its event is relayed here or
    // it would be lost.
    if (oldest.CType && oldest.DoesPropagate)
      RealTimeMatchMgr::Instance().Notify(oldest.CType, oldest.eventArgs);
    FrameCaches.pop_front();
  }
  // Takes effect on append, ahead of this frame's playback; mark may have been inherited above.
  if (mark) RealTimeMatchMgr::Instance().CurrentControlBallPlayer = this;
}

void MovingEntity::SetTimeFrame(float t) {
  FrameCaches.push_back(Player3dFrame::Clock(t));
  if (FrameCaches.size() > static_cast<std::size_t>(GameConfig::NFrameCount))
    FrameCaches.pop_front();
}

std::optional<Player3dFrame> MovingEntity::GetFrame(std::size_t index) const {
  if (index >= FrameCaches.size()) return std::nullopt;
  return FrameCaches[index];
}

void MovingEntity::Init() {
  m2DPos = {};
  m2DScale = {};
  delayOk = false;
  FrameRunning = false;
}

void MovingEntity::Reset() {
  if (!FrameCaches.empty()) GetTransform().SetPosition(FrameCaches.front().V3Pos);
}

// Buffered events are dropped without being relayed. The flags go down first, so OnFrameEnd finds
// playback stopped.
void MovingEntity::ClearCache() {
  FrameCaches.clear();
  delayOk = false;
  FrameRunning = false;
  if (OnFrameEnd) OnFrameEnd();
}

void MovingEntity::EntityUpdate() { ConsumeFrame(); }

void MovingEntity::ConsumeFrame() {
  const std::size_t n = FrameCaches.size();
  // Exactly 60 frames open the gate, which producers' trimming makes the resting maximum. After
  // that delayOk lets shorter buffers drain; reaching zero closes the gate again.
  if (n != static_cast<std::size_t>(GameConfig::NFrameCount) && !delayOk) return;
  if (n == 0) {
    delayOk = false;
    FrameRunning = false;
    if (OnFrameEnd) OnFrameEnd();
    return;
  }
  delayOk = true;
  FrameRunning = true;
  FirstFrame = FrameCaches.front();
  // Clock frames are read but not popped; SetTimeFrame drops the oldest on overflow. Without a new
  // append the same time is sent again.
  if (EntityType == MoveEntityType::TimeCollecter) {
    Tobra::EngineMatchMgr::Instance().DispathTimeUpdate(FirstFrame.Time);
    return;
  }
  countOfFrames = n > static_cast<std::size_t>(GameConfig::DelayFrame) ? GameConfig::DelayFrame
                                                                       : static_cast<int>(n);
  SecondFrame = n >= 2 ? FrameCaches[1] : FrameCaches.front();
  // With fewer than ten frames this is the newest one: 4 buffered frames give index 3.
  TenthFrame = FrameCaches[static_cast<std::size_t>(countOfFrames - 1)];
  FrameCaches.pop_front();

  if (EntityType == MoveEntityType::Footballer || EntityType == MoveEntityType::Ball) {
    if (!FirstFrame.CType) {
      platform::Transform& t = GetTransform();
      if (MoveAsFrame) {
        const platform::Vector3 here = t.LocalPosition();
        const platform::Vector3 d = FirstFrame.V3Pos - here;
        // Closer than 6 units the entity covers half the distance, otherwise it jumps: from x 10,
        // a target of 14 gives 12, but 20 gives 20.
        t.SetLocalPosition(d.SqrMagnitude() < 36.0f ? (here + FirstFrame.V3Pos) * 0.5f
                                                    : FirstFrame.V3Pos);
      }
      if (platform::SceneObject* marker = Transform2D.Get()) {
        const platform::Vector3 p = FirstFrame.V3Pos;
        // 75 - z turns stage depth back into pitch y, so z 75 maps to 0.
        m2DPos = {p.x * Movingfactor.x + OffsiteFactor.x,
                  -OffsiteFactor.y - (GameConfig::FootBallFieldWidth - p.z) * Movingfactor.y, p.y};
        marker->GetTransform().SetLocalPosition(m2DPos);
        if (FirstFrame.Scale > 0 && TransformShadow) {
          const float s = FirstFrame.Scale;
          m2DScale = {s - 0.4f, s - 0.4f, s};
          marker->GetTransform().SetLocalScale(m2DScale);
          TransformShadow->GetTransform().SetLocalScale(m2DScale);
        }
      }
      if (platform::SceneObject* shadow = TransformShadow.Get())
        shadow->GetTransform().SetLocalPosition(m2DPos);
    }
  }
  if (FirstFrame.CType && FirstFrame.DoesPropagate)
    RealTimeMatchMgr::Instance().Notify(FirstFrame.CType, FirstFrame.eventArgs);
}

void MovingEntity::OnDestroy() {
  OnFrameAdd = nullptr;
  OnFrameEnd = nullptr;
}

void TimeCollect3d::EntityUpdate() {
  if (auto stadium = EngineStart::StaticStadium.lock()) SetTimeFrame(stadium->Time());
  ConsumeFrame();
}

void EventCollection3d::OnCreate() {
  // Until playback starts, frames wait for the buffer to fill, so a match end is relayed at once.
  OnFrameAdd = [this] {
    Player3dFrame* newest = NewestFrame();
    if (newest == nullptr || newest->CType != Tobra::EventType::MatchEnd || FrameRunning) return;
    // Relayed now, so not again when its frame leaves the buffer.
    newest->DoesPropagate = false;
    RealTimeMatchMgr::Instance().Notify(Tobra::EventType::MatchEnd, newest->eventArgs);
  };
}

void EventCollection3d::EntityUpdate() {
  // An empty frame per step keeps the buffer advancing when no event arrives.
  if (EngineDataMgr::Instance().IsGameShow) SetEventFrame(std::nullopt, "", nullptr, true);
  ConsumeFrame();
}

void EventCollection3d::RunOutOfFrames() {
  // Opens the gate even below 60 frames. The pass that finds the buffer empty clears delayOk and
  // ends the loop.
  delayOk = true;
  while (delayOk) ConsumeFrame();
}

}  // namespace matchview
