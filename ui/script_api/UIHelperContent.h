// UIHelper, content family: labels and their texts, images and sprites, colours, text effects,
// particle colours and the two gray-out pairs (by material, by tint).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/tables/LanguageTable.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Image.h"
#include "ui/script_api/UIHelper.h"

namespace ui {

// A label effect that builds the shown text itself from the raw text the scripts set (the
// hyperlink text); SetLabelText hands it the text unchanged.
class IOrginTextReceiver {
 public:
  virtual ~IOrginTextReceiver() = default;
  virtual void SetOrginText(const std::string& strText) = 0;
};

// The head-icon decoration's doors (installed by the decoration; nothing happens before).
using HeadIconHook = std::function<void(platform::Image* pImage, int iTypeIndex)>;
void SetHeadIconHooks(HeadIconHook genHead, HeadIconHook genHeadFrame);

}  // namespace ui

namespace ui::UIHelper {

inline constexpr const char* kGrayMaterial = "Effect/Gray/UISprites_DefaultGray";

void SetLabelText(platform::SceneObject* kObj, const std::optional<std::string>& strText);
void SetLabelTextReplaceN(platform::SceneObject* kObj);
// Line breaks every `count` UTF-16 units (a surrogate pair is never split); count < 2: unchanged.
std::string LineSeed(const std::string& str, int count);
std::string BreakingSpaceToNonBreak(const std::string& str);
void SetTextAlignment(platform::SceneObject* kObj, int type);
// Base64 of a gzip stream, decompressed to text; null for a missing or empty text, and (with a
// console warning) for text that is not Base64 or a stream that does not inflate.
std::optional<std::string> DecompressGZip(const std::optional<std::string>& info);
std::shared_ptr<app::LanguageTable> ReadLanguageTable(const std::string& strName);
std::string GetVersionString();

void SetImage(platform::SceneObject* kObj, const std::string& strName);
void SetImageAndSetNativeRatio(platform::SceneObject* kObj, const std::string& strName);
void SetImageAndSetNativeRatioHeight(platform::SceneObject* kObj, const std::string& strName);
void SetImage0(platform::SceneObject* kObj, const std::string& strName, int nSetNativeRatio);
void SetCoverImage(platform::SceneObject* kObj, const std::string& strName,
                   const std::string& baseStrName);
void SetImageNativeRatio(platform::Image* img, int type);
void SetNativeSize(platform::SceneObject* kObj);
void SetRawImage(platform::SceneObject* kObj, const std::string& strName);
void SetWWWImage(platform::SceneObject* kObj, const std::string& url);
void SetMaterialTexture(platform::SceneObject* kObj, const std::string& path);
void SetProgressValue(platform::SceneObject* kObj, float fVal);
void SetImageRaycastTargetValue(platform::SceneObject* kObj, bool value);
void SetImageAlpha(platform::SceneObject* kObj, float a);
void GenHead(platform::SceneObject* target, int typeIndex);
void GenHeadFrame(platform::SceneObject* target, int typeIndex);

void SetColor(platform::SceneObject* kObj, const std::string& hex);
void SetOutlineColor(platform::SceneObject* kObj, const std::string& hex);
void SetParticleColor(platform::SceneObject* kObj, const std::string& hex);
void ChangeTextTwoColorAble(platform::SceneObject* kObj, bool enabled);
void SetTextTwoColorColor(platform::SceneObject* kObj, const std::string& hex1,
                          const std::string& hex2);

void SetImagesGray(platform::SceneObject* kObj);
void ReliveImagesGray(platform::SceneObject* kObj);
void SetImagesGrayColor(platform::SceneObject* kObj);
void ReliveImagesGrayColor(platform::SceneObject* kObj);

}  // namespace ui::UIHelper
