/*
 * Finds files under the resource folder, decodes them and remembers the results. Load matches a
 * name without extension within one folder and LoadAll walks a whole subtree, but both hand each
 * file to LoadEntry, which does the reading and caching. LoadAsync runs the same Load later as a
 * task. Refused paths and decoding errors are logged, and a load that fails gives null or is left
 * out of the list.
 */
#include "platform_api/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform_api/assets/Assets.h"
#include "platform_api/files/Folders.h"
#include "platform_api/log/Console.h"
#include "platform_api/routine/AsyncTasks.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

bool IsHidden(const std::filesystem::path& p) {
  const std::string n = p.filename().string();
  return !n.empty() && n.front() == '.';
}

// Files below a folder, sorted by name, each folder's files before its subfolders.
void ListFiles(const std::filesystem::path& dir, const std::string& prefix,
               std::vector<std::string>& out) {
  // With an error code the iterator does not throw; a missing folder sets it and the loop ends
  // with nothing listed.
  std::error_code ec;
  std::vector<std::filesystem::path> files, dirs;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsHidden(it->path())) continue;
    if (it->is_directory(ec)) {
      dirs.push_back(it->path());
    } else if (it->is_regular_file(ec)) {
      files.push_back(it->path());
    }
  }
  // Directory iteration has no defined order, so sorting keeps the result the same on every
  // machine.
  std::sort(files.begin(), files.end());
  std::sort(dirs.begin(), dirs.end());
  for (const auto& f : files) out.push_back(prefix + f.filename().string());
  for (const auto& d : dirs) ListFiles(d, prefix + d.filename().string() + "/", out);
}

}  // namespace

Resources& Resources::Of(World& world) { return world.Service<Resources>(); }

std::filesystem::path Resources::Root() const { return m_rWorld.GetFolders().data / "Resources"; }

// "UI/Card" splits into the folder "UI/" and the name "Card". If Card.json and Card.png both suit
// the type, they are tried in sorted order, Card.json first; one that fails to decode gives way to
// the next.
std::shared_ptr<Asset> Resources::Load(const std::string& strPath, const AssetType& type) {
  if (!IsSafeRelativePath(strPath)) {
    Console::LogError("Packaged resource path refused: " + strPath);
    return nullptr;
  }
  const std::size_t slash = strPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : strPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? strPath : strPath.substr(slash + 1);
  if (name.empty()) return nullptr;
  std::error_code ec;
  std::vector<std::string> candidates;
  for (std::filesystem::directory_iterator it(Root() / folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string stem, ext;
    const std::string file = it->path().filename().string();
    SplitEntryName(file, &stem, &ext);
    if (stem == name && AssetDecoders::CanDecode(type, ext)) candidates.push_back(file);
  }
  std::sort(candidates.begin(), candidates.end());
  for (const auto& file : candidates) {
    if (auto asset = LoadEntry(folder + file, type)) return asset;
  }
  return nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& strPath,
                                                      const AssetType& type) {
  auto req = std::make_shared<ResourceRequest>();
  // The path and type are captured by value because the task outlives this call. The asset is set
  // before Complete(), so a finished request already holds its result.
  AsyncTasks::Of(m_rWorld).Add([this, req, strPath, type] {
    req->asset = Load(strPath, type);
    req->Complete();
    return true;
  });
  return req;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(const std::string& strPath,
                                                       const AssetType& type) {
  std::vector<std::shared_ptr<Asset>> out;
  std::string folder = strPath;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  // An empty folder means the whole resource tree and skips the path check.
  if (!folder.empty() && !IsSafeRelativePath(folder)) {
    Console::LogError("Packaged resource path refused: " + strPath);
    return out;
  }
  std::vector<std::string> files;
  ListFiles(Root() / folder, folder.empty() ? "" : folder + "/", files);
  for (const auto& f : files) {
    std::string ext;
    SplitEntryName(f, nullptr, &ext);
    if (!AssetDecoders::CanDecode(type, ext)) continue;
    if (auto a = LoadEntry(f, type)) out.push_back(std::move(a));
  }
  return out;
}

std::shared_ptr<Asset> Resources::LoadEntry(const std::string& strEntry, const AssetType& type) {
  if (!IsSafeRelativePath(strEntry)) return nullptr;
  std::string name, ext;
  SplitEntryName(strEntry, &name, &ext);
  if (!AssetDecoders::CanDecode(type, ext)) return nullptr;
  // The type is part of the key, so one file read as two types gives two assets. The map holds
  // weak pointers and keeps nothing alive; once an asset has expired, the file is read again.
  const std::string key = strEntry + "|" + type.Name();
  if (auto it = m_kLoaded.find(key); it != m_kLoaded.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  std::ifstream in(Root() / strEntry, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  DecodeInput input{strEntry, name, ext, bytes, *this};
  std::shared_ptr<Asset> asset = AssetDecoders::Decode(type, input, &why);
  if (!asset) {
    if (!why.empty())
      Console::LogError("Packaged resource " + strEntry + " cannot be read: " + why);
    return nullptr;
  }
  // Only successes are remembered, so a failed file is tried again on the next request. Hold
  // passes the asset to the World's registry, since the weak entry alone would not keep it.
  m_kLoaded[key] = asset;
  Assets::Of(m_rWorld).Hold(asset);
  return asset;
}

}  // namespace platform
