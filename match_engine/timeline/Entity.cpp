#include "match_engine/timeline/Entity.h"

namespace Tobra {

void Entity::Step(float time, float deltaTime) {
  if (currentSortables) {
    const auto due = currentSortables->GetNextUntil(time);
    if (!due.empty()) {
      currentCommand = due.back();
      currentPosition = currentCommand->Position();
      OnCommandTaken(*currentCommand);
    }
  }
  ConcreteStep(time, deltaTime);
}

void Entity::Restart() {
  Rewind();
  currentCommand.reset();
  currentPosition = CVector3(-1000.0f, -1000.0f, 0.0f);
}

}  // namespace Tobra
