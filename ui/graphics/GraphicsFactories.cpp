/*
 * Registers a JSON reader for each component type here under a template name; a reader receives a
 * freshly built component and fills its fields from the template's JSON. Scalars go through Read,
 * pairs through ReadVector, and lists through ReadAssets or ReadObjects, which leave a field as it
 * was when its key is absent. Direct GetAsset assignments have no such test and replace the field
 * in every case. Some readers end with a call on the component (Init, Bind, ApplyForcedValues,
 * SetVerticesDirty), which has to follow the reads so that it works on the template's values.
 */
#include "ui/graphics/GraphicsFactories.h"

#include <string>

#include "app/log/AppLog.h"
#include "platform_api/assets/ComponentFactories.h"
#include "ui/graphics/FullScreen.h"
#include "ui/graphics/GenBlur.h"
#include "ui/graphics/RapidBlurEffect.h"
#include "ui/graphics/Screen2DDrawer.h"
#include "ui/graphics/ScreenHelpers.h"
#include "ui/graphics/TextHerf.h"
#include "ui/graphics/UISorting.h"
#include "ui/graphics/UiExtras.h"
#include "ui/images/HeadIconGenerator.h"
#include "ui/images/UIHelperShot.h"
#include "ui/widgets/lists/NestScrollControler.h"
#include "ui/widgets/lists/PageView.h"

