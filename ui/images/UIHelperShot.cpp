/*
 * Captures a part of the screen to a PNG file and, on request, passes that file to the sharing
 * service. A capture spans two routines: one waits for the end of the frame and writes the file,
 * the other waits until isShoting falls and then hands imagePath to the callback. The UIHelper
 * functions drive this in a fixed order: margins, folder, area, shot, callback. Areas are worked
 * out in design units and turned into screen pixels by ratio.
 */
#include "ui/images/UIHelperShot.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/config/AppConst.h"
#include "app/startup/GameMain.h"
#include "network/platform/SDKManager.h"
#include "network/platform/ShareService.h"
#include "platform_api/log/Console.h"
#include "platform_api/render/UiRenderer.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/time/LocalTime.h"
#include "platform_api/ui/CanvasScaler.h"

namespace ui {

using platform::Console;
using platform::Rect;

// A friend of ScreenShot, so that the routine can call the private Capture.
struct ShotRoutines {
  static platform::Routine AtEndOfFrame(ScreenShot* self) {
    co_await platform::EndOfFrame{};
    self->Capture();
  }
  // Relies on Capture clearing isShoting on each way out. If no capture is running, the loop is
  // skipped and the callback gets whatever imagePath holds.
  static platform::Routine WhenWritten(ScreenShot* self) {
    while (self->isShoting) co_await platform::NextFrame{};
    if (self->finishedCallback) self->finishedCallback(self->imagePath);
  }
};

// The scaler's reference resolution replaces the default design size, and must do so before
// ResetRatio divides by it.
void ScreenShot::OnCreate() {
  if (platform::SceneObject* root = GetWorld().Find("GameMain/UIRoot")) {
    if (auto* scaler = root->GetComponent<platform::CanvasScaler>()) {
      preferedWidth = static_cast<int>(scaler->referenceResolution.x);
      preferedHeight = static_cast<int>(scaler->referenceResolution.y);
    }
  }
  ResetRatio();
  const platform::Screen& s = GetWorld().GetScreen();
  if (shotRect.width == 0 || shotRect.height == 0) {
    shotRect = {0, 0, static_cast<float>(s.Width()), static_cast<float>(s.Height())};
  } else {
    // A preset rectangle gives only its size, in design units; its x and y are ignored and it is
    // centred. With ratio 0.5 on a 540 x 1080 screen and no margins, 400 x 200 becomes 200 x 100
    // pixels at (170, 490).
    const Rect a = shotRect;
    shotRect = {offsetLeft * ratio + (s.Width() - a.width * ratio) * 0.5f,
                offsetBottom * ratio + (s.Height() - a.height * ratio) * 0.5f,
                (a.width - offsetLeft - offsetRight) * ratio,
                (a.height - offsetBottom - offsetTop) * ratio};
  }
}

void ScreenShot::SetOffset(ShotOffset v) {
  offsetTop = v.x;
  offsetBottom = v.y;
  offsetLeft = v.z;
  offsetRight = v.w;
}

// Screen pixels per design unit along the chosen axis: a screen 1080 high against a preferred 2160
// gives 0.5. A preferred size of 0 gives ratio 0, and so areas without size, instead of a division
// by zero.
void ScreenShot::ResetRatio() {
  const platform::Screen& s = GetWorld().GetScreen();
  if (type == ScalerType::Vertical) {
    ratio = preferedHeight != 0 ? static_cast<float>(s.Height()) / preferedHeight : 0.0f;
  } else {
    ratio = preferedWidth != 0 ? static_cast<float>(s.Width()) / preferedWidth : 0.0f;
  }
}

// Takes the anchored position as an offset from the screen centre. Left and bottom margins move
// the origin, and all four shrink the size. With ratio 0.5 on a 540 x 1080 screen, 400 x 200 at
// (0, 100) with a left margin of 20 gives origin (180, 540) and size 190 x 100.
Rect ScreenShot::AreaOf(float w, float h, float ax, float ay) const {
  const platform::Screen& s = GetWorld().GetScreen();
  return {(s.Width() - w * ratio) * 0.5f + ax * ratio + offsetLeft * ratio,
          (s.Height() - h * ratio) * 0.5f + ay * ratio + offsetBottom * ratio,
          (w - offsetLeft - offsetRight) * ratio, (h - offsetBottom - offsetTop) * ratio};
}

void ScreenShot::InitRectByTransform(platform::RectTransform* pRect) {
  targetTrans.Set(pRect);
  if (pRect == nullptr) return;
  // Worked out again because the screen size may have changed since OnCreate.
  ResetRatio();
  const Rect r = pRect->GetRect();
  const platform::Vector2 a = pRect->AnchoredPosition();
  shotRect = AreaOf(r.width, r.height, a.x, a.y);
}

void ScreenShot::Shot() {
  if (isShoting) return;
  // Set here and not in the routine, so that a callback registered right after this call already
  // sees a capture running and waits for it.
  isShoting = true;
  platform::UiRenderer::Of(GetWorld()).RequestFrame();
  StartRoutine(ShotRoutines::AtEndOfFrame(this), "Shot");
}

void ScreenShot::RegisterAndExecuteFinishCallback(FinishedCallback kCallback) {
  finishedCallback = std::move(kCallback);
  StartRoutine(ShotRoutines::WhenWritten(this), "ShotFinished");
}

void ScreenShot::Capture() {
  const std::string base =
      customPath.empty() ? GetWorld().GetFolders().persistent.string() : customPath;
  // Cleared first, so a failed capture cannot hand out the path of an earlier one.
  imagePath.clear();
  // Every early exit goes through here. If isShoting stayed set, WhenWritten would wait forever
  // and Shot would refuse all later captures.
  auto fail = [this](const std::string& why) {
    Console::LogError("ScreenShot: " + why);
    imagePath.clear();
    isShoting = false;
  };
  // File systems take names as C strings, which end at the first NUL, so the picture would land in
  // a folder other than the one named.
  if (base.find('\0') != std::string::npos || savePath.find('\0') != std::string::npos)
    return fail("the folder name holds a NUL character");
  auto picture = platform::UiRenderer::Of(GetWorld()).ReadScreen(shotRect);
  if (!picture) return fail("the capture area is empty");
  const std::vector<std::uint8_t> png = picture->EncodePng();
  if (png.empty()) return fail("the picture cannot be encoded");

  const std::filesystem::path folder = std::filesystem::path(base) / savePath;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The folder may exist already, which is no error, so the test is whether it is a directory now
  // and not whether one was created.
  if (ec || !std::filesystem::is_directory(folder))
    return fail("the folder cannot be made: " + folder.string());
  const std::string stamp =
      platform::FormatLocalTime(GetWorld().GetClock().LocalNow(), "yyyyMMddHHmmss");
  std::filesystem::path file = folder / (stamp + ".png");
  // If the check itself fails, exists returns false and the loop ends with the current name.
  for (int n = 1; std::filesystem::exists(file, ec); ++n)
    file = folder / (stamp + "_" + std::to_string(n) + ".png");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      // Closed before removal, because some systems refuse to delete an open file.
      out.close();
      std::filesystem::remove(file, ec);
      return fail("the picture cannot be written: " + file.string());
    }
  }
  imagePath = (folder / file.filename()).string();
  // Cleared last: WhenWritten reads imagePath once this falls.
  isShoting = false;
}

