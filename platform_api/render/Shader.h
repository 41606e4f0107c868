// Shaders of the software renderer: a shader is found by name and has numbered passes, each a
// function drawing a source texture into a render texture with a material's properties. The
// built-in "RapidBlurEffect" has pass 0, a box down-sample, and passes 1 (vertical) and 2
// (horizontal), the 7-tap kernel (1 6 15 20 15 6 1) / 64 with its taps "_DownSampleValue" texels
// apart, edges clamped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"
#include "platform_api/assets/Material.h"

namespace platform {

class RenderTexture;
class Texture;

class Shader final : public Asset {
 public:
  using Pass = void (*)(const Texture& kSource, RenderTexture& kDest, const Material* pMaterial);

  // The shader of that name, or null when there is none.
  static std::shared_ptr<Shader> Find(const std::string& strName);
  // Adds (or replaces) a software shader.
  static void Register(const std::string& strName, std::vector<Pass> kPasses);

  int PassCount() const { return static_cast<int>(m_kPasses.size()); }
  // Runs pass iPass; false (nothing drawn) when there is no such pass.
  bool RunPass(int iPass, const Texture& kSource, RenderTexture& kDest,
               const Material* pMaterial) const;
  bool IsSupported() const { return true; }
  // A new material using this shader, without properties.
  std::shared_ptr<Material> CreateMaterial() const;

  explicit Shader(std::string strName, std::vector<Pass> kPasses);

 private:
  std::vector<Pass> m_kPasses;
};

// Bilinear copy of kSource over the whole of kDest, sampled at texel centres, edges clamped.
void CopyBilinear(const Texture& kSource, RenderTexture& kDest);

}  // namespace platform
