/*
 * Builds UI and rendering components from JSON template data. AddUiControlFactories fills a table
 * from component name to factory; each factory adds its component to an object and then runs a
 * reader over the data. The readers share small helpers that change a value only when its key is
 * present with a usable type, so what a template leaves out mostly keeps the component's own
 * default. References to assets and to other objects are resolved through the TemplateContext.
 * Where one field depends on another, the order of the reads matters.
 */
#include "platform_api/ui/UiFactories.h"

#include "platform_api/render/Renderers.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/DiamondChart.h"
#include "platform_api/ui/Dropdown.h"
#include "platform_api/ui/EventSystem.h"
#include "platform_api/ui/EventTrigger.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/InputField.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/Mask.h"
#include "platform_api/ui/PersistentCall.h"
#include "platform_api/ui/MeshEffects.h"
#include "platform_api/ui/PolygonChart.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/Toggle.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// The last argument is a type test of the JSON class, such as &Json::is_number. A missing key and
// a value of the wrong type give the same answer, so callers treat both as not set.
bool Has(const Json& d, const char* k, bool (Json::*is)() const) {
  auto it = d.find(k);
  return it != d.end() && ((*it).*is)();
}
// The out parameter is also the default: it must hold a meaningful value before the call, because
// it stays untouched when there is no number to read.
void ReadFloat(const Json& d, const char* k, float& out) {
  if (Has(d, k, &Json::is_number)) out = d[k].get<float>();
}
void ReadInt(const Json& d, const char* k, int& out) {
  // Goes through double so that a number written with a fraction is accepted too; the cast cuts
  // towards zero, so 2.9 becomes 2.
  if (Has(d, k, &Json::is_number)) out = static_cast<int>(d[k].get<double>());
}
void ReadBool(const Json& d, const char* k, bool& out) {
  if (Has(d, k, &Json::is_boolean)) out = d[k].get<bool>();
}
// iMax is the highest valid enumerator, not the count. With iMax 2, a value of 2 is stored, while
// 3 or -1 leaves the current one in place. An enum that gains a value needs its bound raised at
// each call, or templates using the new value are ignored.
template <class E>
void ReadEnum(const Json& d, const char* k, E& out, int iMax) {
  int v = static_cast<int>(out);
  ReadInt(d, k, v);
  if (v >= 0 && v <= iMax) out = static_cast<E>(v);
}
// "materials": [references...], "sortingOrder".
void ReadRenderer(Renderer& r, const Json& d, const TemplateContext& c) {
  if (Has(d, "materials", &Json::is_array)) {
    std::vector<std::shared_ptr<Material>> mats;
    // Every array entry adds one slot, so material indices follow the order in the template. An
    // empty array sets an empty list, whereas a missing key leaves the renderer's materials alone.
    for (const auto& m : d["materials"]) mats.push_back(AssetAs<Material>(c.GetAsset(m)));
    r.SetSharedMaterials(std::move(mats));
  }
  ReadInt(d, "sortingOrder", r.sortingOrder);
}
// True only for an array of exactly n numbers. Callers index the elements without further checks,
// so a short or mixed array has to fail here as a whole; none of it is then applied.
bool Numbers(const Json& d, const char* k, std::size_t n) {
  auto it = d.find(k);
  if (it == d.end() || !it->is_array() || it->size() != n) return false;
  for (const auto& v : *it) {
    if (!v.is_number()) return false;
  }
  return true;
}
void ReadVec2(const Json& d, const char* k, Vector2& out) {
  if (Numbers(d, k, 2)) out = {d[k][0].get<float>(), d[k][1].get<float>()};
}
void ReadColor(const Json& d, const char* k, Color& out) {
  // Three numbers mean an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1). Any other length leaves
  // the colour as it was, including its alpha.
  if (Numbers(d, k, 4)) {
    out = {d[k][0].get<float>(), d[k][1].get<float>(), d[k][2].get<float>(), d[k][3].get<float>()};
  } else if (Numbers(d, k, 3)) {
    out = {d[k][0].get<float>(), d[k][1].get<float>(), d[k][2].get<float>(), 1.0f};
  }
}
// The link is handed the object, not the component on it. A key that is missing or does not
// resolve leaves the link unchanged.
template <class T>
void ReadLink(const Json& d, const char* k, const TemplateContext& c, ComponentLink<T>& link) {
  auto it = d.find(k);
  if (it == d.end()) return;
  if (SceneObject* o = c.GetObject(*it)) link.SetObject(o);
}

