/*
 * Sends a click with a copy of the caller's data, so handlers can mark it used without altering
 * the original.
 */
#include "platform_api/ui/PointerEvents.h"

#include "platform_api/ui/UiEvents.h"

namespace platform {

int SendPointerClick(SceneObject& kObject, const PointerEventData& kData) {
  PointerEventData data = kData;
  return UiEvents::Send(kObject, data, &IPointerClickHandler::OnPointerClick);
}

}  // namespace platform
