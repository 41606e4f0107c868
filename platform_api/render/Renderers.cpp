/*
 * Gives a renderer private copies of its materials on demand and advances a particle system's
 * clock. Two flags record whether the first material or the whole list has been copied; setting a
 * shared material clears both, so the next request copies again.
 */
#include "platform_api/render/Renderers.h"

#include <cmath>

#include "platform_api/scene/SceneObject.h"

namespace platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (m_kMaterials.empty()) {
    m_kMaterials.push_back(std::move(m));
  } else {
    m_kMaterials[0] = std::move(m);
  }
  m_bInstanced = false;
  m_bAllInstanced = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  if (m_kMaterials.empty() || !m_kMaterials[0]) return nullptr;
  if (!m_bInstanced) {
    m_kMaterials[0] = std::make_shared<Material>(*m_kMaterials[0]);
    m_bInstanced = true;
  }
  return m_kMaterials[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
  if (!m_bAllInstanced) {
    for (std::size_t i = 0; i < m_kMaterials.size(); ++i) {
      // Slot 0 may already be a copy handed out by GetMaterial; replacing it would cut its holders
      // off from this renderer.
      if (!m_kMaterials[i] || (i == 0 && m_bInstanced)) continue;
      m_kMaterials[i] = std::make_shared<Material>(*m_kMaterials[i]);
    }
    m_bInstanced = true;
    m_bAllInstanced = true;
  }
  return m_kMaterials;
}

void ParticleSystem::OnUpdate(float dt) {
  if (!IsPlaying()) return;
  m_fTime += dt;
  if (m_fTime >= duration) {
    if (loop && duration > 0) {
      // With a duration of 5, a time of 5.2 wraps to 0.2, so the overshoot carries into the next
      // loop.
      m_fTime = std::fmod(m_fTime, duration);
    } else {
      m_fTime = duration;
      m_bPlaying = false;
    }
  }
}

Component* ParticleSystem::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  ParticleSystem* c = CloneAs<ParticleSystem>(kTarget);
  c->startColor = startColor;
  c->playOnAwake = playOnAwake;
  c->duration = duration;
  c->loop = loop;
  return c;
}

}  // namespace platform
