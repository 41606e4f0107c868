// A UI image: the sprite it shows (none when cleared) and how much of it is filled (a fraction,
// 1 = whole; progress bars move it).
#pragma once

#include <memory>

#include "platform_api/assets/Sprite.h"
#include "platform_api/scene/Component.h"

namespace platform {

class Image : public Component {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return m_kSprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_kSprite = std::move(sprite); }
  float fillAmount = 1.0f;

  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    Image* c = CloneAs<Image>(kTarget);
    c->SetSprite(m_kSprite);
    c->fillAmount = fillAmount;
    return c;
  }

 private:
  std::shared_ptr<Sprite> m_kSprite;
};

}  // namespace platform
