// The audio table asset: which clip plays for an event type and id. Stored as JSON (".json"
// entries asked for as AudioCfg):
//   {"AudioData": [{"ID": 1, "Type": 0, "Clip": {"$asset": "Audio/click", "type": "AudioClip"}}]}
// "Type" is the event type's number (0, 100, 1000) or name ("BUTTON_CLICK", "EVENT",
// "BACK_GROUND"). A clip reference is a resource path inside the content: absolute paths and ".."
// parts are refused. An entry that cannot be read is skipped with a warning; a clip that cannot
// be found leaves the entry without a clip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioMessages.h"
#include "platform_api/assets/Asset.h"
#include "platform_api/assets/AssetDecoders.h"
#include "platform_api/audio/AudioClip.h"

namespace app {

class AudioCfg final : public platform::Asset {
 public:
  struct ItemInfo {
    std::int32_t ID = 0;
    AudioEventType Type = AudioEventType::BUTTON_CLICK;
    std::shared_ptr<platform::AudioClip> Clip;
  };

  std::vector<ItemInfo> AudioData;

  // Null (and *pError) when the text is not an audio table; pSource resolves clip references.
  static std::shared_ptr<AudioCfg> FromJson(const std::string& strText,
                                            platform::AssetSource* pSource, std::string* pError);
  // Makes the type loadable from ".json" entries; once is enough, repeating does no harm.
  static void RegisterAssetType();
};

}  // namespace app
