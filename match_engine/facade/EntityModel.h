// View models: the engine never draws; a view supplies a factory of player and ball models, and
// the engine binds each to its playback entity and tells it when to initialise, show, idle,
// update and go away. The engine holds the models it created through the factory and calls
// Destroy when it drops one.
#pragma once

namespace Tobra {

class EntityModel {
 public:
  virtual ~EntityModel() = default;
  virtual void Init() = 0;
  virtual void Display() = 0;
  virtual void Idle() = 0;
  virtual void Update() = 0;
  virtual void Destroy() = 0;
};

}  // namespace Tobra
