/*
 * Fills in labels, images, colours and text effects for the scripts. Most operations look up one
 * component with Target, return silently when it is absent, and then write to it; sprites pass
 * through SetImage0 or SetCoverImage to the image loader. Colour texts go through GetColorByStr,
 * which also overwrites the shared color() value and throws on a bad text. The gray-out operations
 * work on a whole subtree and come in pairs, one swapping the material and one the tint.
 */
#include "ui/script_api/UIHelperContent.h"

#include <vector>

#include "app/assets/ImageLoader.h"
#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "app/files/GZip.h"
#include "app/files/TextEncoding.h"
#include "app/tables/ReadLanguageTable.h"
#include "platform_api/crypto/Base64.h"
#include "platform_api/log/Console.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/ui/Mask.h"
#include "platform_api/ui/MeshEffects.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/Text.h"
#include "ui/images/AsyncImageDownload.h"

namespace ui {
namespace {

// Built on first use, so a hook can be installed even during static initialisation elsewhere.
HeadIconHook& GenHeadHook() {
  static HeadIconHook hook;
  return hook;
}
HeadIconHook& GenHeadFrameHook() {
  static HeadIconHook hook;
  return hook;
}

// The search resumes after the inserted text, so a replacement is never scanned again. The from
// text must not be empty, because an empty one matches at every position and the loop would not
// end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

}  // namespace

// An empty function switches the decoration off again, since GenHead and GenHeadFrame test the
// hook before each call.
void SetHeadIconHooks(HeadIconHook genHead, HeadIconHook genHeadFrame) {
  GenHeadHook() = std::move(genHead);
  GenHeadFrameHook() = std::move(genHeadFrame);
}

}  // namespace ui

namespace ui::UIHelper {

using platform::SceneObject;

// A missing or empty text leaves the label as it is, so this cannot clear a label. For a plain
// label the two characters backslash and n become a real line break, and every blank becomes a
// no-break space.
void SetLabelText(SceneObject* kObj, const std::optional<std::string>& strText) {
  if (kObj == nullptr || !strText || strText->empty()) return;
  auto* label = Target<platform::Text>(kObj);
  if (label == nullptr) return;
  if (auto* receiver = Target<IOrginTextReceiver>(kObj)) {
    receiver->SetOrginText(*strText);
    return;
  }
  std::string text = *strText;
  ReplaceAll(text, "\\n", "\n");
  ReplaceAll(text, " ", no_breaking_space);
  label->SetText(std::move(text));
}

// Works on the text already in the label and leaves its blanks breakable, unlike SetLabelText.
void SetLabelTextReplaceN(SceneObject* kObj) {
  auto* label = Target<platform::Text>(kObj);
  if (label == nullptr) return;
  std::string text = label->GetText();
  ReplaceAll(text, "\\n", "\n");
  label->SetText(std::move(text));
}

// The break itself counts as one of the count units, so a full line shows count - 1 of them:
// "abcdefgh" with 4 breaks at 3 and 7 and gives "abc", "def", "gh". The loop stops when only one
// unit would follow the break, so "abcd" with 4 stays whole.
std::string LineSeed(const std::string& str, int count) {
  if (count < 2) return str;
  std::u16string s = app::Utf8ToUtf16(str);
  std::size_t pos = static_cast<std::size_t>(count - 1);
  while (pos + 1 < s.size()) {
    // Never between the two halves of a surrogate pair: the break goes after the pair.
    std::size_t at = pos;
    if (at > 0 && s[at] >= 0xDC00 && s[at] <= 0xDFFF && s[at - 1] >= 0xD800 && s[at - 1] <= 0xDBFF)
      ++at;
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), u'\n');
    pos = at + static_cast<std::size_t>(count);
  }
  return app::Utf16ToUtf8(s);
}

std::string BreakingSpaceToNonBreak(const std::string& str) {
  std::string s = str;
  ReplaceAll(s, " ", no_breaking_space);
  return s;
}

void SetTextAlignment(SceneObject* kObj, int type) {
  auto* label = Target<platform::Text>(kObj);
  if (label == nullptr) return;
  if (type == 1) label->SetAlignment(platform::TextAlign::MiddleLeft);
  if (type == 2) label->SetAlignment(platform::TextAlign::MiddleCenter);
}

