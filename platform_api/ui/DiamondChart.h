// A filled diamond whose four corners sit at their own fraction of the half-size from the
// rectangle's centre: a (up), b (right), c (down), d (left). SetValue redraws. Template type
// "DiamondChart" {"a", "b", "c", "d"} plus the graphic's fields.
#pragma once

#include <array>

#include "platform_api/ui/Graphic.h"

namespace platform {

class DiamondChart : public Graphic {
 public:
  static constexpr int kCorners = 4;

  float Value(int i) const { return i >= 0 && i < kCorners ? m_afValues[i] : 0.0f; }
  // An index outside 0..3 changes nothing.
  void SetValue(int i, float f);

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnEnable() override { SetVerticesDirty(); }
  void OnPopulateMesh(UiMesh& mesh) override;

 private:
  std::array<float, kCorners> m_afValues{1, 1, 1, 1};
};

}  // namespace platform
