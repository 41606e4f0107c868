/*
 * Turns the bytes of a stored entry into an asset by way of one table, which maps asset types to
 * decoders by extension, and some extensions to a natural type. Decode settles the type, picks the
 * decoder for the extension or else the type's "*" one, and names the result. Sprites and atlases
 * get their texture back through the entry's source, so one decode can start another. The table is
 * shared by the whole process and has no lock, so Register must not overlap with lookups on other
 * threads.
 */
#include "platform_api/assets/AssetDecoders.h"

#include <map>
#include <nlohmann/json.hpp>
#include <span>

#include "platform_api/assets/ArchiveManifest.h"
#include "platform_api/audio/AudioClip.h"
#include "platform_api/anim/AnimatorController.h"
#include "platform_api/assets/Material.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/assets/Sprite.h"
#include "platform_api/assets/TextAsset.h"
#include "platform_api/assets/Texture2D.h"

namespace platform {
namespace {

// The decoders of one asset type. Keys are compared exactly, so they must have the form of
// DecodeInput::strExtension: lower case, without the dot.
struct TypeEntry {
  AssetType type;
  std::map<std::string, AssetDecoder> byExtension;  // "*" for any
};

struct Table {
  std::vector<TypeEntry> types;
  std::map<std::string, AssetType> natural;  // extension -> natural type
};

// A view of the string's bytes without a copy; the string must outlive it.
std::span<const std::uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Succeeds only for an array of exactly n numbers. On failure out may be partly written: [1, 2,
// "x", 4] stores 1 and 2 and then returns false, so callers must not use it.
bool ReadFloats(const nlohmann::json& j, std::size_t n, float* out) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Reads the atlas as a whole or not at all: one malformed sprite, or one that Sprite::Create turns
// down, fails the entire atlas.
std::shared_ptr<Asset> DecodeAtlas(const DecodeInput& in, std::string* pError) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Asset> {
    if (pError) *pError = why;
    return nullptr;
  };
  const nlohmann::json doc = nlohmann::json::parse(in.bytes, nullptr, false);
  if (!doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string() ||
      !doc.contains("sprites") || !doc["sprites"].is_array()) {
    return fail("a sprite atlas needs \"texture\" and \"sprites\"");
  }
  // The folder keeps its slash: "ui/atlas/common.atlas" gives "ui/atlas/", so a texture
  // "common.png" is loaded as "ui/atlas/common.png". An entry without a folder gives "" and the
  // texture name is used as it is.
  const std::size_t slash = in.strEntry.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : in.strEntry.substr(0, slash + 1);
  // Loading through the source lets all sprites share one texture, the same object that a direct
  // load of the png gives while it is alive.
  auto texture = AssetAs<Texture2D>(
      in.source.LoadEntry(folder + doc["texture"].get<std::string>(), AssetType::Of<Texture2D>()));
  if (!texture)
    return fail("the atlas texture " + doc["texture"].get<std::string>() + " cannot be read");
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const auto& s : doc["sprites"]) {
    float rect[4];
    float pivot[2] = {0.5f, 0.5f};
    // A missing pivot keeps the centre set above, but a pivot that is present and malformed is an
    // error. The order matters too: "name" and "rect" are tested for presence before they are
    // indexed, since indexing a missing key of a const json is undefined.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("rect") ||
        !ReadFloats(s["rect"], 4, rect) ||
        (s.contains("pivot") && !ReadFloats(s["pivot"], 2, pivot))) {
      return fail("an atlas sprite needs \"name\" and \"rect\": [x, y, w, h]");
    }
    auto sprite = Sprite::Create(texture, Rect(rect[0], rect[1], rect[2], rect[3]),
                                 Vector2(pivot[0], pivot[1]));
    if (!sprite)
      return fail("the atlas sprite " + s["name"].get<std::string>() + " lies outside its texture");
    sprite->SetName(s["name"].get<std::string>());
    sprites.push_back(std::move(sprite));
  }
  return std::make_shared<SpriteAtlas>(std::move(sprites));
}

