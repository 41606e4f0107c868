// Small UI helpers of the window templates: drag gains and page widths fitted to the UI root's
// width, an input width limit, stencil values for a subtree's materials, a scrolling texture and
// two empty components.
#pragma once

#include <string>
#include <vector>

#include "platform_api/assets/Material.h"
#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/InputField.h"
#include "platform_api/ui/RectTransform.h"

namespace ui {

// A widget whose drag distance is multiplied by a gain (carousels, paged scroll views).
class IMoveMulTarget {
 public:
  virtual ~IMoveMulTarget() = default;
  virtual void SetMoveMul(float f) = 0;
};

// A paged view whose page width follows the UI root.
class IPageWidthTarget {
 public:
  virtual ~IPageWidthTarget() = default;
  virtual void SetPageWidth(float f) = 0;
};

// When it starts: fitCout = UI root width / orgWidthSize, handed to every listed widget.
class autoScreenSize : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> uiRoot;
  float orgWidthSize = 1080;
  float fitCout = 1;
  // The listed drag surfaces, carousel items and paged scroll views (components implementing
  // IMoveMulTarget).
  std::vector<platform::Ref<platform::Component>> svcList, tieList, nscList;
  // A template's listed objects: their widgets join the lists when it starts (a template may
  // build them after this component).
  std::vector<platform::Ref<platform::SceneObject>> svcObjects, tieObjects, nscObjects;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
};

// When created: every direct child gets the UI root's width, and so does the page view. Again
// when it starts, for the pages and page view a template builds after it.
class autoPageSize : public platform::Component {
 public:
  platform::Ref<platform::Component> pageView;  // implementing IPageWidthTarget
  // A template's page view object: its page view is found when fitting.
  platform::Ref<platform::SceneObject> pageViewObject;
  platform::Ref<platform::RectTransform> uiRoot;
  float width = 0;

  void Fit();

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override { Fit(); }
  void OnStart() override { Fit(); }
};

// Keeps an input field's text within 16 width units: a UTF-16 unit below 0x80 counts 1, any
// other 2, and a surrogate pair is kept or cut whole.
class CheckLimit : public platform::Component {
 public:
  static constexpr int CHARACTER_LIMIT = 16;
  platform::ComponentLink<platform::InputField> input;

  std::string GetSplitName();
  static std::string SplitNameByGB(const std::string& strText);

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
};

// Stencil values for the own materials of every renderer on the object and its active descendants
// (a particle renderer's trail material too), from a preset or the authored values.
class StencilProperty : public platform::Component {
 public:
  enum class StencilType { Normal = 0, Additive = 1, Custom = 2 };
  StencilType stencilType = StencilType::Additive;
  int stencilComp = 8;
  int stencilOp = 0;
  int stencilRef = 0;
  int stencilWriteMask = 255;
  int stencilReadMask = 255;

  void ApplyPreset();
  void UpdateStencilProperty();

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
};

// Scrolls a texture property of the image's shared material by speed per second, each axis
// wrapping from above 1 to -1 and from below -1 to 1.
class UVAnim : public platform::Component {
 public:
  std::string textureName;
  platform::Vector2 startValue{0, 0};
  platform::Vector2 speed{0, 0};
  std::shared_ptr<platform::Material> mat;
  platform::Vector2 curValue{0, 0};

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
};

class TextConfig : public platform::Component {
 public:
  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap&) const override {
    return CloneAs<TextConfig>(kTarget);
  }
};

class UI : public platform::Component {
 public:
  void OnClick() {}
  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap&) const override {
    return CloneAs<UI>(kTarget);
  }
};

}  // namespace ui
