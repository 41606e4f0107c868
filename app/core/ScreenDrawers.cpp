/*
 * Implements the line drawers and the shared slot for the screen drawer. Each OnDraw brackets its
 * work in Begin and End and sets the colour before any vertex.
 */
#include "app/core/ScreenDrawers.h"

#include "platform_api/core/Object.h"
#include "platform_api/math/Color.h"
#include "platform_api/render/ImmediateLines.h"
#include "platform_api/scene/Component.h"

namespace app {

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
platform::Ref<platform::Component>& InstanceSlot() {
  static platform::Ref<platform::Component> slot;
  return slot;
}

}  // namespace

void LineDrawer::OnDraw(platform::ImmediateLines& kLines) {
  kLines.Begin();
  kLines.SetColor(platform::Color::Red());
  kLines.PushMatrix();
  kLines.Vertex(StartPos);
  kLines.Vertex(EndPos);
  kLines.PopMatrix();
  kLines.End();
}

void CircleDrawer::OnDraw(platform::ImmediateLines& kLines) {
  kLines.Begin();
  kLines.SetColor(platform::Color::Red());
  kLines.PushMatrix();
  kLines.PopMatrix();
  kLines.End();
}

void PolygonDrawer::OnDraw(platform::ImmediateLines& kLines) {
  kLines.Begin();
  kLines.SetColor(platform::Color::Red());
  kLines.PushMatrix();
  kLines.PopMatrix();
  kLines.End();
}

IScreenDrawer* IScreenDrawer::Instance() {
  return dynamic_cast<IScreenDrawer*>(InstanceSlot().Get());
}

void IScreenDrawer::SetInstance(platform::Component* pDrawer) {
  // A dynamic_cast of null gives null, so a null argument and a component without the interface
  // both end up storing an empty handle.
  InstanceSlot() = platform::Ref<platform::Component>(
      dynamic_cast<IScreenDrawer*>(pDrawer) != nullptr ? pDrawer : nullptr);
}

}  // namespace app
