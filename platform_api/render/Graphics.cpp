/*
 * Blits run the material's pass after setting it on the material, and look the shader up by name
 * each time; a pass that did not run leaves the plain copy to fill the destination.
 */
#include "platform_api/render/Graphics.h"

#include "platform_api/assets/Material.h"
#include "platform_api/render/RenderTexture.h"
#include "platform_api/render/Shader.h"
#include "platform_api/scene/World.h"

namespace platform {

Graphics& Graphics::Of(World& world) { return world.Service<Graphics>(); }

void Graphics::Blit(const Texture& kSource, RenderTexture& kDest, Material* pMaterial, int iPass) {
  if (pMaterial != nullptr) {
    pMaterial->SetPass(iPass);
    if (std::shared_ptr<Shader> shader = Shader::Find(pMaterial->Shader())) {
      if (shader->RunPass(iPass, kSource, kDest, pMaterial)) return;
    }
  }
  CopyBilinear(kSource, kDest);
}

}  // namespace platform
