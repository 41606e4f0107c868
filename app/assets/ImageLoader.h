// Loads a sprite by name into a UI image without stopping the frame. The image is hidden while its
// sprite loads; images asking for one name share one load through the sprite cache (an empty entry
// marks a load under way); a small image (size-delta area below 65536) loads its archive at once,
// a larger one over frames; with ten or more loads under way a load waits one frame first. The
// asset is the archive's entry named by the file part on a path boundary ("\" read as "/"), else
// the first whose name contains it. The latest request wins: a load whose name is no longer the
// target only caches its sprite and lowers the count. A failed load falls back to the fallback
// name when one was given, else the image stays hidden. After a sprite is set, the ratio mode
// resizes the image (SetImageNativeRatio). The routines run on the resource manager, so loads go
// on while the image's object is inactive.
#pragma once

#include <memory>
#include <string>

#include "platform_api/math/Vector.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/Image.h"

namespace app {

class ImageLoader : public platform::Component {
 public:
  // Without image: nothing. Otherwise the image's loader (added when missing) takes the request.
  static void LoadImage(platform::Image* pImg, const std::string& strUrl, int bNR,
                        const std::string& strFbUrl);
  // Starts the load when needed: not when the target is under way, not when it is shown.
  void CheckToLoad();

  std::string sTargetUrl;
  std::string sDefaultUrl;
  std::string sLoadingUrl;
  std::string sDoneUrl;
  int nSetNativeRatio = 0;
  platform::Ref<platform::Image> imgSelf;

  static int CurrentWWWCount() { return _nCurrentWWWCount; }
  static constexpr int kMaxLoads = 10;
  static constexpr float kSyncArea = 65536.0f;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
  void OnEnable() override { CheckToLoad(); }

 private:
  platform::Routine LoadSprite(std::string strTarUrl);
  void Show(bool bShown);

  static inline int _nCurrentWWWCount = 0;
};

// Resizes the image's rectangle to its sprite's aspect ratio: 1 keeps the width, 2 the height; 0
// or any other type, or an image without sprite, changes nothing. The size passes through
// kScratch (the script API's scratch vector) when given.
void SetImageNativeRatio(platform::Image* pImg, int iType, platform::Vector2* pScratch = nullptr);

}  // namespace app
