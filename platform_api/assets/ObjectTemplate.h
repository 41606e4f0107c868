// Object templates and scenes: JSON trees of objects with their components.
//
//   object:   {"name": "Card", "active": true, "tag": "Untagged", "layer": 5,
//              "position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z],
//              "components": [{"type": "Image", "sprite": {"$asset": "UI/card", "type":
//              "Sprite"}}], "children": [object, ...]}          (every key optional)
//   template: one object (its root)
//   scene:    {"objects": [object, ...]}           (its root objects)
//
// Components are made by their registered type name (ComponentFactories.h). The assets the
// fields refer to are resolved when the template is loaded and held by it, so an instance can
// be made after the template's archive is unloaded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform_api/assets/Asset.h"
#include "platform_api/assets/AssetDecoders.h"

namespace platform {

class SceneObject;
class World;

enum class TreeKind { None, Template, Scene };

// The parsed tree and the assets it refers to; shared by templates and scenes.
class ObjectTree {
 public:
  const nlohmann::json& Data() const { return m_kData; }
  // The asset a {"$asset": ...} node names (null when not found at load time).
  std::shared_ptr<Asset> ReferencedAsset(const nlohmann::json& node) const;
  std::vector<std::shared_ptr<Asset>> ReferencedAssets() const;

 protected:
  // Checks the tree, resolves its asset references through the source (when given).
  bool Read(nlohmann::json kData, TreeKind eKind, AssetSource* pSource, const std::string& strName,
            std::string* pError);
  // Builds the objects of `roots` under pParent (null: as root objects), then their components.
  std::vector<SceneObject*> Build(World& world, const std::vector<const nlohmann::json*>& roots,
                                  SceneObject* pParent, bool bCloneNames,
                                  const std::string& strName) const;

  nlohmann::json m_kData;
  std::map<std::string, std::shared_ptr<Asset>> m_kRefs;  // "Type|path" -> asset
};

class ObjectTemplate final : public Asset, public ObjectTree {
 public:
  // What a JSON text holds: a template root, a scene, or neither.
  static TreeKind Classify(const std::string& bytes);
  static std::shared_ptr<ObjectTemplate> Decode(const DecodeInput& input, std::string* pError);
  // A template from a tree made in code; references resolve through pSource when given.
  static std::shared_ptr<ObjectTemplate> FromJson(nlohmann::json kRoot, std::string strName,
                                                  AssetSource* pSource = nullptr,
                                                  std::string* pError = nullptr);

  // A new instance named "<root name>(Clone)". Under pParent its local placement is the
  // template's; with bWorldPositionStays the template's placement is taken as world placement.
  SceneObject* Instantiate(World& world, SceneObject* pParent = nullptr,
                           bool bWorldPositionStays = false) const;
  // The stored fields of the first component of the type on the root object, or null.
  const nlohmann::json* RootComponentData(std::string_view strType) const;
};

class SceneAsset final : public Asset, public ObjectTree {
 public:
  static std::shared_ptr<SceneAsset> Decode(const DecodeInput& input, std::string* pError);
  static std::shared_ptr<SceneAsset> FromJson(nlohmann::json kScene, std::string strName,
                                              AssetSource* pSource = nullptr,
                                              std::string* pError = nullptr);
  // Makes the scene's root objects (names unchanged) in the World.
  std::vector<SceneObject*> Instantiate(World& world) const;
};

}  // namespace platform
