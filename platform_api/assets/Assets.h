// The World's asset registry. Every asset loaded from an archive or from the packaged resources
// is held here, so it stays loaded after its archive is unloaded and after its callers let go,
// until UnloadUnused finds that nothing else holds it. The registry also knows the archives that
// are loaded, where object templates look for the assets they refer to.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform_api/assets/Asset.h"

namespace platform {

class Archive;
class World;

class Assets : public std::enable_shared_from_this<Assets> {
 public:
  explicit Assets(World& world) : m_rWorld(world) {}
  static Assets& Of(World& world);

  World& GetWorld() const { return m_rWorld; }

  void Hold(const std::shared_ptr<Asset>& asset);
  bool IsHeld(const Asset* pAsset) const;
  std::size_t HeldCount() const { return m_kHeld.size(); }
  // Drops every held asset that nobody else holds, also those only held by other unused assets
  // (a texture of an unused sprite). Returns how many were dropped.
  std::size_t UnloadUnused();
  // Stops holding the given assets (an archive unloaded with its objects).
  void Release(const std::vector<std::weak_ptr<Asset>>& kAssets);

  // Loaded archives, in load order. The registry holds each until it is unloaded.
  void AddArchive(const std::shared_ptr<Archive>& archive);
  void RemoveArchive(const Archive* pArchive);
  std::vector<std::shared_ptr<Archive>> LoadedArchives() const;

 private:
  World& m_rWorld;
  std::vector<std::shared_ptr<Asset>> m_kHeld;
  std::vector<std::shared_ptr<Archive>> m_kArchives;
};

}  // namespace platform
