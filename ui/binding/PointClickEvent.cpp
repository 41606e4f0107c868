#include "ui/binding/PointClickEvent.h"

#include "platform_api/scene/Instantiate.h"

namespace ui {
namespace {

void Run(const PointClickEvent::PointerEvent& fn) {
  if (!fn) return;
  const PointClickEvent::PointerEvent call = fn;
  call();
}

}  // namespace

void PointClickEvent::OnPointerDown(platform::PointerEventData&) { Run(onPress); }
void PointClickEvent::OnPointerUp(platform::PointerEventData&) { Run(onUp); }
void PointClickEvent::OnPointerClick(platform::PointerEventData&) { Run(onClick); }

void PointClickEvent::OnBeginDrag(platform::PointerEventData& data) {
  if (platform::Scrollbar* bar = targBar.Get(); bar != nullptr && !bar->IsDestroying())
    bar->OnBeginDrag(data);
  Run(onBeginDragEvent);
}

void PointClickEvent::OnDrag(platform::PointerEventData& data) {
  if (platform::Scrollbar* bar = targBar.Get(); bar != nullptr && !bar->IsDestroying())
    bar->OnDrag(data);
  Run(onDragEvent);
}

void PointClickEvent::OnEndDrag(platform::PointerEventData&) { Run(onEndDragEvent); }

platform::Component* PointClickEvent::CloneInto(platform::SceneObject& kTarget,
                                                const platform::CloneMap& kMap) const {
  auto* p = CloneAs<PointClickEvent>(kTarget);
  // A bar inside the copied subtree becomes the copy's bar.
  if (platform::Scrollbar* bar = targBar.Get()) {
    platform::SceneObject* mapped = kMap.Map(&bar->GetObject());
    p->targBar = mapped != nullptr ? mapped->GetComponent<platform::Scrollbar>() : bar;
  }
  return p;
}

}  // namespace ui
