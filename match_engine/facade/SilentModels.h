// Models that show nothing, for a host without a view (the match report tool, benchmarks,
// tests). Playback only moves the entities that have a model, so such a host binds these; a
// host that watches a few calls derives from them and overrides just those.
#pragma once

#include <memory>
#include <string>

#include "match_engine/facade/EntityFactory.h"

namespace Tobra {

// The calls every model takes, doing nothing.
template <class Model>
class Silent : public Model {
 public:
  void Init() override {}
  void Display() override {}
  void Idle() override {}
  void Update() override {}
  void Destroy() override {}
};

class SilentPlayerModel : public Silent<PlayerModel> {
 public:
  void Skill(const std::string&) override {}
  void Shine(int, int) override {}
  void Pass(PassTypeEnum, float, Point3, Point3, float, Point2, Point2, Point2) override {}
  void Shoot(float, Point3, Point3, float, Point2, Point2, Point2) override {}
  void Save(float, Point3, Point3) override {}
  void Snap(float, Point3) override {}
  void Dribbling(float, Point3, Point3) override {}
  void Turn(float, float, bool) override {}
};

using SilentBallModel = Silent<BallModel>;

// Makes the models of type P and B.
template <class P = SilentPlayerModel, class B = SilentBallModel>
class SilentEntityFactory : public EntityFactory {
 public:
  std::shared_ptr<PlayerModel> CreateAPlayerModel() override { return std::make_shared<P>(); }
  std::shared_ptr<BallModel> CreateABallModel() override { return std::make_shared<B>(); }
};

}  // namespace Tobra