void ReadGraphic(Graphic& g, const Json& d, const TemplateContext& c) {
  // Fields behind setters follow one pattern here and below: copy the current value, let the
  // reader overwrite the copy, store it back. With no key in the data the setter still runs, but
  // with the value the component already had.
  Color col = g.GetColor();
  ReadColor(d, "color", col);
  g.SetColor(col);
  bool rt = g.RaycastTarget();
  ReadBool(d, "raycastTarget", rt);
  g.SetRaycastTarget(rt);
  // Set only when a material was found, so a template without one keeps the graphic's present
  // material.
  if (auto m = c.GetAsset<Material>(d, "material")) g.SetMaterial(m);
}

// Shared by every control built on Selectable. Their readers call it first and then read their own
// fields. Colours and sprites are read one by one, so a template may override just one state.
void ReadSelectable(Selectable& s, const Json& d, const TemplateContext& c) {
  bool b = s.Interactable();
  ReadBool(d, "interactable", b);
  s.SetInteractable(b);
  ReadEnum(d, "transition", s.transition, 2);
  ReadColor(d, "normalColor", s.colors.normalColor);
  ReadColor(d, "highlightedColor", s.colors.highlightedColor);
  ReadColor(d, "pressedColor", s.colors.pressedColor);
  ReadColor(d, "disabledColor", s.colors.disabledColor);
  ReadFloat(d, "colorMultiplier", s.colors.colorMultiplier);
  if (auto sp = c.GetAsset<Sprite>(d, "highlightedSprite")) s.spriteState.highlightedSprite = sp;
  if (auto sp = c.GetAsset<Sprite>(d, "pressedSprite")) s.spriteState.pressedSprite = sp;
  if (auto sp = c.GetAsset<Sprite>(d, "disabledSprite")) s.spriteState.disabledSprite = sp;
  ReadLink(d, "targetGraphic", c, s.TargetGraphicLink());
}

void ReadLayoutGroup(LayoutGroup& g, const Json& d) {
  if (Numbers(d, "padding", 4)) {
    // The four numbers are passed on in the order of the array, each converted to int, which drops
    // any fraction.
    g.SetPadding({d["padding"][0].get<int>(), d["padding"][1].get<int>(),
                  d["padding"][2].get<int>(), d["padding"][3].get<int>()});
  }
  TextAlign a = g.ChildAlignment();
  ReadEnum(d, "childAlignment", a, 8);
  g.SetChildAlignment(a);
}

// Common to the horizontal and vertical groups, which differ only in the type that is added.
void ReadHv(HorizontalOrVerticalLayoutGroup& g, const Json& d) {
  ReadLayoutGroup(g, d);
  ReadFloat(d, "spacing", g.spacing);
  ReadBool(d, "childForceExpandWidth", g.childForceExpandWidth);
  ReadBool(d, "childForceExpandHeight", g.childForceExpandHeight);
  ReadBool(d, "childControlWidth", g.childControlWidth);
  ReadBool(d, "childControlHeight", g.childControlHeight);
}

// Wraps a typed reader in the table's common signature. The component is on the object before its
// fields are read, so the reader starts from the defaults and whatever AddComponent itself does
// has already happened. The reader is captured by value, so the factory can outlive this call.
// Adding a name again replaces the earlier factory.
template <class T, class F>
void Add(std::map<std::string, ComponentFactories::Factory>& t, const char* name, F read) {
  t[name] = [read](SceneObject& o, const Json& d, const TemplateContext& c) -> Component* {
    T* p = o.AddComponent<T>();
    read(*p, d, c);
    return p;
  };
}

}  // namespace

// This reader and the next two stand outside the unnamed namespace, which gives them external
// linkage; the helpers above stay private to this source file.
void ReadScrollRectFields(ScrollRect& s, const nlohmann::json& d, const TemplateContext& c) {
  ReadLink(d, "content", c, s.ContentLink());
  ReadLink(d, "viewport", c, s.ViewportLink());
  ReadLink(d, "horizontalScrollbar", c, s.HorizontalScrollbarLink());
  ReadLink(d, "verticalScrollbar", c, s.VerticalScrollbarLink());
  ReadBool(d, "horizontal", s.horizontal);
  ReadBool(d, "vertical", s.vertical);
  ReadEnum(d, "movementType", s.movementType, 2);
  ReadFloat(d, "elasticity", s.elasticity);
  ReadBool(d, "inertia", s.inertia);
  ReadFloat(d, "decelerationRate", s.decelerationRate);
  ReadFloat(d, "scrollSensitivity", s.scrollSensitivity);
}

