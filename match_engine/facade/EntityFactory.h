// A view's factory of models, registered with the match under a name and selected by name.
#pragma once

#include <memory>

#include "match_engine/facade/BallModel.h"
#include "match_engine/facade/PlayerModel.h"

namespace Tobra {

class EntityFactory {
 public:
  virtual ~EntityFactory() = default;
  // Each call returns a new model.
  virtual std::shared_ptr<PlayerModel> CreateAPlayerModel() = 0;
  virtual std::shared_ptr<BallModel> CreateABallModel() = 0;
};

}  // namespace Tobra
