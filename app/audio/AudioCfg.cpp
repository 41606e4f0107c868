/*
 * Turns the JSON text of an audio table into typed entries with resolved clips. The registered
 * decoder hands its bytes and asset source to the parser, which rejects the table as a whole only
 * when its outer shape is wrong and otherwise judges it entry by entry. Entries keep their order
 * in the text and repeated ids are kept, so choosing between duplicates is left to the reader of
 * the list.
 */
#include "app/audio/AudioCfg.h"

#include <nlohmann/json.hpp>

#include "app/log/AppLog.h"
#include "platform_api/files/Folders.h"

namespace app {
namespace {

// Writes eType only on success. The number 100 and the text "EVENT" give the same type, while
// 100.0 (not an integer in JSON terms) and "event" are refused.
bool ReadType(const nlohmann::json& j, AudioEventType& eType) {
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v != 0 && v != 100 && v != 1000) return false;
    eType = static_cast<AudioEventType>(v);
    return true;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "BUTTON_CLICK")
      eType = AudioEventType::BUTTON_CLICK;
    else if (s == "EVENT")
      eType = AudioEventType::EVENT;
    else if (s == "BACK_GROUND")
      eType = AudioEventType::BACK_GROUND;
    else
      return false;
    return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<AudioCfg> AudioCfg::FromJson(const std::string& strText,
                                             platform::AssetSource* pSource, std::string* pError) {
  // With exceptions switched off, malformed text yields a discarded value. That is no object, so
  // it ends in the same error as a wrong shape.
  const nlohmann::json doc = nlohmann::json::parse(strText, nullptr, false);
  if (!doc.is_object() || !doc.contains("AudioData") || !doc["AudioData"].is_array()) {
    if (pError) *pError = "an audio table needs \"AudioData\" as a list";
    return nullptr;
  }
  auto cfg = std::make_shared<AudioCfg>();
  std::size_t index = 0;
  for (const nlohmann::json& e : doc["AudioData"]) {
    // Counts skipped entries too, so the zero-based number in a warning is the position in the
    // JSON list.
    const std::string where = "audio table entry " + std::to_string(index++);
    ItemInfo item;
    if (!e.is_object() || !e.contains("ID") || !e["ID"].is_number_integer() ||
        !e.contains("Type") || !ReadType(e["Type"], item.Type)) {
      applog::Warning(where + " skipped: it needs an integer \"ID\" and a known \"Type\"");
      continue;
    }
    // Read as 64 bits so that the range is checked before narrowing: 2147483648 is skipped instead
    // of becoming a negative id.
    const auto id = e["ID"].get<std::int64_t>();
    if (id < INT32_MIN || id > INT32_MAX) {
      applog::Warning(where + " skipped: \"ID\" is out of range");
      continue;
    }
    item.ID = static_cast<std::int32_t>(id);
    if (auto it = e.find("Clip"); it != e.end() && !it->is_null()) {
      const nlohmann::json& ref = *it;
      if (!ref.is_object() || !ref.contains("$asset") || !ref["$asset"].is_string()) {
        applog::Warning(where + ": \"Clip\" is no asset reference");
      } else {
        const std::string path = ref["$asset"].get<std::string>();
        if (!platform::IsSafeRelativePath(path)) {
          applog::Warning(where + ": clip path refused: " + path);
        } else if (pSource != nullptr) {
          item.Clip = platform::AssetAs<platform::AudioClip>(
              pSource->ResolveReference(path, platform::AssetType::Of<platform::AudioClip>()));
          if (!item.Clip) applog::Warning(where + ": clip not found: " + path);
        }
      }
    }
    cfg->AudioData.push_back(std::move(item));
  }
  return cfg;
}

void AudioCfg::RegisterAssetType() {
  platform::AssetDecoders::Register(
      platform::AssetType::Of<AudioCfg>(), {"json"},
      [](const platform::DecodeInput& in, std::string* pError) -> std::shared_ptr<platform::Asset> {
        return FromJson(in.bytes, &in.source, pError);
      });
}

}  // namespace app
