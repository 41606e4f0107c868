// Renderers of world objects: a renderer with its list of materials and sorting order, a mesh
// renderer drawing its object's mesh filter's mesh, a skinned mesh renderer (a character's body),
// 3D text labels, and particle systems (what is asked of them is recorded: start colour,
// playing, emitted time; nothing is simulated or drawn).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"
#include "platform_api/assets/Material.h"
#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {

class Mesh final : public Asset {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  void Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
  }
};

class Renderer : public Component {
 public:
  // The shared materials (assets, possibly shared with other renderers).
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_kMaterials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> v) {
    m_kMaterials = std::move(v);
    m_bInstanced = false;
    m_bAllInstanced = false;
  }
  // The first material, or null.
  std::shared_ptr<Material> SharedMaterial() const {
    return m_kMaterials.empty() ? nullptr : m_kMaterials[0];
  }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // The first material as this renderer's own instance (copied from the shared one on first use,
  // so changes reach this renderer only); null without a material.
  std::shared_ptr<Material> GetMaterial();
  // Every material as this renderer's own instance (each copied once from the shared one).
  const std::vector<std::shared_ptr<Material>>& Materials();
  int sortingOrder = 0;

 protected:
  void CopyRendererTo(Renderer& c) const {
    c.m_kMaterials = m_kMaterials;
    c.sortingOrder = sortingOrder;
  }

 private:
  std::vector<std::shared_ptr<Material>> m_kMaterials;
  bool m_bInstanced = false;
  bool m_bAllInstanced = false;
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    MeshFilter* c = CloneAs<MeshFilter>(kTarget);
    c->mesh = mesh;
    return c;
  }
};

class MeshRenderer : public Renderer {
 public:
  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    MeshRenderer* c = CloneAs<MeshRenderer>(kTarget);
    CopyRendererTo(*c);
    return c;
  }
};

// The renderer of a particle system: its material and the material of its trails.
class ParticleSystemRenderer : public Renderer {
 public:
  std::shared_ptr<Material> trailMaterial;
  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    ParticleSystemRenderer* c = CloneAs<ParticleSystemRenderer>(kTarget);
    CopyRendererTo(*c);
    c->trailMaterial = trailMaterial;
    return c;
  }
};

// The body mesh of a character; its materials (Materials()) are its own copies.
class SkinnedMeshRenderer : public Renderer {
 public:
  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    SkinnedMeshRenderer* c = CloneAs<SkinnedMeshRenderer>(kTarget);
    CopyRendererTo(*c);
    return c;
  }
};

// A text label placed in the world (a name over a player's head).
class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 1.0f;
  Color color = Color::White();
  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    TextMesh* c = CloneAs<TextMesh>(kTarget);
    c->text = text;
    c->characterSize = characterSize;
    c->color = color;
    return c;
  }
};

class ParticleSystem : public Component {
 public:
  Color startColor = Color::White();
  bool playOnAwake = true;
  float duration = 5.0f;
  bool loop = true;

  void Play() {
    m_bPlaying = true;
    m_bPaused = false;
  }
  void Pause() { m_bPaused = true; }
  void Stop() {
    m_bPlaying = false;
    m_bPaused = false;
  }
  void Clear() { m_fTime = 0; }
  // Plays again from the start.
  void Restart() {
    Stop();
    Clear();
    Play();
  }
  bool IsPaused() const { return m_bPlaying && m_bPaused; }
  bool IsPlaying() const { return m_bPlaying && !m_bPaused; }
  // Seconds played since Play (wrapping with loop; a non-looping system stops at its duration).
  float Time() const { return m_fTime; }

  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override;

 protected:
  void OnEnable() override {
    if (playOnAwake) Play();
  }
  void OnUpdate(float dt) override;

 private:
  bool m_bPlaying = false;
  bool m_bPaused = false;
  float m_fTime = 0;
};

}  // namespace platform
