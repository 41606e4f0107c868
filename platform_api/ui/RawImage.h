// A UI raw image: a whole texture (or a uv rectangle of it) stretched over the rectangle. Its
// preferred size is the texture's size times the uv rectangle.
#pragma once

#include <memory>

#include "platform_api/assets/Texture.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/ILayoutElement.h"

namespace platform {

class RawImage : public Graphic, public ILayoutElement {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return m_kTexture; }
  void SetTexture(std::shared_ptr<Texture> texture) {
    m_kTexture = std::move(texture);
    SetVerticesDirty();
  }
  Rect UvRect() const { return m_kUv; }
  void SetUvRect(Rect r) {
    m_kUv = r;
    SetVerticesDirty();
  }
  void SetNativeSize();

  float PreferredWidth() const override {
    return m_kTexture ? static_cast<float>(m_kTexture->Width()) * m_kUv.width : 0.0f;
  }
  float PreferredHeight() const override {
    return m_kTexture ? static_cast<float>(m_kTexture->Height()) * m_kUv.height : 0.0f;
  }

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh) override;

 private:
  std::shared_ptr<Texture> m_kTexture;
  Rect m_kUv{0, 0, 1, 1};
};

}  // namespace platform
