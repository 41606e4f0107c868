// Decorates player head icons by frame type: a frame material made from the authored shader with
// the type's background and foreground textures ("_BgTex", "_FgTex"; "_mainColor" white, or clear
// for a frame alone over the plain sprite) and the type's effect as the child "headEffect", scaled
// with the icon. Type -1 restores the default material and removes the effect; any other type
// grows an icon narrower than 80 to the minimum size. The latest created generator serves
// UIHelper.GenHead and GenHeadFrame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/assets/Sprite.h"
#include "platform_api/assets/Texture.h"
#include "platform_api/math/Vector.h"
#include "platform_api/render/Shader.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/Image.h"

namespace ui {

class HeadIconGenerator : public platform::Component {
 public:
  static HeadIconGenerator* instance();

  std::shared_ptr<platform::Shader> shader;
  std::shared_ptr<platform::Sprite> white;
  std::vector<std::shared_ptr<platform::Texture>> texBgs;
  std::vector<std::shared_ptr<platform::Texture>> texFgs;
  std::vector<std::shared_ptr<platform::ObjectTemplate>> objEffects;  // entries may be null
  float fScaleRate = 0.0046195653f;
  std::string strEffectNodeName = "headEffect";
  platform::Vector2 minSize{80, 80};

  // Nothing without a generator or an icon.
  static void GenHead(platform::Image* icon, int typeIndex);
  static void GenHeadFrame(platform::Image* icon, int typeIndex);
  // Puts both behind UIHelper.GenHead and UIHelper.GenHeadFrame.
  static void InstallHooks();

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;

 private:
  void Decorate(platform::Image& icon, int typeIndex, bool bFrameOnly);
  void RemoveEffect(platform::SceneObject& iconObject);
};

}  // namespace ui
