// The packaged resources of the installed application: a plain folder tree under the data folder,
// "<data>/Resources/", loaded by path without extension ("UI/Card" finds UI/Card.json) and by
// type. Names are matched exactly (case matters). Loaded assets are held by the World's asset
// registry like archive assets; asking twice gives the same object while it is alive.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"
#include "platform_api/assets/AssetDecoders.h"
#include "platform_api/routine/AsyncOperation.h"

namespace platform {

class World;

class ResourceRequest : public AsyncOperation {
 public:
  std::shared_ptr<Asset> asset;  // null when nothing was found
};

class Resources final : public AssetSource {
 public:
  explicit Resources(World& world) : m_rWorld(world) {}
  static Resources& Of(World& world);

  std::filesystem::path Root() const;
  // The first file of the folder named like the path's last part that reads as the type; null
  // when there is none. A path that would leave the folder (absolute, "..") is refused with an
  // error log.
  std::shared_ptr<Asset> Load(const std::string& strPath, const AssetType& type = AssetType::Any());
  template <class T>
  std::shared_ptr<T> Load(const std::string& strPath) {
    return AssetAs<T>(Load(strPath, AssetType::Of<T>()));
  }
  // Done at the start of the next frame.
  std::shared_ptr<ResourceRequest> LoadAsync(const std::string& strPath,
                                             const AssetType& type = AssetType::Any());
  // Every file below the folder (sorted, depth first) that reads as the type (Any: each as its
  // natural type). Empty for a missing folder.
  std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& strPath,
                                              const AssetType& type = AssetType::Any());

  // AssetSource (entries are paths relative to Root() with their extension)
  std::shared_ptr<Asset> LoadEntry(const std::string& strEntry, const AssetType& type) override;
  std::shared_ptr<Asset> ResolveReference(const std::string& strPath,
                                          const AssetType& type) override {
    return Load(strPath, type);
  }
  std::string Describe() const override { return "packaged resources"; }

 private:
  World& m_rWorld;
  std::map<std::string, std::weak_ptr<Asset>> m_kLoaded;  // "entry|Type" -> asset
};

}  // namespace platform
