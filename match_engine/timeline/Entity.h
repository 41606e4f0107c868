// A playback entity (player or ball) with its command timeline, one period per round. Each step
// takes the latest due command, starts from the position it records and lets the entity's
// evaluator move it from there.
#pragma once

#include <array>
#include <memory>

#include "match_engine/math/CVector3.h"
#include "match_engine/timeline/BaseProcedural.h"
#include "match_engine/timeline/Command.h"

namespace Tobra {

class Entity : public BaseProcedural<Command> {
 public:
  // Only the last of the commands due at `time` counts; a command due exactly at `time` is taken.
  void Step(float time, float deltaTime);
  // Back to where the entity stood before it ever played: its timeline before its first period,
  // no command in force, off the pitch.
  void Restart();
  virtual void ConcreteStep(float time, float deltaTime) = 0;
  virtual void Update() = 0;

  const CVector3& Position() const { return currentPosition; }
  void SetPosition(const CVector3& p) { currentPosition = p; }
  std::array<float, 3>& Rotation() { return rotation; }
  const std::shared_ptr<Command>& CurrentCommand() const { return currentCommand; }

 protected:
  // Called when a step takes a new command, before the evaluation.
  virtual void OnCommandTaken(const Command&) {}

  // Off the pitch until the first command.
  CVector3 currentPosition{-1000.0f, -1000.0f, 0.0f};
  std::array<float, 3> rotation{0, 0, 0};
  std::shared_ptr<Command> currentCommand;
};

}  // namespace Tobra
