#include "ui/graphics/GenBlur.h"

#include <algorithm>

#include "app/config/AppConst.h"
#include "app/core/UiStatics.h"
#include "platform_api/render/Graphics.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/graphics/FullScreen.h"
#include "ui/graphics/RapidBlurEffect.h"
#include "ui/tween/TweenForPop.h"

namespace ui {

using platform::RenderTexture;

bool& GenBlur::bClose() { return app::UiStatics::GenBlurClose; }

void GenBlur::ResetStatics() {
  bClose() = false;
  trColor = {0, 0, 0, 0.7f};
  GeningCount = 0;
  _guideViewCanvasGroup = nullptr;
}

RapidBlurEffect* GenBlur::Effect() const {
  platform::Camera* camera = _camera.Get();
  return camera != nullptr ? camera->GetObject().GetComponent<RapidBlurEffect>() : nullptr;
}

void GenBlur::ShowGuide() {
  if (platform::CanvasGroup* g = _guideViewCanvasGroup.Get()) g->alpha = 1;
}

void GenBlur::OnCreate() {
  if (platform::SceneObject* parent = GetObject().Parent())
    _tweenForPop = parent->GetComponent<TweenForPop>();
  if (platform::SceneObject* cam = GetWorld().Find(kCameraPath))
    _camera = cam->GetComponent<platform::Camera>();
  _cg = GetObject().GetOrAddComponent<platform::CanvasGroup>();
  _ri = GetObject().GetOrAddComponent<platform::RawImage>();
  _ri.Get()->SetColor(bClose() ? trColor : color);
}

void GenBlur::OnEnable() {
  if (bClose()) return;
  if (platform::CanvasGroup* cg = _cg.Get()) cg->alpha = 0;
  Gen();
}

void GenBlur::Gen() {
  if (bClose()) return;
  StartRoutine(GenEx(), "GenEx");
}

void GenBlur::OnDisable() {
  if (bClose()) return;
  // The snapshot routine ends here, so its slot is given back once.
  StopRoutine("GenEx");
  if (bSelfGening) {
    bSelfGening = false;
    --GeningCount;
  }
  if (platform::RawImage* ri = _ri.Get()) ri->SetTexture(nullptr);
  if (RapidBlurEffect* rbe = Effect()) {
    rbe->SetEnabled(false);
    rbe->ReleaseOut();
  }
  if (_rt) RenderTexture::ReleaseTemporary(_rt);
  _rt.reset();
  ShowGuide();
}

platform::Routine GenBlur::GenEx() {
  while (GeningCount > 0) co_await platform::NextFrame{};
  ++GeningCount;
  bSelfGening = true;
  if (!_guideViewCanvasGroup) {
    if (platform::SceneObject* guide = GetWorld().Find(kGuideViewPath))
      _guideViewCanvasGroup = guide->GetComponent<platform::CanvasGroup>();
  }
  if (platform::CanvasGroup* g = _guideViewCanvasGroup.Get()) g->alpha = 0;
  co_await platform::EndOfFrame{};

  RapidBlurEffect* rbe = Effect();
  if (rbe != nullptr) {
    rbe->SetEnabled(true);
    rbe->ReleaseOut();
  }
  while ((rbe = Effect()) != nullptr && !rbe->rtOut) {
    if (!rbe->IsEnabled()) rbe->SetEnabled(true);
    co_await platform::NextFrame{};
  }
  if (rbe != nullptr) {
    const platform::Screen& screen = GetWorld().GetScreen();
    if (!_rt) {
      _rt = RenderTexture::GetTemporary(std::min(screen.Width() / 2, rbe->rtOut->Width()),
                                        std::min(screen.Height() / 2, rbe->rtOut->Height()));
    }
    platform::Graphics::Blit(*rbe->rtOut, *_rt);
    auto snapshot = std::make_shared<platform::Texture2D>(_rt->Width(), _rt->Height(),
                                                          platform::TextureFormat::RGB24);
    snapshot->ReadPixels(
        *_rt, {0, 0, static_cast<float>(_rt->Width()), static_cast<float>(_rt->Height())}, 0, 0);
    snapshot->Apply();
    platform::RawImage* ri = _ri.Get();
    if (ri != nullptr) {
      ri->SetTexture(snapshot);
      platform::RectTransform& rt = ri->GetRectTransform();
      if (platform::RectTransform* root = FullScreen::rtUIRoot.Get()) {
        const platform::Rect r = root->GetRect();
        rt.SetSizeWithCurrentAnchors(0, r.width);
        rt.SetSizeWithCurrentAnchors(1, r.height);
      }
      if (app::AppConst::IsIphoneX) {
        int count = 0;
        for (platform::SceneObject* o = &GetObject(); o != nullptr; o = o->Parent())
          count += static_cast<int>(o->GetComponents<GenBlur>().size());
        if (count == 1) rt.SetAnchoredPosition(FullScreen::v2XCenter);
      }
    }
    if (platform::CanvasGroup* cg = _cg.Get()) cg->alpha = 1;
    rbe->SetEnabled(false);
    ShowGuide();
    RenderTexture::ReleaseTemporary(_rt);
    _rt.reset();
    rbe->ReleaseOut();
  }
  co_await platform::NextFrame{};
  --GeningCount;
  bSelfGening = false;
}

void GenBlur::OnUpdate(float) {
  platform::SceneObject* parent = GetObject().Parent();
  if (parent == nullptr || parent->GetComponent<TweenForPop>() == nullptr || _scale.x == 1) return;
  const platform::Vector3 s = parent->GetTransform().LocalScale();
  if (s.x == 0 || s.y == 0) return;
  _scale = {1 / s.x, 1 / s.y, _scale.z};
  GetTransform().SetLocalScale(_scale);
}

platform::Component* GenBlur::CloneInto(platform::SceneObject& kTarget,
                                        const platform::CloneMap&) const {
  auto* c = CloneAs<GenBlur>(kTarget);
  c->color = color;
  return c;
}

}  // namespace ui
