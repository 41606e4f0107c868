// A sprite: a rectangle of a texture with a pivot (fractions of the rectangle, (0, 0) at its
// lower-left corner), and a sprite atlas: named sprites sharing one texture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"
#include "platform_api/assets/Texture2D.h"
#include "platform_api/math/Rect.h"

namespace platform {

class Sprite final : public Asset {
 public:
  Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot)
      : m_kTexture(std::move(texture)), m_kRect(rect), m_kPivot(pivot) {}
  // A sprite of a texture rectangle (texture pixels, y from the bottom). Null for a missing
  // texture or a rectangle outside it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                        Vector2 pivot);

  const std::shared_ptr<Texture2D>& Texture() const { return m_kTexture; }
  const Rect& GetRect() const { return m_kRect; }
  const Vector2& Pivot() const { return m_kPivot; }
  // The slicing border in pixels (left, bottom, right, top); zero: not sliced.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  };
  const Border& GetBorder() const { return m_kBorder; }
  void SetBorder(Border b) { m_kBorder = b; }

 private:
  std::shared_ptr<Texture2D> m_kTexture;
  Border m_kBorder;
  Rect m_kRect;
  Vector2 m_kPivot;
};

class SpriteAtlas final : public Asset {
 public:
  explicit SpriteAtlas(std::vector<std::shared_ptr<Sprite>> kSprites)
      : m_kSprites(std::move(kSprites)) {}
  int SpriteCount() const { return static_cast<int>(m_kSprites.size()); }
  // The sprite of that name, or null.
  std::shared_ptr<Sprite> GetSprite(const std::string& strName) const;
  const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_kSprites; }

 private:
  std::vector<std::shared_ptr<Sprite>> m_kSprites;
};

}  // namespace platform