void ReadDropdownFields(Dropdown& x, const Json& d, const TemplateContext& c) {
  ReadSelectable(x, d, c);
  ReadLink(d, "captionText", c, x.CaptionTextLink());
  ReadLink(d, "captionImage", c, x.CaptionImageLink());
  ReadLink(d, "template", c, x.TemplateLink());
  if (Has(d, "options", &Json::is_array)) {
    std::vector<std::string> texts;
    for (const auto& o : d["options"]) {
      // Entries that are not strings are skipped and take no index: ["A", 5, "B"] gives two
      // options, with "B" at index 1.
      if (o.is_string()) texts.push_back(o.get<std::string>());
    }
    x.AddOptions(texts);
  }
  // Read after the options, because the value is an index into them. It is set without notifying,
  // so building a dropdown from its template does not look like a choice by the user.
  int v = x.Value();
  ReadInt(d, "value", v);
  x.SetValueWithoutNotify(v);
}

// Appends to the triggers already on the component. An entry is checked completely before anything
// is added, so a malformed one leaves no half-filled trigger behind.
void ReadEventTriggerEntries(EventTrigger& e, const Json& d, const TemplateContext& c) {
  auto it = d.find("triggers");
  if (it == d.end() || !it->is_array()) return;
  for (const Json& entry : *it) {
    if (!entry.is_object()) continue;
    auto id = entry.find("eventID");
    // Only integers pass: an eventID written as 3.0 is a floating-point number to the JSON
    // library, and its entry is skipped.
    if (id == entry.end() || !id->is_number_integer()) continue;
    const int n = id->get<int>();
    if (n < 0 || n > static_cast<int>(EventTriggerType::Cancel)) continue;
    // The reference is valid only until the vector grows again, so it must not be kept beyond this
    // round of the loop.
    EventTrigger::Entry& added = e.triggers.emplace_back();
    added.eventID = static_cast<EventTriggerType>(n);
    ReadPersistentListeners(added.callback, entry, "calls", c);
  }
}

