// The ball token of the 2D pitch and the engine's ball model: the ball image and its shadow move
// to the mapped ball and shadow positions and grow with the ball's height.
#pragma once

#include <memory>

#include "match_engine/facade/BallModel.h"
#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"

namespace platform {
class SceneObject;
}

namespace matchview {

class BA;
class EngineStart;
class MyFactory;

class TobraBall : public Tobra::BallModel {
 public:
  TobraBall(platform::SceneObject* shadow, platform::SceneObject* ball);

  void SetEngineStart(EngineStart* host);
  void SetMyFactory(MyFactory* factory);
  void ShowBall();
  void HideBall();

  void Init() override;
  void Display() override {}
  void Idle() override {}
  void Update() override;
  void Destroy() override;

  // The (x, y, z) scale of ball and shadow for a display scale a = 1 + 0.04 h.
  static platform::Vector3 TokenScale(float a);

  platform::Vector3 LastScale() const { return mScale; }
  EngineStart* Host() const;
  platform::SceneObject* BallObject() const { return mBallObj.Get(); }
  platform::SceneObject* ShadowObject() const { return mBallShadow.Get(); }

  // The 3D adapter wrapping this token in 3D mode.
  std::weak_ptr<BA> ThreeDBa;

 private:
  platform::Ref<platform::SceneObject> mBallObj;
  platform::Ref<platform::SceneObject> mBallShadow;
  platform::Vector3 mPos;
  platform::Vector3 mScale{1, 1, 1};
  float mScaleFactor = 0.6f;
  platform::Ref<EngineStart> mEngineStart;
  platform::Ref<MyFactory> mFactory;
};

}  // namespace matchview
