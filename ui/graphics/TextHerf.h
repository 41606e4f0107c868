// Hyperlinks in a UI text. The markup "HERFSTART" label link "HERFEND" (the link being the inner
// text from its first "http") shows the label in the link colour; each link keeps its character
// range of the shown text, and when the text's mesh is built the underline segments of each line
// of a link are measured. In the next frame one underline object per segment is laid over the
// text; its button opens the link with the platform's URL opener, which takes only http and https
// addresses (others are refused and logged). Markup without "http" is shown as its plain label and
// makes no link.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/Text.h"
#include "ui/script_api/UIHelperContent.h"

namespace ui {

class TextHerf : public platform::Component,
                 public platform::IMeshModifier,
                 public IOrginTextReceiver {
 public:
  struct HerfObject {
    int nIndexStart = 0;
    int nIndexEnd = 0;
    std::vector<float> lstVerts;  // triples: y, left x, right x
    std::string url;
  };

  std::string test;
  std::shared_ptr<platform::ObjectTemplate> objUnderLineTemplate;
  std::vector<HerfObject> lstHerf;
  std::string color = "#92CFEBFF";
  bool bRefresh = false;

  platform::Text* selfText();
  // Parses and shows a marked-up text.
  void SetOrginText(const std::string& value) override;
  void ModifyMesh(platform::UiMesh& mesh) override;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
  void OnUpdate(float) override;

 private:
  void Measure();
  void RebuildUnderlines();
  platform::Ref<platform::Text> _text;
};

}  // namespace ui