// Missing properties are passed on as a null json value, while properties of another type than
// object fail the material.
std::shared_ptr<Asset> DecodeMaterial(const DecodeInput& in, std::string* pError) {
  const nlohmann::json doc = nlohmann::json::parse(in.bytes, nullptr, false);
  if (!doc.is_object() || !doc.contains("shader") || !doc["shader"].is_string() ||
      (doc.contains("properties") && !doc["properties"].is_object())) {
    if (pError) *pError = "a material needs \"shader\" (and \"properties\" as an object)";
    return nullptr;
  }
  return std::make_shared<Material>(doc["shader"].get<std::string>(), doc.contains("properties")
                                                                          ? doc["properties"]
                                                                          : nlohmann::json());
}

// The table is a local static, built by the first caller, so Register also works from the static
// initialisers of other files.
Table& GetTable() {
  static Table table = [] {
    Table t;
    // Stores the same decoder under each listed extension. It appends without looking for an
    // existing entry, so a type should be added once here: FindType would never reach a second
    // entry.
    auto add = [&t](AssetType type, std::vector<std::string> exts, AssetDecoder d) {
      TypeEntry e{type, {}};
      for (auto& x : exts) e.byExtension[x] = d;
      t.types.push_back(std::move(e));
    };
    // The "*" key makes every entry readable as text, whatever its extension, which NaturalType
    // relies on for its fallback.
    add(AssetType::Of<TextAsset>(), {"*"},
        [](const DecodeInput& in, std::string*) { return std::make_shared<TextAsset>(in.bytes); });
    add(AssetType::Of<Texture2D>(), {"png"}, [](const DecodeInput& in, std::string* pError) {
      return Texture2D::DecodePng(Span(in.bytes), pError);
    });
    // Asks the source for the same entry again, this time as a Texture2D. That request goes to the
    // png decoder above and not back here, so the nesting ends after one step.
    add(AssetType::Of<Sprite>(), {"png"},
        [](const DecodeInput& in, std::string* pError) -> std::shared_ptr<Asset> {
          auto texture =
              AssetAs<Texture2D>(in.source.LoadEntry(in.strEntry, AssetType::Of<Texture2D>()));
          if (!texture) {
            if (pError) *pError = "the sprite's texture cannot be read";
            return nullptr;
          }
          return Sprite::Create(texture,
                                Rect(0, 0, static_cast<float>(texture->Width()),
                                     static_cast<float>(texture->Height())),
                                Vector2(0.5f, 0.5f));
        });
    add(AssetType::Of<SpriteAtlas>(), {"atlas"}, DecodeAtlas);
    add(AssetType::Of<Material>(), {"mat"}, DecodeMaterial);
    add(AssetType::Of<AnimatorController>(), {AnimatorController::kExtension},
        [](const DecodeInput& in, std::string* pError) -> std::shared_ptr<Asset> {
          return AnimatorController::Parse(in.bytes, in.strEntry, pError);
        });
    // Several types read "json", and the requested type alone decides between them. For the same
    // reason "json" has no natural type below: NaturalType looks at the content instead.
    add(AssetType::Of<ObjectTemplate>(), {"json"}, [](const DecodeInput& in, std::string* pError) {
      return ObjectTemplate::Decode(in, pError);
    });
    add(AssetType::Of<SceneAsset>(), {"json"},
        [](const DecodeInput& in, std::string* pError) { return SceneAsset::Decode(in, pError); });
    add(AssetType::Of<ArchiveManifest>(), {"json"}, [](const DecodeInput& in, std::string* pError) {
      return ArchiveManifest::Decode(in.bytes, pError);
    });
    add(AssetType::Of<AudioClip>(), {"wav"}, [](const DecodeInput& in, std::string* pError) {
      return AudioClip::DecodeWav(Span(in.bytes), pError);
    });
    t.natural.emplace("png", AssetType::Of<Texture2D>());
    t.natural.emplace("wav", AssetType::Of<AudioClip>());
    t.natural.emplace("atlas", AssetType::Of<SpriteAtlas>());
    t.natural.emplace("mat", AssetType::Of<Material>());
    t.natural.emplace(AnimatorController::kExtension, AssetType::Of<AnimatorController>());
    return t;
  }();
  return table;
}

// Returns a pointer into the vector of types, which is valid only until Register appends another
// type.
TypeEntry* FindType(const AssetType& type) {
  for (auto& e : GetTable().types) {
    if (e.type == type) return &e;
  }
  return nullptr;
}

}  // namespace

