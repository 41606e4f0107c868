// The World's graphics settings that the client changes: the global shader level-of-detail
// ceiling (shaders above it fall back to simpler ones; no ceiling until one is set). Blit copies
// textures through a material's shader pass.
#pragma once

#include <limits>

namespace platform {

class Material;
class RenderTexture;
class Texture;
class World;

class Graphics {
 public:
  explicit Graphics(World&) {}
  static Graphics& Of(World& world);

  int GlobalShaderMaximumLOD() const { return m_iMaxLod; }
  void SetGlobalShaderMaximumLOD(int iLod) { m_iMaxLod = iLod; }

  // Draws kSource into kDest through pass iPass of the shader the material names (its pass is
  // activated); without a material, a known shader or that pass: a bilinear copy sampled at texel
  // centres, edges clamped.
  static void Blit(const Texture& kSource, RenderTexture& kDest, Material* pMaterial = nullptr,
                   int iPass = 0);

 private:
  int m_iMaxLod = std::numeric_limits<int>::max();
};

}  // namespace platform
