/*
 * Answers hit tests for a screen point without needing a component instance. Both
 * IsPointerOverUIObject overloads end in GetTapResults and test its list for being empty.
 */
#include "ui/binding/ClickIsOverUI.h"

#include "platform_api/scene/World.h"
#include "platform_api/ui/EventSystem.h"
#include "platform_api/ui/GraphicRaycaster.h"

namespace ui {

std::vector<platform::RaycastResult> ClickIsOverUI::GetTapResults(
    platform::World& world, platform::Vector2 screenPosition) {
  // Only the position is filled in; the other event fields keep their defaults during the raycast.
  platform::PointerEventData data;
  data.position = screenPosition;
  if (platform::EventSystem* events = platform::EventSystem::Current(world))
    return events->RaycastAll(data);
  return platform::UiRaycast::RaycastAll(world, screenPosition);
}

bool ClickIsOverUI::IsPointerOverUIObject(platform::World& world,
                                          platform::Vector2 screenPosition) {
  return !GetTapResults(world, screenPosition).empty();
}

bool ClickIsOverUI::IsPointerOverUIObject(platform::Vector2 screenPosition) {
  platform::World* world = platform::World::Current();
  // With no current World the answer is false, the same as for a point over nothing.
  return world != nullptr && IsPointerOverUIObject(*world, screenPosition);
}

}  // namespace ui