std::optional<std::string> DecompressGZip(const std::optional<std::string>& info) {
  if (!info || info->empty()) return std::nullopt;
  const auto bytes = platform::Base64Decode(*info);
  if (!bytes) {
    platform::Console::LogWarning("DecompressGZip: the text is not Base64");
    return std::nullopt;
  }
  std::string why;
  const auto out = app::Gunzip(*bytes, app::kGunzipCap, &why);
  if (!out) {
    platform::Console::LogWarning("DecompressGZip: " + why);
    return std::nullopt;
  }
  // Built from the byte range, so zero bytes inside the data do not cut the text short.
  return std::string(out->begin(), out->end());
}

std::shared_ptr<app::LanguageTable> ReadLanguageTable(const std::string& strName) {
  return app::ReadLanguageTable(strName);
}

std::string GetVersionString() {
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  return res != nullptr ? res->GetVersionString() : "No Version Info";
}

void SetImage(SceneObject* kObj, const std::string& strName) { SetImage0(kObj, strName, 0); }
void SetImageAndSetNativeRatio(SceneObject* kObj, const std::string& strName) {
  SetImage0(kObj, strName, 1);
}
void SetImageAndSetNativeRatioHeight(SceneObject* kObj, const std::string& strName) {
  SetImage0(kObj, strName, 2);
}

// The three sprite setters above differ only in the ratio mode they pass: 0, 1 or 2. A missing
// object is logged with the sprite name, while an object without an Image is skipped silently.
void SetImage0(SceneObject* kObj, const std::string& strName, int nSetNativeRatio) {
  if (kObj == nullptr || kObj->IsDestroying()) {
    platform::Console::LogWarning("SetImage0: the object is missing, sprite " + strName);
    return;
  }
  auto* img = Target<platform::Image>(kObj);
  if (img == nullptr) return;
  app::ImageLoader::LoadImage(img, strName, nSetNativeRatio, "");
}

void SetCoverImage(SceneObject* kObj, const std::string& strName, const std::string& baseStrName) {
  if (kObj == nullptr || kObj->IsDestroying()) {
    platform::Console::LogWarning("SetCoverImage: the object is missing, sprite " + strName);
    return;
  }
  auto* img = Target<platform::Image>(kObj);
  if (img == nullptr) return;
  app::ImageLoader::LoadImage(img, strName, 0, baseStrName);
}

// The shared scratch vector is lent to the call, so a value kept in v2ComTmp() must not be
// expected to survive it.
void SetImageNativeRatio(platform::Image* img, int type) {
  app::SetImageNativeRatio(img, type, &v2ComTmp());
}

void SetNativeSize(SceneObject* kObj) {
  if (auto* img = Target<platform::Image>(kObj)) img->SetNativeSize();
}

void SetRawImage(SceneObject* kObj, const std::string& strName) {
  auto* raw = Target<platform::RawImage>(kObj);
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  if (raw == nullptr || res == nullptr) return;
  raw->SetTexture(res->LoadTexture(strName));
}

void SetWWWImage(SceneObject* kObj, const std::string& url) {
  auto* img = Target<platform::Image>(kObj);
  if (img == nullptr) return;
  AsyncImageDownload::GetInstance(kObj->GetWorld())->SetAsyncImage(url, img);
}

void SetMaterialTexture(SceneObject* kObj, const std::string& path) {
  auto* renderer = Target<platform::MeshRenderer>(kObj);
  if (renderer == nullptr) return;
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  std::shared_ptr<platform::Texture2D> tex = res != nullptr ? res->LoadTexture(path) : nullptr;
  // A missing resource manager ends here too, with the same warning as a texture that did not
  // load.
  if (!tex) {
    platform::Console::LogWarning("Cannot find the sprite or altas'sprite --> " + path);
    return;
  }
  if (auto mat = renderer->GetMaterial()) mat->SetMainTexture(tex);
}

void SetProgressValue(SceneObject* kObj, float fVal) {
  if (auto* img = Target<platform::Image>(kObj)) img->SetFillAmount(fVal);
}

void SetImageRaycastTargetValue(SceneObject* kObj, bool value) {
  if (auto* img = Target<platform::Image>(kObj)) img->SetRaycastTarget(value);
}

void SetImageAlpha(SceneObject* kObj, float a) {
  auto* img = Target<platform::Image>(kObj);
  if (img == nullptr) return;
  platform::Color c = img->GetColor();
  c.a = a;
  img->SetColor(c);
}

void GenHead(SceneObject* target, int typeIndex) {
  auto* img = Target<platform::Image>(target);
  if (img != nullptr && GenHeadHook()) GenHeadHook()(img, typeIndex);
}

