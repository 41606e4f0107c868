// A filled regular polygon whose vertices sit at their own fraction of the radius (half the
// rectangle's shorter side) from the rectangle's centre: a radar chart. Vertex 0 points up (turned
// by `rotation` degrees counter-clockwise), the others follow clockwise; fewer than three
// distances draw nothing. The distances are plain data: writing them does not redraw, making the
// graphic dirty (or switching it off and on) does. Template type "PolygonChart"
// {"VerticesDistances": [...], "rotation"} plus the graphic's fields.
#pragma once

#include <vector>

#include "platform_api/ui/Graphic.h"

namespace platform {

class PolygonChart : public Graphic {
 public:
  std::vector<float> VerticesDistances{1, 1, 1, 1, 1};
  float rotation = 0.0f;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnEnable() override { SetVerticesDirty(); }
  void OnPopulateMesh(UiMesh& mesh) override;
};

}  // namespace platform
