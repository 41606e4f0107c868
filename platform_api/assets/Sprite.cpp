/*
 * Creates sprites from checked texture rectangles and finds them by name in an atlas.
 */
#include "platform_api/assets/Sprite.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                       Vector2 pivot) {
  // Touching the edge is allowed: on a 64-pixel-wide texture, x 32 with width 32 passes.
  if (!texture || rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
      rect.x + rect.width > static_cast<float>(texture->Width()) ||
      rect.y + rect.height > static_cast<float>(texture->Height())) {
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(texture, rect, pivot);
  sprite->SetName(texture->Name());
  return sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& strName) const {
  // Names are compared exactly, and the first match wins.
  for (const auto& s : m_kSprites) {
    if (s->Name() == strName) return s;
  }
  return nullptr;
}

}  // namespace platform