void GenHeadFrame(SceneObject* target, int typeIndex) {
  auto* img = Target<platform::Image>(target);
  if (img != nullptr && GenHeadFrameHook()) GenHeadFrameHook()(img, typeIndex);
}

void SetColor(SceneObject* kObj, const std::string& hex) {
  auto* g = Target<platform::Graphic>(kObj);
  if (g == nullptr) return;
  g->SetColor(GetColorByStr(hex));
}

void SetOutlineColor(SceneObject* kObj, const std::string& hex) {
  auto* o = Target<platform::Outline>(kObj);
  if (o == nullptr) return;
  o->SetEffectColor(GetColorByStr(hex));
}

void SetParticleColor(SceneObject* kObj, const std::string& hex) {
  auto* p = Target<platform::ParticleSystem>(kObj);
  if (p == nullptr) return;
  p->startColor = GetColorByStr(hex);
}

void ChangeTextTwoColorAble(SceneObject* kObj, bool enabled) {
  if (auto* g = Target<platform::TwoColorGradient>(kObj)) g->SetEnabled(enabled);
}

void SetTextTwoColorColor(SceneObject* kObj, const std::string& hex1, const std::string& hex2) {
  auto* g = Target<platform::TwoColorGradient>(kObj);
  if (g == nullptr) return;
  // Both texts are parsed before anything is written, so a bad second one leaves the gradient as
  // it was.
  const platform::Color top = GetColorByStr(hex1);
  const platform::Color bottom = GetColorByStr(hex2);
  g->SetTopColor(top);
  g->SetBottomColor(bottom);
}

namespace {

// Tells whether the image shares its object with a Mask; SetImagesGray and both tint operations
// leave such images alone.
bool Masked(const platform::Image& img) {
  return img.GetObject().GetComponent<platform::Mask>() != nullptr;
}

void SwitchGradients(SceneObject& o, bool bIncludeInactive, bool bOn) {
  for (auto* g : o.GetComponentsInChildren<platform::TwoColorGradient>(bIncludeInactive))
    g->SetEnabled(bOn);
}

// The weak pointer lets the grayed images share one material without this cache keeping it loaded:
// once the last user lets go, the next call loads it again. Without a resource manager the result
// is null and nothing is remembered.
std::shared_ptr<platform::Material> GrayMaterial() {
  static std::weak_ptr<platform::Material> kept;
  if (auto m = kept.lock()) return m;
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  if (res == nullptr) return nullptr;
  std::shared_ptr<platform::Material> m = res->LoadMaterial(kGrayMaterial);
  kept = m;
  return m;
}

}  // namespace

void SetImagesGray(SceneObject* kObj) {
  if (kObj == nullptr) return;
  const auto images = kObj->GetComponentsInChildren<platform::Image>(false);
  SwitchGradients(*kObj, false, false);
  const std::shared_ptr<platform::Material> gray = GrayMaterial();
  for (platform::Image* img : images) {
    if (!Masked(*img)) img->SetMaterial(gray);
  }
}

// Every image found loses its material, also one with a Mask or a material of its own, and every
// gradient found is switched on whatever its state was before.
void ReliveImagesGray(SceneObject* kObj) {
  if (kObj == nullptr) return;
  SwitchGradients(*kObj, false, true);
  for (platform::Image* img : kObj->GetComponentsInChildren<platform::Image>(false))
    img->SetMaterial(nullptr);
}

// Inactive objects are tinted as well. AC is 172, so each channel becomes 172 / 255, about 0.675,
// while the image keeps its own alpha so that translucent images stay translucent.
void SetImagesGrayColor(SceneObject* kObj) {
  if (kObj == nullptr) return;
  SwitchGradients(*kObj, true, false);
  const platform::Color gray = GetColorByStr("ACACACFF");
  for (platform::Image* img : kObj->GetComponentsInChildren<platform::Image>(true)) {
    if (Masked(*img) || img->Type() == platform::ImageType::Filled) continue;
    img->SetColor({gray.r, gray.g, gray.b, img->GetColor().a});
  }
}

// Sets opaque white rather than an earlier tint, so the alpha is reset too.
void ReliveImagesGrayColor(SceneObject* kObj) {
  if (kObj == nullptr) return;
  SwitchGradients(*kObj, false, true);
  const platform::Color white = GetColorByStr("FFFFFFFF");
  for (platform::Image* img : kObj->GetComponentsInChildren<platform::Image>(false)) {
    if (!Masked(*img)) img->SetColor(white);
  }
}

}  // namespace ui::UIHelper
