/*
 * Moves and scales the ball and shadow objects that MyFactory owns. Each Update maps the model's
 * position through the host, so nothing moves until SetEngineStart has been called. Ball and
 * shadow share one scale, but each has its own position.
 */
#include "match_view/TobraBall.h"

#include <algorithm>

#include "match_view/EngineStart.h"
#include "match_view/MyFactory.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {

TobraBall::TobraBall(platform::SceneObject* shadow, platform::SceneObject* ball)
    : mBallObj(ball), mBallShadow(shadow) {}

EngineStart* TobraBall::Host() const { return mEngineStart.Get(); }
void TobraBall::SetEngineStart(EngineStart* host) { mEngineStart = host; }
void TobraBall::SetMyFactory(MyFactory* factory) { mFactory = factory; }

void TobraBall::ShowBall() {
  if (platform::SceneObject* b = mBallObj.Get()) b->SetActive(true);
  if (platform::SceneObject* s = mBallShadow.Get()) s->SetActive(true);
}

void TobraBall::HideBall() {
  if (platform::SceneObject* b = mBallObj.Get()) b->SetActive(false);
  if (platform::SceneObject* s = mBallShadow.Get()) s->SetActive(false);
}

void TobraBall::Init() {
  ShowBall();
  mPos = {};
  mScale = {1, 1, 1};
}

// For a = 1 (ball on the ground) x and y become 0.6; at height 10, a = 1.4 gives 1.0. z takes a
// unchanged.
platform::Vector3 TobraBall::TokenScale(float a) {
  // s = a - (1 - 0.6); never negative (an unbound ball has a = 0).
  const float s = std::max(0.0f, a - 0.4f);
  return {s, s, a};
}

void TobraBall::Update() {
  EngineStart* host = mEngineStart.Get();
  if (host == nullptr) return;
  const Point3 p = Position();
  mPos = host->PitchToView(p[0], p[1], p[2]);
  mScale = TokenScale(GetScaling());
  if (platform::SceneObject* b = mBallObj.Get()) {
    b->GetTransform().SetLocalPosition(mPos);
    b->GetTransform().SetLocalScale(mScale);
  }
  if (platform::SceneObject* s = mBallShadow.Get()) {
    const Point3 sp = GetShadowPosition();
    // The shadow is mapped with a fixed third coordinate of 1, so the ball's height does not enter
    // its position.
    s->GetTransform().SetLocalPosition(host->PitchToView(sp[0], sp[1], 1));
    s->GetTransform().SetLocalScale(mScale);
  }
}

void TobraBall::Destroy() {
  if (MyFactory* f = mFactory.Get()) {
    // Both recycle methods of MyFactory have empty bodies, so only this token's references go.
    f->RecycleBallObj(mBallObj.Get());
    f->RecycleBallShadowObj(mBallShadow.Get());
  }
  mBallObj.Reset();
  mBallShadow.Reset();
}

}  // namespace matchview
