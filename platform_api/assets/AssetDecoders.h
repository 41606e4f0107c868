// How stored entries become assets. The extension of an entry tells what it can be read as:
//   any file   TextAsset (its bytes)
//   .png       Texture2D, Sprite (the whole texture, pivot at the centre)
//   .atlas     SpriteAtlas: {"texture": "<png file in the same folder>",
//                            "sprites": [{"name": n, "rect": [x, y, w, h], "pivot": [px, py]}]}
//   .mat       Material: {"shader": s, "properties": {...}}
//   .controller AnimatorController (anim/AnimatorController.h)
//   .json      ObjectTemplate or SceneAsset (ObjectTemplate.h), besides TextAsset
//   .wav       AudioClip (audio/AudioClip.h)
// Asked for any type, an entry is its natural type: .png a Texture2D, .wav an AudioClip, .atlas
// a SpriteAtlas, .mat a Material, .controller an AnimatorController, .json an ObjectTemplate
// when its root holds "components" or "children", a SceneAsset when its root holds "objects",
// otherwise a TextAsset like every other file. Other parts of the client add their own types with
// Register.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"

namespace platform {

// Where an entry comes from (an archive, the packaged resources): it gives the entry's sibling
// entries and resolves the assets a template refers to.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The entry (full entry path) as the type, the same object while it is alive; null when
  // missing or not readable as the type.
  virtual std::shared_ptr<Asset> LoadEntry(const std::string& strEntry, const AssetType& type) = 0;
  // An asset a template refers to by resource path (folders and name, no extension), or null.
  virtual std::shared_ptr<Asset> ResolveReference(const std::string& strPath,
                                                  const AssetType& type) = 0;
  // For log lines, e.g. "archive ui/card.ab".
  virtual std::string Describe() const = 0;
};

struct DecodeInput {
  std::string strEntry;      // full entry path, e.g. "ui/atlas/common.png"
  std::string strName;       // the file name without folder and extension: "common"
  std::string strExtension;  // lower case, without the dot: "png" ("" when none)
  const std::string& bytes;
  AssetSource& source;
};

using AssetDecoder = std::function<std::shared_ptr<Asset>(const DecodeInput&, std::string* pError)>;

class AssetDecoders {
 public:
  // Adds (or replaces) the decoder of a type for the given extensions ("*": any extension).
  // With bNatural the type becomes the natural type of those extensions.
  static void Register(const AssetType& type, const std::vector<std::string>& kExtensions,
                       AssetDecoder decoder, bool bNatural = false);
  // A registered type by its simple name ("Sprite"), for references written in templates.
  static std::optional<AssetType> TypeByName(const std::string& strName);
  static AssetType NaturalType(const std::string& strExtension, const std::string& bytes);
  // A decoder of the type reads entries with that extension (Any: always).
  static bool CanDecode(const AssetType& type, const std::string& strExtension);
  // The entry as the type (Any: its natural type); null (and *pError) when it cannot be.
  static std::shared_ptr<Asset> Decode(const AssetType& type, const DecodeInput& input,
                                       std::string* pError);
};

// Splits an entry path into its name (file name without extension) and lower-case extension.
void SplitEntryName(const std::string& strEntry, std::string* pName, std::string* pExtension);
std::string ToLowerAscii(std::string s);

}  // namespace platform