std::string ToLowerAscii(std::string s) {
  for (char& c : s) {
    // Changes A to Z only, whatever the locale, so the bytes of UTF-8 names pass through
    // untouched.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The name ends at the last dot of the file name, and dots in folders do not count:
// "ui.v1/Icon.big.PNG" gives "Icon.big" and "png", "ui.v1/readme" gives "readme" and "". Either
// output pointer may be null.
void SplitEntryName(const std::string& strEntry, std::string* pName, std::string* pExtension) {
  const std::size_t slash = strEntry.rfind('/');
  const std::string file = slash == std::string::npos ? strEntry : strEntry.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  if (pName) *pName = dot == std::string::npos ? file : file.substr(0, dot);
  if (pExtension) *pExtension = dot == std::string::npos ? "" : ToLowerAscii(file.substr(dot + 1));
}

// For a known type this replaces the decoders of the given extensions and keeps its others; an
// unknown type gets a new entry.
void AssetDecoders::Register(const AssetType& type, const std::vector<std::string>& kExtensions,
                             AssetDecoder decoder, bool bNatural) {
  TypeEntry* e = FindType(type);
  if (e == nullptr) {
    GetTable().types.push_back(TypeEntry{type, {}});
    e = &GetTable().types.back();
  }
  for (const auto& x : kExtensions) {
    e->byExtension[ToLowerAscii(x)] = decoder;
    // Assigns over an earlier natural type, so the latest registration wins; emplace would keep
    // the old one.
    if (bNatural) GetTable().natural.insert_or_assign(ToLowerAscii(x), type);
  }
}

std::optional<AssetType> AssetDecoders::TypeByName(const std::string& strName) {
  for (const auto& e : GetTable().types) {
    if (e.type.Name() == strName) return e.type;
  }
  return std::nullopt;
}

AssetType AssetDecoders::NaturalType(const std::string& strExtension, const std::string& bytes) {
  const Table& t = GetTable();
  // The table is asked before the content, so a type registered as natural for "json" takes
  // precedence over the classification below.
  if (auto it = t.natural.find(strExtension); it != t.natural.end()) return it->second;
  if (strExtension == "json") {
    switch (ObjectTemplate::Classify(bytes)) {
      case TreeKind::Template:
        return AssetType::Of<ObjectTemplate>();
      case TreeKind::Scene:
        return AssetType::Of<SceneAsset>();
      case TreeKind::None:
        break;
    }
  }
  return AssetType::Of<TextAsset>();
}

// Judges by type and extension alone; Decode can still fail on the bytes. Any is accepted because
// an entry without a better match falls back to text.
bool AssetDecoders::CanDecode(const AssetType& type, const std::string& strExtension) {
  if (type.IsAny()) return true;
  const TypeEntry* e = FindType(type);
  return e != nullptr &&
         (e->byExtension.count(strExtension) != 0 || e->byExtension.count("*") != 0);
}

std::shared_ptr<Asset> AssetDecoders::Decode(const AssetType& type, const DecodeInput& input,
                                             std::string* pError) {
  // Any is replaced by a concrete type first, because the table has decoders for concrete types
  // only.
  const AssetType actual = type.IsAny() ? NaturalType(input.strExtension, input.bytes) : type;
  TypeEntry* e = FindType(actual);
  if (e == nullptr) {
    if (pError) *pError = "no asset of type " + actual.Name() + " can be read";
    return nullptr;
  }
  // A decoder for the exact extension goes before the type's "*" decoder.
  auto it = e->byExtension.find(input.strExtension);
  if (it == e->byExtension.end()) it = e->byExtension.find("*");
  if (it == e->byExtension.end()) {
    if (pError) *pError = "a ." + input.strExtension + " file is no " + actual.Name();
    return nullptr;
  }
  std::shared_ptr<Asset> asset = it->second(input, pError);
  // A name the decoder has set itself is kept; otherwise the asset takes its file name.
  if (asset && asset->Name().empty()) asset->SetName(input.strName);
  // A decoder promises no more than an Asset, so the result is checked against the requested type.
  // A subclass passes.
  if (asset && !actual.Accepts(asset.get())) return nullptr;
  return asset;
}

}  // namespace platform
