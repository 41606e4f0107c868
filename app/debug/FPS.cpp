/*
 * Measures the frame rate, lowers the screen resolution when the rate stays low, and draws the
 * debug overlay. OnUpdate feeds the measured rate into a smoothed one and, after long enough below
 * the threshold, picks a smaller size. That size travels through resToSet to a routine which
 * applies it and then refreshes the texts and font sizes. avgCalDuration is static, so its on/off
 * state and timer are shared by all instances.
 */
#include "app/debug/FPS.h"

#include "app/config/AppConst.h"
#include "app/config/GameMode.h"
#include "app/text/CompositeFormat.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/scene/World.h"

namespace app {

void FPS::RegisterFactory() { platform::ComponentFactories::RegisterType<FPS>("FPS", nullptr); }

void FPS::SetOrigin() {
  if (FPS* fps = Instance()) fps->setOrigin();
}

// Each result is strictly below the input: 1080 gives 720, 720 gives 640, and 640 gives 0, which
// ends the stepping.
int FPS::StepDownWidth(int iWidth) {
  if (iWidth >= 721) return 720;
  if (iWidth >= 641) return 640;
  return 0;
}

int FPS::ScaledHeight(int iNewWidth, int iWidth, int iHeight) {
  // Single precision on purpose: 720 / 1248 x 2340 gives 1350 here and 1349 in double.
  const float ratio = static_cast<float>(iNewWidth) / static_cast<float>(iWidth);
  const float height = ratio * static_cast<float>(iHeight);
  return static_cast<int>(height);
}

void FPS::OnCreate() {
  s_kInstance = this;
  const platform::Screen& screen = GetWorld().GetScreen();
  // Taken before this governor changes anything, because setOrigin later returns to these values.
  originWidth = screen.Width();
  originHeight = screen.Height();
  m_TimeLeft = m_FPSUpdateInterval;
  m_kRects[0] = platform::Rect(20, 20, 70, 50);
  m_kRects[1] = platform::Rect(20, 70, 70, 50);
  m_kRects[2] = platform::Rect(20, 120, 70, 50);
  m_kRects[3] = platform::Rect(20, 170, 70, 50);
  ReCal();
  platform::Gui::Of(GetWorld()).Register(*this, [this](platform::Gui& gui) { OnGUI(gui); });
}

void FPS::ReCal() {
  const platform::Screen& screen = GetWorld().GetScreen();
  const float w = static_cast<float>(screen.Width());
  m_kLargeStyle.iFontSize = static_cast<int>(w * 0.037037037f);
  m_kSmallStyle.iFontSize = static_cast<int>(w * 0.027777778f);
  m_strResolution = std::to_string(screen.Width()) + "*" + std::to_string(screen.Height());
}

// Setting the timer to zero is what switches the governor on; the rate restarts at 30 so that old
// low readings do not count at once.
void FPS::setOrigin() {
  resToSet = platform::Vector2(static_cast<float>(originWidth), static_cast<float>(originHeight));
  RestartResolution();
  avgCalDuration = 0.0f;
  avgFPS = 30.0f;
}

void FPS::RestartResolution() {
  // Stops a routine still waiting from an earlier request, so that only the newest one goes on.
  StopRoutine(kResolutionRoutine);
  StartRoutine(setResolution(), kResolutionRoutine);
}

platform::Routine FPS::setResolution() {
  // The local shared pointer is declared before the lock and so destroyed after it, which keeps
  // the mutex alive until it is unlocked.
  const std::shared_ptr<std::recursive_mutex> mutex =
      Instance() != nullptr ? Instance()->m_pLock : m_pLock;
  std::unique_lock<std::recursive_mutex> lock(*mutex);
  platform::Screen& screen = GetWorld().GetScreen();
  // Only the width is compared; a request that differs in height alone changes nothing.
  if (static_cast<int>(resToSet.x) == screen.Width()) co_return;
  screen.SetResolution(static_cast<int>(resToSet.x), static_cast<int>(resToSet.y), true);
  // ReCal reads the size back from the screen, so it waits a frame for the new resolution.
  co_await platform::NextFrame{};
  ReCal();
}

void FPS::OnUpdate(float dt) {
  // A frame without time (a paused game) tells nothing about the rate; counting it would divide
  // by zero and leave the smoothed rate undefined for good.
  if (dt > 0.0f) {
    m_TimeLeft -= dt;
    // Sums per-frame rates, later divided by the frame count: at time scale 1, frames of 0.02 s
    // and 0.04 s add 50 and 25, giving 37.5.
    m_AccumulatedFrames += GetWorld().GetTime().TimeScale() / dt;
    ++m_FramesInInterval;
    if (m_TimeLeft < 0.0f) {
      m_CurrentFPS = m_AccumulatedFrames / static_cast<float>(m_FramesInInterval);
      m_TimeLeft = m_FPSUpdateInterval;
      m_AccumulatedFrames = 0.0f;
      m_FramesInInterval = 0;
    }
  }

  if (GetWorld().GetInput().GetKeyUp(platform::KeyCode::Escape)) bShow = !bShow;

  if (avgCalDuration < 0.0f) return;
  // Each frame halves the distance to the last measured rate: from 30 with a reading of 10 it goes
  // 20, 15, 12.5.
  avgFPS = (avgFPS + m_CurrentFPS) * 0.5f;
  if (avgFPS >= kThresholdFps) {
    // One frame at or above the threshold clears the timer, so the slow seconds must be
    // consecutive.
    if (avgCalDuration > 0.0f) avgCalDuration = 0.0f;
    return;
  }
  avgCalDuration += dt;
  if (avgCalDuration <= kTriggerSeconds) return;
  const platform::Screen& screen = GetWorld().GetScreen();
  const int x = StepDownWidth(screen.Width());
  if (x == 0) {
    // No smaller width is left, so the negative value turns the governor off until setOrigin
    // resets it.
    avgCalDuration = -1.0f;
    return;
  }
  resToSet = platform::Vector2(
      static_cast<float>(x), static_cast<float>(ScaledHeight(x, screen.Width(), screen.Height())));
  RestartResolution();
  avgCalDuration = 0.0f;
  avgFPS = 30.0f;
}

void FPS::OnApplicationPause(bool bPause) {
  if (bPause) return;
  platform::Screen& screen = GetWorld().GetScreen();
  // On resume the current size is requested again, and the texts are recomputed from it.
  screen.SetResolution(screen.Width(), screen.Height(), true);
  ReCal();
}

bool FPS::OverlayVisible() const {
  const GameMode mode = CurrentGameMode();
  if (mode == GameMode::REL || mode == GameMode::BETA) return false;
  if (AppConst::ServerChannelID() == 999 || AppConst::IsPublicTest()) return false;
  return bShow;
}

void FPS::OnGUI(platform::Gui& gui) {
  if (!OverlayVisible()) return;
  gui.Label(m_kRects[0], m_strResolution, &m_kLargeStyle);
  const std::string rate = CompositeFormat("{0:F2}", {m_CurrentFPS});
  gui.Label(m_kRects[1], CompositeFormat("<color=red>FPS:{0}</color>", {rate}), &m_kLargeStyle);
  gui.Label(m_kRects[2], CompositeFormat("<color=red>{0}</color>", {netMsg}), &m_kLargeStyle);
  gui.Label(m_kRects[3], CompositeFormat("<color=red>{0}</color>", {viewMsg}), &m_kSmallStyle);
}

}  // namespace app
