// Frame-rate overlay and resolution governor. Every frame it measures the frame rate over 0.5 s
// intervals; while the governor is on (avgCalDuration >= 0) a smoothed rate under 20 frames per
// second for more than 10 s lowers the screen to a width of 720, then 640 pixels (the height
// keeps the aspect). In development builds it draws the resolution, the frame rate and the two
// status lines netMsg and viewMsg that other parts write. A scene carries the component.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform_api/gui/Gui.h"
#include "platform_api/math/Rect.h"
#include "platform_api/math/Vector.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"

namespace app {

class FPS : public platform::Component {
 public:
  static constexpr const char* kResolutionRoutine = "setResolution";
  static constexpr float kThresholdFps = 20.0f;
  static constexpr float kTriggerSeconds = 10.0f;

  // The governor last created, or null.
  static FPS* Instance() { return s_kInstance.Get(); }
  // Negative: the governor is off; otherwise the seconds spent under the threshold.
  static inline float avgCalDuration = -1.0f;
  static inline std::string netMsg;   // written by the game-server connection
  static inline std::string viewMsg;  // written by window creation
  // Returns the screen to the size it had when the governor was made, and switches it on.
  static void SetOrigin();

  // The width the governor steps down to from a screen `iWidth` wide: 720, 640, or 0 for none.
  static int StepDownWidth(int iWidth);
  // Whole part of X / W x H, computed in single precision in that order.
  static int ScaledHeight(int iNewWidth, int iWidth, int iHeight);

  void setOrigin();
  void ReCal();
  platform::Routine setResolution();
  // The overlay is drawn in this build and state.
  bool OverlayVisible() const;
  void OnGUI(platform::Gui& gui);
  // Makes the component available to scenes and templates as "FPS".
  static void RegisterFactory();

  float avgFPS = 30.0f;
  platform::Vector2 resToSet{0.0f, 0.0f};
  int originWidth = 0;
  int originHeight = 0;
  bool bShow = true;
  float m_FPSUpdateInterval = 0.5f;
  float m_TimeLeft = 0.5f;
  float m_AccumulatedFrames = 0.0f;
  int m_FramesInInterval = 0;
  float m_CurrentFPS = 0.0f;
  std::string m_strResolution;
  platform::GuiStyle m_kLargeStyle;
  platform::GuiStyle m_kSmallStyle;
  platform::Rect m_kRects[4];

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnApplicationPause(bool bPause) override;

 private:
  void RestartResolution();

  static inline platform::Ref<FPS> s_kInstance;
  // Shared so that a resolution routine holding the lock of another governor outlives it safely.
  std::shared_ptr<std::recursive_mutex> m_pLock = std::make_shared<std::recursive_mutex>();
};

}  // namespace app
