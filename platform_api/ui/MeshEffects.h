// Text and image effects that change the mesh of the graphic on their object: an outline (four
// copies of the mesh shifted by the effect distance, in the effect colour, under the original) and
// a two-colour vertical gradient (vertex colours blended from the bottom colour to the top colour
// over the mesh's height, times the vertex colour). Switching an effect on or off, or changing it,
// rebuilds the graphic's mesh.
#pragma once

#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/Graphic.h"

namespace platform {

class MeshEffect : public Component, public IMeshModifier {
 protected:
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }
  void Dirty() const;
};

class Outline : public MeshEffect {
 public:
  Color EffectColor() const { return m_kColor; }
  void SetEffectColor(Color c) {
    m_kColor = c;
    Dirty();
  }
  Vector2 EffectDistance() const { return m_kDistance; }
  void SetEffectDistance(Vector2 d) {
    m_kDistance = d;
    Dirty();
  }
  void ModifyMesh(UiMesh& mesh) override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  Color m_kColor{0, 0, 0, 0.5f};
  Vector2 m_kDistance{1, -1};
};

class TwoColorGradient : public MeshEffect {
 public:
  Color TopColor() const { return m_kTop; }
  void SetTopColor(Color c) {
    m_kTop = c;
    Dirty();
  }
  Color BottomColor() const { return m_kBottom; }
  void SetBottomColor(Color c) {
    m_kBottom = c;
    Dirty();
  }
  void ModifyMesh(UiMesh& mesh) override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  Color m_kTop = Color::White();
  Color m_kBottom = Color::Black();
};

}  // namespace platform