// Each name is the key under which a template asks for the component, so renaming one breaks the
// templates that use it. The maximum passed to ReadEnum must match the last enumerator of the type
// concerned.
void AddUiControlFactories(std::map<std::string, ComponentFactories::Factory>& t) {
  Add<Image>(t, "Image", [](Image& i, const Json& d, const TemplateContext& c) {
    ReadGraphic(i, d, c);
    // Assigned whatever the lookup gives, unlike the texture of a RawImage below, which is
    // replaced only when one is found.
    i.SetSprite(c.GetAsset<Sprite>(d, "sprite"));
    ImageType type = i.Type();
    ReadEnum(d, "type", type, 3);
    i.SetType(type);
    FillMethod m = i.GetFillMethod();
    ReadEnum(d, "fillMethod", m, 4);
    i.SetFillMethod(m);
    int origin = i.FillOrigin();
    ReadInt(d, "fillOrigin", origin);
    i.SetFillOrigin(origin);
    bool cw = i.FillClockwise();
    ReadBool(d, "fillClockwise", cw);
    i.SetFillClockwise(cw);
    float f = i.FillAmount();
    ReadFloat(d, "fillAmount", f);
    i.SetFillAmount(f);
  });
  Add<RawImage>(t, "RawImage", [](RawImage& r, const Json& d, const TemplateContext& c) {
    ReadGraphic(r, d, c);
    if (auto tex = c.GetAsset<Texture2D>(d, "texture")) r.SetTexture(tex);
    if (Numbers(d, "uvRect", 4)) {
      r.SetUvRect({d["uvRect"][0].get<float>(), d["uvRect"][1].get<float>(),
                   d["uvRect"][2].get<float>(), d["uvRect"][3].get<float>()});
    }
  });
  Add<PolygonChart>(t, "PolygonChart",
                    [](PolygonChart& g, const Json& d, const TemplateContext& c) {
                      ReadGraphic(g, d, c);
                      if (auto it = d.find("VerticesDistances"); it != d.end() && it->is_array()) {
                        // The array replaces the existing distances instead of adding to them. An
                        // entry that is not a number becomes 0 so that later ones keep their
                        // corner: [1, "x", 0.5] is read as 1, 0, 0.5.
                        g.VerticesDistances.clear();
                        for (const auto& v : *it)
                          g.VerticesDistances.push_back(v.is_number() ? v.get<float>() : 0.0f);
                      }
                      ReadFloat(d, "rotation", g.rotation);
                    });
  Add<DiamondChart>(t, "DiamondChart",
                    [](DiamondChart& g, const Json& d, const TemplateContext& c) {
                      ReadGraphic(g, d, c);
                      // Indexed by corner, so this needs at least DiamondChart::kCorners names, in
                      // the order of the chart's corners.
                      const char* keys[] = {"a", "b", "c", "d"};
                      for (int i = 0; i < DiamondChart::kCorners; ++i) {
                        float f = g.Value(i);
                        ReadFloat(d, keys[i], f);
                        g.SetValue(i, f);
                      }
                    });
  Add<Text>(t, "Text", [](Text& x, const Json& d, const TemplateContext& c) {
    ReadGraphic(x, d, c);
    if (Has(d, "text", &Json::is_string)) x.SetText(d["text"].get<std::string>());
    int size = x.FontSize();
    ReadInt(d, "fontSize", size);
    x.SetFontSize(size);
    TextAlign a = x.Alignment();
    // The bound 8 is TextAlign::LowerRight. The enumerators must stay in rows of three, since
    // AlignX and AlignY work out the position from the number.
    ReadEnum(d, "alignment", a, 8);
    x.SetAlignment(a);
    bool rich = x.SupportRichText();
    ReadBool(d, "supportRichText", rich);
    x.SetSupportRichText(rich);
    float spacing = x.LineSpacing();
    ReadFloat(d, "lineSpacing", spacing);
    x.SetLineSpacing(spacing);
    HorizontalWrapMode h = x.HorizontalOverflow();
    ReadEnum(d, "horizontalOverflow", h, 1);
    x.SetHorizontalOverflow(h);
    VerticalWrapMode v = x.VerticalOverflow();
    ReadEnum(d, "verticalOverflow", v, 1);
    x.SetVerticalOverflow(v);
  });
  Add<Outline>(t, "Outline", [](Outline& o, const Json& d, const TemplateContext&) {
    Color c = o.EffectColor();
    ReadColor(d, "effectColor", c);
    o.SetEffectColor(c);
    Vector2 dist = o.EffectDistance();
    ReadVec2(d, "effectDistance", dist);
    o.SetEffectDistance(dist);
  });
  Add<TwoColorGradient>(t, "TwoColorGradient",
                        [](TwoColorGradient& g, const Json& d, const TemplateContext&) {
                          Color top = g.TopColor(), bottom = g.BottomColor();
                          ReadColor(d, "topColor", top);
                          ReadColor(d, "bottomColor", bottom);
                          g.SetTopColor(top);
                          g.SetBottomColor(bottom);
                        });
  // These fields are public, so the readers write straight into them and no copy is needed.
  Add<CanvasGroup>(t, "CanvasGroup", [](CanvasGroup& g, const Json& d, const TemplateContext&) {
    ReadFloat(d, "alpha", g.alpha);
    ReadBool(d, "interactable", g.interactable);
    ReadBool(d, "blocksRaycasts", g.blocksRaycasts);
    ReadBool(d, "ignoreParentGroups", g.ignoreParentGroups);
  });
  Add<Mask>(t, "Mask", [](Mask& m, const Json& d, const TemplateContext&) {
    ReadBool(d, "showMaskGraphic", m.showMaskGraphic);
  });
  Add<Canvas>(t, "Canvas", [](Canvas& c, const Json& d, const TemplateContext& ctx) {
    ReadEnum(d, "renderMode", c.renderMode, 2);
    if (auto it = d.find("worldCamera"); it != d.end()) {
      // The camera is looked up right now, not through a link, so the referenced object must
      // already carry its Camera component when this runs.
      if (SceneObject* o = ctx.GetObject(*it)) c.SetWorldCamera(o->GetComponent<Camera>());
    }
    ReadBool(d, "overrideSorting", c.overrideSorting);
    ReadInt(d, "sortingOrder", c.sortingOrder);
  });
  Add<CanvasScaler>(t, "CanvasScaler", [](CanvasScaler& s, const Json& d, const TemplateContext&) {
    ReadEnum(d, "uiScaleMode", s.uiScaleMode, 1);
    ReadVec2(d, "referenceResolution", s.referenceResolution);
    ReadFloat(d, "matchWidthOrHeight", s.matchWidthOrHeight);
    ReadFloat(d, "scaleFactor", s.scaleFactor);
  });
  // Takes no settings, but needs an entry all the same so that its name creates the component.
  Add<GraphicRaycaster>(t, "GraphicRaycaster",
                        [](GraphicRaycaster&, const Json&, const TemplateContext&) {});
  Add<Selectable>(t, "Selectable", ReadSelectable);
  Add<Button>(t, "Button", [](Button& b, const Json& d, const TemplateContext& c) {
    ReadSelectable(b, d, c);
    // The calls from the template become persistent listeners, which stay when RemoveAllListeners
    // clears those added at run time.
    ReadPersistentListeners(b.OnClick(), d, "onClick", c);
  });
  Add<EventSystem>(t, "EventSystem", [](EventSystem& e, const Json& d, const TemplateContext&) {
    ReadInt(d, "dragThreshold", e.dragThreshold);
  });
  Add<EventTrigger>(t, "EventTrigger", ReadEventTriggerEntries);
  Add<PressHoldEvents>(t, "PressHoldEvents", ReadSelectable);
  Add<Toggle>(t, "Toggle", [](Toggle& x, const Json& d, const TemplateContext& c) {
    ReadSelectable(x, d, c);
    // Both links come before the value. When isOn is true, Set then finds the group, registers the
    // toggle if it is active, switches the others off without events and shows the check graphic.
    // Read the other way round, the value would change with no group to tell.
    ReadLink(d, "group", c, x.GroupLink());
    ReadLink(d, "graphic", c, x.CheckGraphicLink());
    bool on = x.IsOn();
    ReadBool(d, "isOn", on);
    x.SetIsOnWithoutNotify(on);
  });
  Add<ToggleGroup>(t, "ToggleGroup", [](ToggleGroup& g, const Json& d, const TemplateContext&) {
    ReadBool(d, "allowSwitchOff", g.allowSwitchOff);
  });
  Add<Slider>(t, "Slider", [](Slider& s, const Json& d, const TemplateContext& c) {
    ReadSelectable(s, d, c);
    ReadLink(d, "fillRect", c, s.FillRectLink());
    ReadLink(d, "handleRect", c, s.HandleRectLink());
    ReadEnum(d, "direction", s.direction, 3);
    // The limits and the whole-number mode go in before the value, so that the value is set
    // against the slider's final range and not its default one.
    float f = s.MinValue();
    ReadFloat(d, "minValue", f);
    s.SetMinValue(f);
    f = s.MaxValue();
    ReadFloat(d, "maxValue", f);
    s.SetMaxValue(f);
    bool whole = s.WholeNumbers();
    ReadBool(d, "wholeNumbers", whole);
    s.SetWholeNumbers(whole);
    f = s.Value();
    ReadFloat(d, "value", f);
    s.SetValueWithoutNotify(f);
  });
  Add<Scrollbar>(t, "Scrollbar", [](Scrollbar& s, const Json& d, const TemplateContext& c) {
    ReadSelectable(s, d, c);
    ReadLink(d, "handleRect", c, s.HandleRectLink());
    ReadEnum(d, "direction", s.direction, 3);
    // Size and number of steps come first here for the same reason: the value is set last, with
    // the bar's other settings in place, and raises no event.
    float f = s.Size();
    ReadFloat(d, "size", f);
    s.SetSize(f);
    int n = s.NumberOfSteps();
    ReadInt(d, "numberOfSteps", n);
    s.SetNumberOfSteps(n);
    f = s.Value();
    ReadFloat(d, "value", f);
    s.SetValueWithoutNotify(f);
  });
  Add<ScrollRect>(t, "ScrollRect", &ReadScrollRectFields);
  Add<Dropdown>(t, "Dropdown", ReadDropdownFields);
  Add<InputField>(t, "InputField", [](InputField& x, const Json& d, const TemplateContext& c) {
    ReadSelectable(x, d, c);
    ReadLink(d, "textComponent", c, x.TextComponentLink());
    ReadLink(d, "placeholder", c, x.PlaceholderLink());
    // The limit is set ahead of the text, so it is already in force when the template's text
    // arrives.
    int n = x.CharacterLimit();
    ReadInt(d, "characterLimit", n);
    x.SetCharacterLimit(n);
    if (Has(d, "text", &Json::is_string)) x.SetTextWithoutNotify(d["text"].get<std::string>());
  });
  Add<LayoutElement>(t, "LayoutElement",
                     [](LayoutElement& e, const Json& d, const TemplateContext&) {
                       ReadBool(d, "ignoreLayout", e.ignoreLayout);
                       ReadFloat(d, "minWidth", e.minWidth);
                       ReadFloat(d, "minHeight", e.minHeight);
                       ReadFloat(d, "preferredWidth", e.preferredWidth);
                       ReadFloat(d, "preferredHeight", e.preferredHeight);
                       ReadFloat(d, "flexibleWidth", e.flexibleWidth);
                       ReadFloat(d, "flexibleHeight", e.flexibleHeight);
                       ReadInt(d, "layoutPriority", e.layoutPriority);
                     });
  Add<HorizontalLayoutGroup>(
      t, "HorizontalLayoutGroup",
      [](HorizontalLayoutGroup& g, const Json& d, const TemplateContext&) { ReadHv(g, d); });
  Add<VerticalLayoutGroup>(
      t, "VerticalLayoutGroup",
      [](VerticalLayoutGroup& g, const Json& d, const TemplateContext&) { ReadHv(g, d); });
  // Reads its own two-dimensional spacing; the single number that ReadHv expects would be ignored
  // here, because ReadVec2 accepts only an array of two.
  Add<GridLayoutGroup>(t, "GridLayoutGroup",
                       [](GridLayoutGroup& g, const Json& d, const TemplateContext&) {
                         ReadLayoutGroup(g, d);
                         ReadEnum(d, "startCorner", g.startCorner, 3);
                         ReadEnum(d, "startAxis", g.startAxis, 1);
                         ReadVec2(d, "cellSize", g.cellSize);
                         ReadVec2(d, "spacing", g.spacing);
                         ReadEnum(d, "constraint", g.constraint, 2);
                         ReadInt(d, "constraintCount", g.constraintCount);
                       });
  // Each axis has its own mode, so a template can fit the height and leave the width as it is.
  Add<ContentSizeFitter>(t, "ContentSizeFitter",
                         [](ContentSizeFitter& f, const Json& d, const TemplateContext&) {
                           ReadEnum(d, "horizontalFit", f.horizontalFit, 2);
                           ReadEnum(d, "verticalFit", f.verticalFit, 2);
                         });
  Add<MeshFilter>(t, "MeshFilter", [](MeshFilter&, const Json&, const TemplateContext&) {});
  Add<MeshRenderer>(
      t, "MeshRenderer",
      [](MeshRenderer& r, const Json& d, const TemplateContext& c) { ReadRenderer(r, d, c); });
  Add<SkinnedMeshRenderer>(t, "SkinnedMeshRenderer",
                           [](SkinnedMeshRenderer& r, const Json& d, const TemplateContext& c) {
                             ReadRenderer(r, d, c);
                           });
  Add<TextMesh>(t, "TextMesh", [](TextMesh& m, const Json& d, const TemplateContext&) {
    if (Has(d, "text", &Json::is_string)) m.text = d["text"].get<std::string>();
    ReadFloat(d, "characterSize", m.characterSize);
    ReadColor(d, "color", m.color);
  });
  Add<ParticleSystemRenderer>(
      t, "ParticleSystemRenderer",
      [](ParticleSystemRenderer& r, const Json& d, const TemplateContext& c) {
        ReadRenderer(r, d, c);
        // Assigned without a test, so the result of the lookup replaces the trail material even
        // when the key is absent.
        r.trailMaterial = c.GetAsset<Material>(d, "trailMaterial");
      });
  Add<ParticleSystem>(t, "ParticleSystem",
                      [](ParticleSystem& p, const Json& d, const TemplateContext&) {
                        ReadColor(d, "startColor", p.startColor);
                        ReadBool(d, "playOnAwake", p.playOnAwake);
                        ReadFloat(d, "duration", p.duration);
                        ReadBool(d, "loop", p.loop);
                        // Must follow the read of playOnAwake. When the key is absent, the
                        // component's default decides whether the system is stopped.
                        if (!p.playOnAwake) p.Stop();
                      });
}

}  // namespace platform
