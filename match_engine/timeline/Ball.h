// The playback ball: its command timeline, flight evaluator and view model.
#pragma once

#include <memory>

#include "match_engine/facade/BallModel.h"
#include "match_engine/timeline/Entity.h"
#include "match_engine/timeline/Evaluators.h"

namespace Tobra {

class Match;

class Ball : public Entity {
 public:
  Ball(Match* match, std::unique_ptr<IBallEvaluator> ground);

  // The flight evaluator moves the ball for the time since its command in force.
  void ConcreteStep(float time, float deltaTime) override;
  void Update() override;

  Match* GetMatch() const { return match; }
  CVector3& Speed() { return currentSpeed; }
  const std::shared_ptr<BallModel>& Model() const { return model; }
  void SetModel(std::shared_ptr<BallModel> m) { model = std::move(m); }

  bool tail = false;
  Match* match;
  CVector3 currentSpeed;
  CVector3 supportVector{0, 0, 1};
  std::unique_ptr<IBallEvaluator> ground;
  std::shared_ptr<BallModel> model;
};

}  // namespace Tobra