namespace ui {
namespace {

using platform::ComponentFactories;
using platform::TemplateContext;
using Json = nlohmann::json;

// Copies one field if the key exists. A value of the wrong type makes get throw before the
// assignment, so `out` keeps its default and a warning is logged: "BlurSpreadSize": "3" (a string)
// leaves the spread at 3.0f and the remaining fields are still read.
template <class T>
void Read(const Json& d, const char* key, T& out) {
  auto it = d.find(key);
  if (it == d.end()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    app::applog::Warning(std::string("template field ") + key + " has the wrong type");
  }
}

// Takes the pair only from an array of exactly two numbers. Anything else, such as [1, 2, 3] or
// [1, "2"], leaves `v` untouched and, unlike Read, logs nothing.
void ReadVector(const Json& d, const char* key, platform::Vector2& v) {
  auto it = d.find(key);
  if (it != d.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
      (*it)[1].is_number())
    v = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Replaces the list, but only when the key holds an array; an empty array therefore empties it.
// One element is pushed per JSON entry without a null test, so an asset keeps the index its entry
// has in the template.
template <class T>
void ReadAssets(const Json& d, const char* key, const TemplateContext& c,
                std::vector<std::shared_ptr<T>>& out) {
  auto it = d.find(key);
  if (it == d.end() || !it->is_array()) return;
  out.clear();
  for (const Json& n : *it) out.push_back(platform::AssetAs<T>(c.GetAsset(n)));
}

// Appends to the list without clearing it, and drops entries that resolve to no object. Positions
// in `out` can therefore differ from those in the template: if the second of three entries is not
// found, the third lands at index 1.
void ReadObjects(const Json& d, const char* key, const TemplateContext& c,
                 std::vector<platform::Ref<platform::SceneObject>>& out) {
  auto it = d.find(key);
  if (it == d.end() || !it->is_array()) return;
  for (const Json& n : *it) {
    if (platform::SceneObject* o = c.GetObject(n)) out.emplace_back(o);
  }
}

// For components with nothing to read: the type can be built by name and its JSON is ignored.
template <class T>
void Plain(const char* name) {
  ComponentFactories::RegisterType<T>(name, [](T&, const Json&, const TemplateContext&) {});
}

// Shared reader of the three order components; T must offer orderPlus, createCanvas and
// ApplyForcedValues. That call comes after both reads, so whatever it sets wins over the template.
template <class T>
void SortingOrder(const char* name) {
  ComponentFactories::RegisterType<T>(name, [](T& o, const Json& d, const TemplateContext&) {
    Read(d, "orderPlus", o.orderPlus);
    Read(d, "createCanvas", o.createCanvas);
    o.ApplyForcedValues();
  });
}

}  // namespace

// The names passed here are the keys under which the types are registered, so renaming one also
// means changing the templates that use it. The reader lambdas capture nothing and can be kept
// after this function returns.
void RegisterGraphicsComponentFactories() {
  Plain<UISorting>("UISorting");
  ComponentFactories::RegisterType<UISortingRoot>(
      "UISortingRoot", [](UISortingRoot& o, const Json& d, const TemplateContext&) {
        Read(d, "sortingOrder", o.sortingOrder);
      });
  SortingOrder<UISortingOrder>("UISortingOrder");
  SortingOrder<UIEffectOrder>("UIEffectOrder");
  SortingOrder<UICoverEffectOrder>("UICoverEffectOrder");
  ComponentFactories::RegisterType<Screen2DDrawer>(
      "Screen2DDrawer", [](Screen2DDrawer& o, const Json& d, const TemplateContext& c) {
        o.m_kLineMatrial = c.GetAsset<platform::Material>(d, "m_kLineMatrial");
      });
  // These fields have to be filled before the component starts: OnStart copies the three numbers
  // into the shared Change values, and from then on OnUpdate writes those back over the fields
  // each frame.
  ComponentFactories::RegisterType<RapidBlurEffect>(
      "RapidBlurEffect", [](RapidBlurEffect& o, const Json& d, const TemplateContext&) {
        Read(d, "IsCapture", o.IsCapture);
        Read(d, "ShaderName", o.ShaderName);
        Read(d, "DownSampleNum", o.DownSampleNum);
        Read(d, "BlurSpreadSize", o.BlurSpreadSize);
        Read(d, "BlurIterations", o.BlurIterations);
      });
  ComponentFactories::RegisterType<GenBlur>(
      "GenBlur", [](GenBlur& o, const Json& d, const TemplateContext&) {
        auto it = d.find("color");
        // Exactly four elements are needed, in the order of the Color fields; with any other count
        // the default white stays.
        if (it != d.end() && it->is_array() && it->size() == 4) {
          o.color = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                     (*it)[3].get<float>()};
          // The raw image may already exist, so the new color is passed on at once. With bClose
          // set it carries the black tint instead, which must not be overwritten.
          if (!GenBlur::bClose() && o.Ri() != nullptr) o.Ri()->SetColor(o.color);
        }
      });
  Plain<FullScreen>("FullScreen");
  ComponentFactories::RegisterType<autoScreenSize>(
      "autoScreenSize", [](autoScreenSize& o, const Json& d, const TemplateContext& c) {
        Read(d, "orgWidthSize", o.orgWidthSize);
        // Only the objects are noted here; OnStart looks for their widgets. It treats the three
        // lists alike, so the list an entry is in does not affect the gain it gets.
        ReadObjects(d, "svcList", c, o.svcObjects);
        ReadObjects(d, "tieList", c, o.tieObjects);
        ReadObjects(d, "nscList", c, o.nscObjects);
      });
  // Fit has already run from OnCreate at this point. A set uiRoot shows that it found the root, so
  // `width` is the root's width and not the initial 0.
  ComponentFactories::RegisterType<autoPageSize>(
      "autoPageSize", [](autoPageSize& o, const Json& d, const TemplateContext& c) {
        if (auto it = d.find("pageView"); it != d.end()) {
          if (platform::SceneObject* v = c.GetObject(*it)) {
            o.pageViewObject = v;
            // This finds a PageView only. If there is none, the reference stays null and Fit
            // searches pageViewObject when the component starts, this time accepting an
            // IPageWidthTarget as well.
            o.pageView = v->GetComponent<PageView>();
          }
        }
        // Made after the creation step: the page view takes the width now.
        if (auto* p = dynamic_cast<PageView*>(o.pageView.Get()); p != nullptr && o.uiRoot)
          p->width = o.width;
      });
  ComponentFactories::RegisterType<CheckLimit>(
      "CheckLimit", [](CheckLimit& o, const Json& d, const TemplateContext& c) {
        if (auto it = d.find("input"); it != d.end()) o.input.SetObject(c.GetObject(*it));
      });
  ComponentFactories::RegisterType<StencilProperty>(
      "StencilProperty", [](StencilProperty& o, const Json& d, const TemplateContext&) {
        // Read needs an int, so the enum goes through one that starts at the current value: a
        // missing or mistyped key changes nothing.
        int type = static_cast<int>(o.stencilType);
        Read(d, "stencilType", type);
        // Only 0 to 2 name an enum value; a 3, for example, is ignored and the type stays
        // Additive.
        if (type >= 0 && type <= 2) o.stencilType = static_cast<StencilProperty::StencilType>(type);
        // These five values last only with the Custom type. For the other two, ApplyPreset writes
        // over them when the component starts.
        Read(d, "stencilComp", o.stencilComp);
        Read(d, "stencilOp", o.stencilOp);
        Read(d, "stencilRef", o.stencilRef);
        Read(d, "stencilWriteMask", o.stencilWriteMask);
        Read(d, "stencilReadMask", o.stencilReadMask);
      });
  ComponentFactories::RegisterType<UVAnim>("UVAnim",
                                           [](UVAnim& o, const Json& d, const TemplateContext&) {
                                             Read(d, "textureName", o.textureName);
                                             ReadVector(d, "startValue", o.startValue);
                                             ReadVector(d, "speed", o.speed);
                                           });
  Plain<TextConfig>("TextConfig");
  Plain<UI>("UI");
  ComponentFactories::RegisterType<HeadIconGenerator>(
      "HeadIconGenerator", [](HeadIconGenerator& o, const Json& d, const TemplateContext& c) {
        std::string shader;
        Read(d, "shader", shader);
        // A missing or empty name keeps the shader the generator already has, without a lookup.
        if (!shader.empty()) o.shader = platform::Shader::Find(shader);
        o.white = c.GetAsset<platform::Sprite>(d, "white");
        ReadAssets(d, "texBgs", c, o.texBgs);
        ReadAssets(d, "texFgs", c, o.texFgs);
        ReadAssets(d, "objEffects", c, o.objEffects);
        Read(d, "fScaleRate", o.fScaleRate);
        Read(d, "strEffectNodeName", o.strEffectNodeName);
        ReadVector(d, "minSize", o.minSize);
      });
  ComponentFactories::RegisterType<TextHerf>(
      "TextHerf", [](TextHerf& o, const Json& d, const TemplateContext& c) {
        Read(d, "test", o.test);
        Read(d, "color", o.color);
        o.objUnderLineTemplate = c.GetAsset<platform::ObjectTemplate>(d, "objUnderLineTemplate");
      });
  ComponentFactories::RegisterType<flowc>("flowc",
                                          [](flowc& o, const Json& d, const TemplateContext&) {
                                            Read(d, "power", o.power);
                                            Read(d, "speed", o.speed);
                                            Read(d, "largeWidth", o.largeWidth);
                                            Read(d, "littleWidth", o.littleWidth);
                                            Read(d, "length", o.length);
                                            Read(d, "skewRadio", o.skewRadio);
                                            Read(d, "bScrollMask", o.bScrollMask);
                                            Read(d, "fMainAlpha", o.fMainAlpha);
                                            // Init has to follow all the reads so that it starts
                                            // from the template's values.
                                            o.Init();
                                          });
  ComponentFactories::RegisterType<MeshImage>(
      "MeshImage", [](MeshImage& o, const Json& d, const TemplateContext& c) {
        o.mesh = c.GetAsset<platform::Mesh>(d, "mesh");
        Read(d, "scaleFactor", o.scaleFactor);
        // The mesh and scale were assigned directly, so the geometry has to be marked for a
        // rebuild to show them.
        o.SetVerticesDirty();
      });
  ComponentFactories::RegisterType<TightImage>(
      "TightImage", [](TightImage& o, const Json& d, const TemplateContext& c) {
        if (auto it = d.find("img"); it != d.end()) o.img.SetObject(c.GetObject(*it));
        if (auto it = d.find("layEle"); it != d.end()) o.layEle.SetObject(c.GetObject(*it));
        // Bind runs after both links were handled, whether or not the template names them.
        o.Bind();
      });
  ComponentFactories::RegisterType<RadialLayout>(
      "RadialLayout", [](RadialLayout& o, const Json& d, const TemplateContext&) {
        Read(d, "fDistance", o.fDistance);
        Read(d, "MinAngle", o.MinAngle);
        Read(d, "MaxAngle", o.MaxAngle);
        Read(d, "StartAngle", o.StartAngle);
      });
  ComponentFactories::RegisterType<ClickAnimation>(
      "ClickAnimation", [](ClickAnimation& o, const Json& d, const TemplateContext&) {
        // Starts at 0 and not at the component's own value, so a template without the key gets
        // LOCALPOSITION. Only 1 selects SCALE; a 2 also ends up as LOCALPOSITION.
        int type = 0;
        Read(d, "animType", type);
        o.animType =
            type == 1 ? ClickAnimation::AnimType::SCALE : ClickAnimation::AnimType::LOCALPOSITION;
        auto it = d.find("targetValue");
        // Exactly three elements are needed; otherwise the component's own target stays.
        if (it != d.end() && it->is_array() && it->size() == 3)
          o.targetValue = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
      });
  Plain<UIToggleExtension>("UIToggleExtension");
  ComponentFactories::RegisterType<ScreenShot>(
      "ScreenShot", [](ScreenShot& o, const Json& d, const TemplateContext&) {
        Read(d, "savePath", o.savePath);
        Read(d, "offsetTop", o.offsetTop);
        Read(d, "offsetBottom", o.offsetBottom);
        Read(d, "offsetLeft", o.offsetLeft);
        Read(d, "offsetRight", o.offsetRight);
      });
}

}  // namespace ui
