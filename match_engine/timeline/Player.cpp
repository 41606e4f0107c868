/*
 * Connects a playback player to his view model and to the match's player evaluator. Taking a
 * command starts the model's turn, while each step hands the command in force to the evaluator
 * together with the player's state.
 */
#include "match_engine/timeline/Player.h"

#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/math/MathUtil.h"
#include "match_engine/timeline/Evaluators.h"
#include "match_engine/timeline/Match.h"
#include "match_engine/timeline/Team.h"

namespace Tobra {

Player::Player(Team* t) : playerData(this), team(t) {}

void Player::OnCommandTaken(const Command& command) {
  const CVector3& turnTo = command.TurnTo();
  // The angle comes from the dot product and the side from the sign of the cross product's Z.
  // Dividing by AV turns the angle into the turn's duration.
  const float theta = MathUtil::Acos(face * turnTo);
  const CVector3 c = face.CorssProduct(turnTo);
  if (model) model->Turn(theta, theta / EntityConfig::AV, c.Z() > 0);
}

void Player::ConcreteStep(float time, float) {
  if (!currentCommand || team == nullptr || team->GetMatch() == nullptr) return;
  if (const IPlayerEvaluator* evaluator = team->GetMatch()->playerEvaluator.get()) {
    evaluator->ExeStep(*currentCommand, currentPosition, speed, face, time);
  }
}

std::unique_ptr<PlayerCalculator> Player::GenCalculator() const {
  return std::make_unique<PlayerCalculator>(playerData.playerID);
}

void Player::Update() {
  if (model) model->Update();
}

}  // namespace Tobra
