// The blur image effect of the UI camera. While enabled, each frame its camera renders is blurred
// into a small render texture, `rtOut` (made once, released by whoever takes it): a down-sample
// to the frame's size over 2^DownSampleNum through the shader's pass 0, then BlurIterations
// rounds of pass 1 (vertical) and pass 2 (horizontal) with "_DownSampleValue" = i + spread / 2^n.
// The frame goes on unchanged while IsCapture is set, else the blurred buffer does. Without the
// shader `rtOut` is a full-size copy of the frame. All instances use the settings of the one that
// started last (the shared Change values).
#pragma once

#include <memory>
#include <string>

#include "platform_api/assets/Material.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/RenderTexture.h"
#include "platform_api/render/Shader.h"
#include "platform_api/scene/Component.h"

namespace ui {

class RapidBlurEffect : public platform::Component, public platform::IRenderImage {
 public:
  bool IsCapture = true;
  std::string ShaderName = "RapidBlurEffect";
  std::shared_ptr<platform::Shader> CurShader;
  int DownSampleNum = 2;
  float BlurSpreadSize = 3.0f;
  int BlurIterations = 3;
  static inline int ChangeValue = 2;
  static inline float ChangeValue2 = 3.0f;
  static inline int ChangeValue3 = 3;
  std::shared_ptr<platform::RenderTexture> rtOut;

  // The material of the shader, made on first use (null without the shader).
  platform::Material* CurMaterial();
  // Releases rtOut to the temporary pool and clears it.
  void ReleaseOut();

  void OnRenderImage(platform::RenderTexture& kSource, platform::RenderTexture& kDest) override;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate(float) override;
  void OnDisable() override;

 private:
  std::shared_ptr<platform::Material> m_kMaterial;
};

}  // namespace ui
