/*
 * Maps template type names to the listener components and fills their fields from JSON. Each
 * registration pairs a name with a reader lambda, or with nullptr where no fields are read. The
 * readers share two helpers, LinkedComponent for references to other objects and ReadBool for
 * flags, and leave event entries and dropdown fields to the platform's own readers.
 */
#include "ui/binding/BindingFactories.h"

#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/ui/PersistentCall.h"
#include "platform_api/ui/UiFactories.h"
#include "ui/binding/AnimEvent.h"
#include "ui/binding/ChatBarValueCtr.h"
#include "ui/binding/ClickIsOverUI.h"
#include "ui/binding/CustomDropdown.h"
#include "ui/binding/DragEventListener.h"
#include "ui/binding/DragHelper.h"
#include "ui/binding/PointClickEvent.h"

namespace ui {
namespace {

using Json = nlohmann::json;
using platform::ComponentFactories;
using platform::TemplateContext;

// Resolves the object reference stored under key and returns its T. Null covers three cases alike:
// no such key, a reference that finds no object, and an object without a T.
template <class T>
T* LinkedComponent(const Json& d, const char* key, const TemplateContext& c) {
  auto it = d.find(key);
  if (it == d.end()) return nullptr;
  platform::SceneObject* o = c.GetObject(*it);
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

// Writes out only for a real JSON boolean, so a missing key, 1 or "true" keeps the component's
// default.
void ReadBool(const Json& d, const char* key, bool& out) {
  if (auto it = d.find(key); it != d.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

void RegisterBindingComponentFactories() {
  ComponentFactories::RegisterType<EventTriggerListener>(
      "EventTriggerListener", [](EventTriggerListener& l, const Json& d, const TemplateContext& c) {
        platform::ReadEventTriggerEntries(l, d, c);
      });
  ComponentFactories::RegisterType<DragEventListener>(
      "DragEventListener", [](DragEventListener& l, const Json& d, const TemplateContext& c) {
        platform::ReadEventTriggerEntries(l, d, c);
      });
  ComponentFactories::RegisterType<DragHelper>(
      "DragHelper", [](DragHelper& h, const Json& d, const TemplateContext&) {
        ReadBool(d, "needClone", h.needClone);
        ReadBool(d, "needAngle", h.needAngle);
        if (auto it = d.find("angleType"); it != d.end() && it->is_number_integer()) {
          const int t = it->get<int>();
          // The number is checked before the cast so that the enum holds a named value: 1002
          // selects Vertical, while 1003 is ignored and the default Horizontal stays.
          if (t == static_cast<int>(DragHelper::AngleTyep::Horizontal) ||
              t == static_cast<int>(DragHelper::AngleTyep::Vertical))
            h.angleType = static_cast<DragHelper::AngleTyep>(t);
        }
        // Integers count as numbers too, so 20 and 20.0 both give 20 degrees.
        if (auto it = d.find("angleValue"); it != d.end() && it->is_number())
          h.angleValue = it->get<float>();
      });
  ComponentFactories::RegisterType<PointClickEvent>(
      "PointClickEvent", [](PointClickEvent& p, const Json& d, const TemplateContext& c) {
        // targBar becomes null when the link does not resolve.
        p.targBar = LinkedComponent<platform::Scrollbar>(d, "targBar", c);
      });
  ComponentFactories::RegisterType<CustomDropdown>(
      "CustomDropdown", [](CustomDropdown& x, const Json& d, const TemplateContext& c) {
        platform::ReadDropdownFields(x, d, c);
      });
  ComponentFactories::RegisterType<ChatBarValueCtr>(
      "ChatBarValueCtr", [](ChatBarValueCtr& x, const Json& d, const TemplateContext& c) {
        // Without a resolved scrollbar nothing is wired, and the component gets no value changes
        // from this template.
        if (platform::Scrollbar* bar = LinkedComponent<platform::Scrollbar>(d, "bar", c))
          x.WireTo(*bar);
      });
  ComponentFactories::RegisterType<ClickIsOverUI>("ClickIsOverUI", nullptr);
  ComponentFactories::RegisterType<AnimEvent>(
      "AnimEvent", [](AnimEvent& a, const Json& d, const TemplateContext& c) {
        // hasParent is true by default, so a template has to say false for the object to hide
        // itself.
        ReadBool(d, "hasParent", a.hasParent);
        platform::ReadPersistentListeners(a.nodeFunc, d, "nodeFunc", c);
      });
  ComponentFactories::RegisterType<onAnimOverHide>("onAnimOverHide", nullptr);
}

}  // namespace ui
