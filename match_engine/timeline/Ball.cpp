/*
 * Moves the ball through its flight evaluator and passes updates on to its model.
 */
#include "match_engine/timeline/Ball.h"

namespace Tobra {

Ball::Ball(Match* m, std::unique_ptr<IBallEvaluator> g) : match(m), ground(std::move(g)) {}

void Ball::ConcreteStep(float time, float) {
  // Without a command or evaluator, position and speed stay unchanged.
  if (currentCommand && ground) {
    ground->CalculatePosition(*currentCommand, currentPosition, currentSpeed,
                              time - currentCommand->time);
  }
}

void Ball::Update() {
  if (model) model->Update();
}

}  // namespace Tobra
