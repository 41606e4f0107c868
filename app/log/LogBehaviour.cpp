#include "app/log/LogBehaviour.h"

#include "app/text/CompositeFormat.h"
#include "platform_api/scene/World.h"

namespace app {

void LogBehaviour::OnCreate() {
  m_kStyle.iFontSize = 20;
  platform::Gui::Of(GetWorld()).Register(*this, [this](platform::Gui& gui) { OnGUI(gui); });
}

void LogBehaviour::OnGUI(platform::Gui& gui) {
  if (!m_ScreenEnable) return;
  const platform::Screen& screen = GetWorld().GetScreen();
  gui.BeginArea(platform::Rect(10, 10, static_cast<float>(screen.Width()),
                               static_cast<float>(screen.Height() - 10)));
  gui.LayoutLabel(CompositeFormat("<color=red>{0}</color>", {m_strScreenMsg}), &m_kStyle);
  gui.EndArea();
}

}  // namespace app
