// Screenshots and sharing for the scripts. `ScreenShot` captures the screen area of a UI rectangle
// (less four margins) at the end of the frame into "<base>/ScreenShot/<yyyyMMddHHmmss>.png" (RGB)
// and calls its finished callback with the path in the next frame. Names stay unique: a second
// capture in the same second gets "_1", then "_2", ...; no file is replaced. A failed capture
// (unsafe or unwritable folder, empty area) is an error line and the callback gets "".
// The UIHelper doors capture for a script and share the picture through the sharing service on
// the main object.
#pragma once

#include <optional>
#include <string>

#include "platform_api/math/Rect.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptCore.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/RectTransform.h"

namespace ui {

enum class ScalerType { Vertical = 0, Horizontal = 1 };

// The margins of a capture as the scripts hand them over, a 4D vector: x top, y bottom, z left,
// w right.
struct ShotOffset {
  float x = 0, y = 0, z = 0, w = 0;
};

class ScreenShot : public platform::Component {
 public:
  struct FinishedCallbackTag;
  using FinishedCallback = platform::ScriptDelegate<FinishedCallbackTag, void(std::string)>;

  bool isShoting = false;
  platform::ComponentLink<platform::RectTransform> targetTrans;
  ScalerType type = ScalerType::Vertical;
  platform::Rect shotRect{0, 0, 0, 0};  // screen pixels from the bottom-left
  std::string savePath = "ScreenShot";
  std::string imagePath;
  FinishedCallback finishedCallback;
  int preferedWidth = 1080;
  int preferedHeight = 2160;
  float offsetTop = 0;
  float offsetBottom = 0;
  float offsetLeft = 0;
  float offsetRight = 0;
  float ratio = 0;
  std::string customPath;  // empty: the persistent-data folder

  const std::string& ImagePath() const { return imagePath; }
  const std::string& CustomPath() const { return customPath; }
  void SetCustomPath(std::string s) { customPath = std::move(s); }
  bool IsShoting() const { return isShoting; }
  // x top, y bottom, z left, w right.
  void SetOffset(ShotOffset v);

  // Starts a capture at the end of this frame unless one is running.
  void Shot();
  // Keeps the rectangle and computes the capture area from it (nothing without one).
  void InitRectByTransform(platform::RectTransform* pRect);
  void ResetRatio();
  // Replaces the callback and calls it (with the path) once the running capture is written.
  void RegisterAndExecuteFinishCallback(FinishedCallback kCallback);

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;

 private:
  friend struct ShotRoutines;
  void Capture();
  // The area of a rectangle of that size and anchored position, less the margins.
  platform::Rect AreaOf(float w, float h, float ax, float ay) const;
};

namespace UIHelper {

void ScreenShot(platform::SceneObject* gameObject,
                ui::ScreenShot::FinishedCallback finishedCallback, ShotOffset offset);
void ScreenShotCustomPath(platform::SceneObject* gameObject, std::optional<std::string> path,
                          ui::ScreenShot::FinishedCallback finishedCallback, ShotOffset offset);
void Share(platform::SceneObject* gameObject, int type, ShotOffset offset,
           platform::ScriptFunction successCallback, platform::ScriptFunction failedCallback,
           platform::ScriptFunction cancelCallback, platform::ScriptFunction shotFinishedCallback);
void InitShareService();
// The sharing service's platform number of a share type (1 to 4), or 0.
int SharePlatformOf(int type);

}  // namespace UIHelper

}  // namespace ui
