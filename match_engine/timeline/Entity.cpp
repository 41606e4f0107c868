/*
 * A step without a newly due command keeps the old one in force; a new one first resets the
 * position to its recorded start.
 */
#include "match_engine/timeline/Entity.h"

namespace Tobra {

void Entity::Step(float time, float deltaTime) {
  if (currentSortables) {
    if (const auto* last = currentSortables->LastUntil(time)) {
      currentCommand = *last;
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
