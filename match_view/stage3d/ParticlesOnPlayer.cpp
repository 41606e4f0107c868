/*
 * Binds a list of tactic effects to particle systems and plays them by position in that list. Init
 * must run before Play, since it fills the two parallel vectors that Play indexes.
 */
#include "match_view/stage3d/ParticlesOnPlayer.h"

#include "platform_api/log/Console.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {

void ParticlesOnPlayer::Init(const std::vector<TacticEffect>& enumArray) {
  particleList.clear();
  effects = enumArray;
  for (TacticEffect tc : enumArray) {
    platform::SceneObject* child = GetObject().FindChild(TacticEffectName(tc));
    platform::ParticleSystem* ps =
        child ? child->GetComponentInChildren<platform::ParticleSystem>(true) : nullptr;
    if (ps == nullptr)
      platform::Console::LogError(std::string("Can not find particle corresponding to ") +
                                  TacticEffectName(tc));
    // Stored even when null: dropping it would shift later effects and break the match with
    // effects.
    particleList.emplace_back(ps);
  }
}

// The index is the position in the array given to Init, not the enum value; three effects accept 0
// to 2. An empty slot returns before anything is stopped.
void ParticlesOnPlayer::Play(int indexOfEnum, bool isSingly) {
  if (indexOfEnum < 0 || indexOfEnum >= static_cast<int>(particleList.size())) {
    platform::Console::LogError("Out of range of particleList");
    return;
  }
  platform::ParticleSystem* chosen = particleList[static_cast<std::size_t>(indexOfEnum)].Get();
  if (chosen == nullptr) {
    platform::Console::LogWarning(std::string("No particle system to play for the effect ") +
                                  TacticEffectName(effects[static_cast<std::size_t>(indexOfEnum)]));
    return;
  }
  if (isSingly) {
    for (auto& p : particleList)
      if (platform::ParticleSystem* ps = p.Get(); ps && ps->IsPlaying()) ps->Stop();
  } else if (chosen->IsPlaying()) {
    chosen->Stop();
  }
  chosen->Restart();
}

}  // namespace matchview
