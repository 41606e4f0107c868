// The tactic effect particles over a footballer: one particle system per TacticEffect, found
// among the effect template's children by the effect's name. A missing child keeps its slot
// empty, so every effect keeps its own index.
#pragma once

#include <vector>

#include "match_view/stage3d/Footballer3dBase.h"
#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"

namespace platform {
class ParticleSystem;
}

namespace matchview {

class ParticlesOnPlayer : public platform::Component {
 public:
  std::vector<platform::Ref<platform::ParticleSystem>> particleList;
  std::vector<TacticEffect> effects;

  void Init(const std::vector<TacticEffect>& enumArray);
  // Plays one effect from the start; isSingly first stops every other playing effect.
  void Play(int indexOfEnum, bool isSingly);
};

}  // namespace matchview
