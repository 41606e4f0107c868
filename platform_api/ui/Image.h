// A UI image: a sprite drawn simple (stretched over the rectangle), sliced (its border kept, the
// middle stretched), tiled (repeated at its pixel size) or filled (a part of it, by fill method,
// origin and amount; progress bars and cool-down rings). A state sprite (set by a selectable's
// sprite-swap transition) is shown instead of the sprite while set. Its preferred size is the shown
// sprite's size in pixels.
#pragma once

#include <memory>

#include "platform_api/assets/Sprite.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/ILayoutElement.h"

namespace platform {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic, public ILayoutElement {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return m_kSprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& GetStateSprite() const { return m_kStateSprite; }
  void SetStateSprite(std::shared_ptr<Sprite> sprite);
  // The state sprite while set, else the sprite.
  const std::shared_ptr<Sprite>& ActiveSprite() const {
    return m_kStateSprite ? m_kStateSprite : m_kSprite;
  }

  ImageType Type() const { return m_eType; }
  void SetType(ImageType e);
  FillMethod GetFillMethod() const { return m_eFillMethod; }
  void SetFillMethod(FillMethod e);
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner 0 bottom-left,
  // 1 top-left, 2 top-right, 3 bottom-right. Radial180: 0 bottom, 1 left, 2 top, 3 right.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int FillOrigin() const { return m_iFillOrigin; }
  void SetFillOrigin(int i);
  bool FillClockwise() const { return m_bFillClockwise; }
  void SetFillClockwise(bool b);
  // The filled fraction, kept within [0, 1].
  float FillAmount() const { return m_fFillAmount; }
  void SetFillAmount(float f);

  // Sets the rectangle's size to the shown sprite's pixel size (nothing without sprite).
  void SetNativeSize();

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh) override;

 private:
  void FillMesh(UiMesh& mesh, Rect r, Color c) const;
  void SlicedMesh(UiMesh& mesh, Rect r, Color c) const;
  void TiledMesh(UiMesh& mesh, Rect r, Color c) const;

  std::shared_ptr<Sprite> m_kSprite;
  std::shared_ptr<Sprite> m_kStateSprite;
  ImageType m_eType = ImageType::Simple;
  FillMethod m_eFillMethod = FillMethod::Radial360;
  int m_iFillOrigin = 0;
  bool m_bFillClockwise = true;
  float m_fFillAmount = 1.0f;
};

}  // namespace platform