platform::Component* ScreenShot::CloneInto(platform::SceneObject& kTarget,
                                           const platform::CloneMap& kMap) const {
  auto* c = CloneAs<ScreenShot>(kTarget);
  // Remapped through the clone map, while the remaining settings are copied as they are. The
  // running flag, path and callback are not carried over, so a copy made during a capture does not
  // wait for it.
  c->targetTrans = targetTrans.Remapped(kMap);
  c->type = type;
  c->shotRect = shotRect;
  c->savePath = savePath;
  c->preferedWidth = preferedWidth;
  c->preferedHeight = preferedHeight;
  c->offsetTop = offsetTop;
  c->offsetBottom = offsetBottom;
  c->offsetLeft = offsetLeft;
  c->offsetRight = offsetRight;
  c->customPath = customPath;
  return c;
}

namespace UIHelper {
namespace {

// The component is reused on later calls, so margins and folder are set each time. Margins come
// before InitRectByTransform, which reads them; without a RectTransform the area stays as it was.
// The callback comes after Shot, or it could fire at once with an old path.
void Capture(platform::SceneObject* gameObject, std::string base,
             ui::ScreenShot::FinishedCallback finishedCallback, ShotOffset offset) {
  if (gameObject == nullptr) return;
  ui::ScreenShot* shot = gameObject->GetOrAddComponent<ui::ScreenShot>();
  shot->SetOffset(offset);
  shot->SetCustomPath(std::move(base));
  if (auto* rt = gameObject->GetComponent<platform::RectTransform>()) shot->InitRectByTransform(rt);
  shot->Shot();
  shot->RegisterAndExecuteFinishCallback(std::move(finishedCallback));
}

// Shared by the share handler and the capture callback, so the script functions live as long as
// either needs them.
struct ShareRequest {
  platform::ScriptFunction success, failed, cancel, shotFinished;
  int type = 0;
};

}  // namespace

int SharePlatformOf(int type) {
  switch (type) {
    case 1:
      return 22;
    case 2:
      return 23;
    case 3:
      return 24;
    case 4:
      return 6;
    default:
      return 0;
  }
}

void ScreenShot(platform::SceneObject* gameObject,
                ui::ScreenShot::FinishedCallback finishedCallback, ShotOffset offset) {
  if (gameObject == nullptr) return;
  Capture(gameObject, gameObject->GetWorld().GetFolders().persistent.string(),
          std::move(finishedCallback), offset);
}

void ScreenShotCustomPath(platform::SceneObject* gameObject, std::optional<std::string> path,
                          ui::ScreenShot::FinishedCallback finishedCallback, ShotOffset offset) {
  if (gameObject == nullptr) return;
  // No path means the persistent folder; an empty one ends up there too, through Capture in the
  // component.
  Capture(gameObject, path ? *path : gameObject->GetWorld().GetFolders().persistent.string(),
          std::move(finishedCallback), offset);
}

void Share(platform::SceneObject* gameObject, int type, ShotOffset offset,
           platform::ScriptFunction successCallback, platform::ScriptFunction failedCallback,
           platform::ScriptFunction cancelCallback, platform::ScriptFunction shotFinishedCallback) {
  auto req = std::make_shared<ShareRequest>(
      ShareRequest{std::move(successCallback), std::move(failedCallback), std::move(cancelCallback),
                   std::move(shotFinishedCallback), type});
  if (gameObject == nullptr) return;
  app::GameMain* main = app::GameMain::Instance();
  net::ShareService* service =
      main != nullptr ? main->GetObject().GetComponent<net::ShareService>() : nullptr;
  // Without the service no picture is taken and none of the four callbacks is called.
  if (service == nullptr) return;
  // Set before the capture starts, so it is in place when the share is sent. States other than 1,
  // 2 and 3 call nothing.
  service->SetShareHandler([req](int, int state, int target, const net::ShareResult& result) {
    switch (state) {
      case 1:
        // The answer's text only: its table may carry account data.
        Console::LogError("share result :");
        Console::LogError(
            nlohmann::json{{"state", state}, {"platform", target}, {"msg", result.strMsg}}.dump());
        req->success.Call();
        break;
      case 2:
        Console::LogError("fail! throwable stack = " + result.strStack +
                          "; error msg = " + result.strMsg);
        req->failed.Call();
        break;
      case 3:
        Console::LogError("cancel !");
        req->cancel.Call();
        break;
      default:
        break;
    }
  });
  // The capture ends later than this call, so the service is held as a Ref and looked up again
  // before sharing.
  platform::Ref<net::ShareService> serviceRef(service);
  ui::ScreenShot::FinishedCallback onShot([req, serviceRef](std::string path) {
    const int target = SharePlatformOf(req->type);
    if (target != 0 && !path.empty()) {
      if (net::ShareService* s = serviceRef.Get()) s->Share(target, net::ShareContent{path, 2});
    } else if (target != 0) {
      Console::LogError("Share: no picture was written; nothing shared");
    }
    // Runs whether or not anything was shared: an unknown type such as 5 maps to 0, yet the
    // picture is still taken.
    req->shotFinished.Call();
  });
  ScreenShot(gameObject, std::move(onShot), offset);
}

void InitShareService() {
  if (app::AppConst::IsSDKInited) return;
  app::GameMain* main = app::GameMain::Instance();
  // Leaves the flag unset, so a later call can try again once the main object exists.
  if (main == nullptr) return;
  net::ShareService* service = main->GetObject().AddComponent<net::ShareService>();
  net::SDKManager::shareService = service;
  app::AppConst::IsSDKInited = true;
}

}  // namespace UIHelper

}  // namespace ui
