// An asset archive: a zip file (libzip) whose entries are the assets of one resource folder or
// one resource, named by their lower-case asset path with an extension telling their type
// (AssetDecoders.h), in the archive's order. The zip comment holds the archive's header,
// {"format": 1, "name": "<its archive name>"}; a zip without it is not an archive of ours.
//
// A loaded archive is held by the World's asset registry until Unload; the assets loaded from it
// are held there too, so Unload(false) keeps them alive. Loads "from a file" read the whole file;
// the over-frames loads complete at the start of the next frame (AsyncTasks.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"
#include "platform_api/assets/AssetDecoders.h"
#include "platform_api/core/Object.h"
#include "platform_api/routine/AsyncOperation.h"

struct zip;

namespace platform {

class Archive;
class Assets;
class World;

class ArchiveLoadRequest : public AsyncOperation {
 public:
  std::shared_ptr<Archive> archive;  // null when the load failed
};

class AllAssetsRequest : public AsyncOperation {
 public:
  std::vector<std::shared_ptr<Asset>> allAssets;
  std::shared_ptr<Asset> asset;  // the first of them, or null
};

class Archive final : public Object,
                      public AssetSource,
                      public std::enable_shared_from_this<Archive> {
 public:
  static constexpr int kFormat = 1;
  static constexpr std::uint64_t kMaxEntrySize = 256ull << 20;
  static constexpr std::size_t kMaxEntries = 100000;

  ~Archive() override;

  // Parses archive bytes without registering them anywhere (tools, checks). Null and *pError
  // when the bytes are not an intact archive.
  static std::shared_ptr<Archive> Open(std::vector<std::uint8_t> bytes, std::string* pError);
  // Loads and registers. A missing file gives null quietly; a damaged one null and an error log.
  static std::shared_ptr<Archive> LoadFromFile(World& world, const std::string& strPath);
  static std::shared_ptr<Archive> LoadFromMemory(World& world, std::vector<std::uint8_t> bytes);
  static std::shared_ptr<ArchiveLoadRequest> LoadFromFileAsync(World& world, std::string strPath);
  static std::shared_ptr<ArchiveLoadRequest> LoadFromMemoryAsync(World& world,
                                                                 std::vector<std::uint8_t> bytes);

  // The archive name it was built under, e.g. "localization.ab".
  const std::string& Name() const { return m_strName; }
  // True until Unload.
  bool IsLoaded() const { return m_bLoaded; }

  // Full asset paths in the archive's order.
  const std::vector<std::string>& GetAllAssetNames() const { return m_kNames; }
  bool Contains(const std::string& strName) const;
  // The asset by its full path, its path without extension, or its file name (with or without
  // extension), case-insensitively, as the type; the same object while it is alive. Null when
  // unloaded, not found or not readable as the type.
  std::shared_ptr<Asset> LoadAsset(const std::string& strName,
                                   const AssetType& type = AssetType::Any());
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& strName) {
    return AssetAs<T>(LoadAsset(strName, AssetType::Of<T>()));
  }
  // Every entry readable as the type (Any: every entry as its natural type), in archive order.
  std::vector<std::shared_ptr<Asset>> LoadAllAssets(const AssetType& type = AssetType::Any());
  std::shared_ptr<AllAssetsRequest> LoadAllAssetsAsync(const AssetType& type = AssetType::Any());
  // Forgets the archive. The assets loaded from it stay, unless bUnloadAllLoadedObjects: then
  // the registry stops holding them (they go once nobody else holds them).
  void Unload(bool bUnloadAllLoadedObjects);

  // The stored bytes of an entry (full path), or none.
  std::optional<std::string> ReadEntry(const std::string& strEntry);

  // AssetSource
  std::shared_ptr<Asset> LoadEntry(const std::string& strEntry, const AssetType& type) override;
  std::shared_ptr<Asset> ResolveReference(const std::string& strPath,
                                          const AssetType& type) override;
  std::string Describe() const override { return "archive " + m_strName; }

 private:
  Archive() = default;
  static std::shared_ptr<Archive> Register(World& world, std::shared_ptr<Archive> archive);
  // The entry this archive holds for a reference path (without extension) and type, or "".
  std::string FindEntryFor(const std::string& strLowerPath, const AssetType& type) const;

  zip* m_pZip = nullptr;
  std::vector<std::uint8_t> m_kBytes;
  std::string m_strName;
  std::vector<std::string> m_kNames;
  std::map<std::string, std::uint64_t> m_kIndex;
  std::map<std::string, std::weak_ptr<Asset>> m_kLoaded;  // "entry|Type" -> asset
  std::weak_ptr<Assets> m_kRegistry;
  bool m_bLoaded = true;
};

}  // namespace platform
