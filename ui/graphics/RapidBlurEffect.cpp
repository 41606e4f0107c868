/*
 * Blurs the camera's frame by drawing it back and forth between pooled textures. OnStart looks up
 * the shader and publishes this instance's settings, OnUpdate fetches the shared ones, and
 * OnRenderImage uses them. While rtOut is set it is not redrawn, so a new snapshot needs it
 * cleared first.
 */
#include "ui/graphics/RapidBlurEffect.h"

#include "platform_api/render/Graphics.h"
#include "platform_api/render/UiRenderer.h"
#include "platform_api/scene/SceneObject.h"

namespace ui {

using platform::Graphics;
using platform::RenderTexture;

platform::Material* RapidBlurEffect::CurMaterial() {
  if (!m_kMaterial && CurShader) m_kMaterial = CurShader->CreateMaterial();
  return m_kMaterial.get();
}

void RapidBlurEffect::ReleaseOut() {
  if (rtOut) RenderTexture::ReleaseTemporary(rtOut);
  rtOut.reset();
}

void RapidBlurEffect::OnStart() {
  ChangeValue = DownSampleNum;
  ChangeValue2 = BlurSpreadSize;
  ChangeValue3 = BlurIterations;
  CurShader = platform::Shader::Find(ShaderName);
  // CurShader stays set even here; disabling the component is what stops its use.
  if (CurShader && !CurShader->IsSupported()) SetEnabled(false);
}

void RapidBlurEffect::OnUpdate(float) {
  DownSampleNum = ChangeValue;
  BlurSpreadSize = ChangeValue2;
  BlurIterations = ChangeValue3;
}

void RapidBlurEffect::OnEnable() {
  // The frames it blurs are drawn by the UI renderer.
  platform::UiRenderer::Of(GetWorld());
}

// CurShader is kept, so CurMaterial can make a new material after the next enable.
void RapidBlurEffect::OnDisable() { m_kMaterial.reset(); }

void RapidBlurEffect::OnRenderImage(RenderTexture& kSource, RenderTexture& kDest) {
  platform::Material* m = CurShader ? CurMaterial() : nullptr;
  if (m == nullptr) {
    // The fallback keeps the same rule as the blur: an rtOut nobody has taken yet is left alone.
    if (!rtOut) {
      rtOut = RenderTexture::GetTemporary(kSource.Width(), kSource.Height());
      Graphics::Blit(kSource, *rtOut);
    }
    Graphics::Blit(kSource, kDest);
    return;
  }
  // The clamp keeps the shifts below in range. With n = 2, k is 0.25 and a 1920x1080 frame gives a
  // 480x270 buffer.
  const int n = DownSampleNum < 0 ? 0 : DownSampleNum > 16 ? 16 : DownSampleNum;
  const float k = 1.0f / static_cast<float>(1 << n);
  m->SetFloat("_DownSampleValue", BlurSpreadSize * k);
  const int w = kSource.Width() >> n;
  const int h = kSource.Height() >> n;
  std::shared_ptr<RenderTexture> buffer = RenderTexture::GetTemporary(w, h);
  buffer->filterMode = platform::FilterMode::Bilinear;
  Graphics::Blit(kSource, *buffer, m, 0);
  for (int i = 0; i < BlurIterations; ++i) {
    // With spread 3 and n = 2 the rounds use 0.75, 1.75 and 2.75, so each reaches further than the
    // last.
    m->SetFloat("_DownSampleValue", static_cast<float>(i) + BlurSpreadSize * k);
    std::shared_ptr<RenderTexture> vertical = RenderTexture::GetTemporary(w, h);
    Graphics::Blit(*buffer, *vertical, m, 1);
    // Released only after it was read as the source of the blit.
    RenderTexture::ReleaseTemporary(buffer);
    buffer = vertical;
    std::shared_ptr<RenderTexture> horizontal = RenderTexture::GetTemporary(w, h);
    Graphics::Blit(*buffer, *horizontal, m, 2);
    RenderTexture::ReleaseTemporary(buffer);
    buffer = horizontal;
  }
  // A copy, because `buffer` itself goes back to the pool below.
  if (!rtOut) {
    rtOut = RenderTexture::GetTemporary(w, h);
    Graphics::Blit(*buffer, *rtOut);
  }
  Graphics::Blit(IsCapture ? static_cast<const platform::Texture&>(kSource) : *buffer, kDest);
  RenderTexture::ReleaseTemporary(buffer);
}

platform::Component* RapidBlurEffect::CloneInto(platform::SceneObject& kTarget,
                                                const platform::CloneMap&) const {
  auto* c = CloneAs<RapidBlurEffect>(kTarget);
  c->IsCapture = IsCapture;
  c->ShaderName = ShaderName;
  c->DownSampleNum = DownSampleNum;
  c->BlurSpreadSize = BlurSpreadSize;
  c->BlurIterations = BlurIterations;
  return c;
}

}  // namespace ui
