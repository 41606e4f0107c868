/*
 * Opens zip archives held in memory and hands out the assets decoded from their entries. The load
 * functions pass bytes to Open, which checks the header and indexes the entries, and then to
 * Register, which ties the archive to the World's registry. Asset requests of every kind end in
 * LoadEntry, which looks in the cache, fetches bytes through ReadEntry and calls the decoder. The
 * cache holds weak references, while the registry is told to hold the assets. Unload clears
 * m_bLoaded, after which loads give null or nothing.
 */
#include "platform_api/assets/Archive.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform_api/assets/Assets.h"
#include "platform_api/files/Folders.h"
#include "platform_api/log/Console.h"
#include "platform_api/routine/AsyncTasks.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

// A missing path or a folder gives none. An empty file gives an empty vector, which Open then
// refuses. The error_code form keeps the file test from throwing.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& strPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(strPath, ec)) return std::nullopt;
  std::ifstream in(strPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string WithoutExtension(const std::string& s) {
  const std::size_t slash = s.rfind('/');
  const std::size_t dot = s.rfind('.');
  // A dot before the last slash belongs to a folder: "ui.v2/icon" comes back whole, while
  // "ui/icon.png" gives "ui/icon".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return s;
  return s.substr(0, dot);
}

std::string FileName(const std::string& s) {
  const std::size_t slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

}  // namespace

Archive::~Archive() {
  // The handle is null after Unload, so it is released once. This body runs before the members are
  // destroyed, so m_kBytes still exists while libzip lets go of it.
  if (m_pZip != nullptr) zip_discard(m_pZip);
}

std::shared_ptr<Archive> Archive::Open(std::vector<std::uint8_t> bytes, std::string* pError) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Archive> {
    if (pError) *pError = why;
    return nullptr;
  };
  if (bytes.empty()) return fail("empty archive");
  std::shared_ptr<Archive> a(new Archive());
  // The bytes must reach their final home before the source is made: libzip gets a pointer into
  // this vector, and the 0 below tells it not to free the buffer. The vector must stay unchanged
  // while the zip is open.
  a->m_kBytes = std::move(bytes);
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(a->m_kBytes.data(), a->m_kBytes.size(), 0, &err);
  if (src == nullptr) {
    const std::string why = zip_error_strerror(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  a->m_pZip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (a->m_pZip == nullptr) {
    const std::string why = zip_error_strerror(&err);
    zip_error_fini(&err);
    // A successful open takes over the source, but a failed one leaves it with the caller. Later
    // failures need no cleanup here, since dropping the archive runs its destructor.
    zip_source_free(src);
    return fail("not a zip archive: " + why);
  }
  zip_error_fini(&err);

  int len = 0;
  const char* comment = zip_get_archive_comment(a->m_pZip, &len, ZIP_FL_ENC_RAW);
  if (comment == nullptr || len <= 0) return fail("no archive header");
  // The comment is parsed by its length, not as a terminated string, and without exceptions, so a
  // comment that is not JSON just fails the test below.
  const nlohmann::json header = nlohmann::json::parse(comment, comment + len, nullptr, false);
  if (!header.is_object() || !header.contains("format") || !header["format"].is_number_integer() ||
      !header.contains("name") || !header["name"].is_string()) {
    return fail("no archive header");
  }
  if (header["format"].get<int>() != kFormat) return fail("unknown archive format");
  a->m_strName = header["name"].get<std::string>();

  const zip_int64_t n = zip_get_num_entries(a->m_pZip, 0);
  if (n < 0 || static_cast<std::uint64_t>(n) > kMaxEntries) return fail("too many entries");
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(a->m_pZip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name == nullptr) return fail("an entry has no name");
    const std::string entry = name;
    if (!entry.empty() && entry.back() == '/') continue;  // folder entries
    if (!IsSafeRelativePath(entry)) return fail("unsafe entry name " + entry);
    // m_kNames and m_kIndex are filled together, so each listed name has an index. Skipping
    // repeats keeps a name from appearing twice in the list.
    if (a->m_kIndex.count(entry)) continue;  // the first of equal names counts
    a->m_kIndex[entry] = static_cast<std::uint64_t>(i);
    a->m_kNames.push_back(entry);
  }
  return a;
}

std::shared_ptr<Archive> Archive::Register(World& world, std::shared_ptr<Archive> archive) {
  Assets& registry = Assets::Of(world);
  // The way back to the registry is weak because the registry holds the archive; two strong links
  // would keep both alive. An archive that came straight from Open has no registry, and the code
  // below allows for that.
  archive->m_kRegistry = registry.weak_from_this();
  registry.AddArchive(archive);
  return archive;
}

std::shared_ptr<Archive> Archive::LoadFromFile(World& world, const std::string& strPath) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(strPath);
  if (!bytes) return nullptr;
  std::string why;
  std::shared_ptr<Archive> a = Open(std::move(*bytes), &why);
  if (!a) {
    Console::LogError("Archive " + strPath + " cannot be loaded: " + why);
    return nullptr;
  }
  return Register(world, std::move(a));
}

std::shared_ptr<Archive> Archive::LoadFromMemory(World& world, std::vector<std::uint8_t> bytes) {
  std::string why;
  std::shared_ptr<Archive> a = Open(std::move(bytes), &why);
  if (!a) {
    Console::LogError("Archive cannot be loaded from memory: " + why);
    return nullptr;
  }
  return Register(world, std::move(a));
}

std::shared_ptr<ArchiveLoadRequest> Archive::LoadFromFileAsync(World& world, std::string strPath) {
  auto req = std::make_shared<ArchiveLoadRequest>();
  // The World is captured as a plain pointer, so it must still exist when the task runs. The file
  // is read then, not during this call.
  World* w = &world;
  AsyncTasks::Of(world).Add([req, w, path = std::move(strPath)] {
    req->archive = LoadFromFile(*w, path);
    req->Complete();
    return true;
  });
  return req;
}

std::shared_ptr<ArchiveLoadRequest> Archive::LoadFromMemoryAsync(World& world,
                                                                 std::vector<std::uint8_t> bytes) {
  auto req = std::make_shared<ArchiveLoadRequest>();
  World* w = &world;
  // Sharing the vector means that copying the task copies a pointer, not the archive's bytes. The
  // task moves the bytes out, so it is good for one run.
  auto data = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  AsyncTasks::Of(world).Add([req, w, data] {
    req->archive = LoadFromMemory(*w, std::move(*data));
    req->Complete();
    return true;
  });
  return req;
}

// Compares full paths, with or without extension. A bare file name, which LoadAsset accepts, does
// not match here for an entry inside a folder.
bool Archive::Contains(const std::string& strName) const {
  const std::string lower = ToLowerAscii(strName);
  for (const auto& n : m_kNames) {
    const std::string l = ToLowerAscii(n);
    if (l == lower || WithoutExtension(l) == lower) return true;
  }
  return false;
}

std::shared_ptr<Asset> Archive::LoadAsset(const std::string& strName, const AssetType& type) {
  if (!m_bLoaded) return nullptr;
  const std::string lower = ToLowerAscii(strName);
  // Most exact first: the full path, the path without extension, the file name, its stem.
  for (int pass = 0; pass < 4; ++pass) {
    // The passes form the outer loop, so an exact match late in the archive beats a looser one
    // early on. For "ui/Icon.png" the keys are "ui/icon.png", "ui/icon", "icon.png" and "icon".
    for (const auto& n : m_kNames) {
      const std::string l = ToLowerAscii(n);
      const std::string key = pass == 0   ? l
                              : pass == 1 ? WithoutExtension(l)
                              : pass == 2 ? FileName(l)
                                          : WithoutExtension(FileName(l));
      if (key == lower) return LoadEntry(n, type);
    }
  }
  return nullptr;
}

std::vector<std::shared_ptr<Asset>> Archive::LoadAllAssets(const AssetType& type) {
  std::vector<std::shared_ptr<Asset>> out;
  if (!m_bLoaded) return out;
  for (const auto& n : m_kNames) {
    std::string ext;
    SplitEntryName(n, nullptr, &ext);
    // Entries of other types are passed over before any bytes are read. Entries that fail to load
    // are left out, so the result holds no nulls.
    if (!AssetDecoders::CanDecode(type, ext)) continue;
    if (auto a = LoadEntry(n, type)) out.push_back(std::move(a));
  }
  return out;
}

std::shared_ptr<AllAssetsRequest> Archive::LoadAllAssetsAsync(const AssetType& type) {
  auto req = std::make_shared<AllAssetsRequest>();
  std::shared_ptr<Assets> registry = m_kRegistry.lock();
  // Holding a shared pointer to itself keeps the archive alive until the task runs. If Unload
  // comes first, the request still completes, with an empty list and a null asset.
  auto finish = [req, self = shared_from_this(), type] {
    req->allAssets = self->LoadAllAssets(type);
    if (!req->allAssets.empty()) req->asset = req->allAssets.front();
    req->Complete();
    return true;
  };
  if (registry) {
    AsyncTasks::Of(registry->GetWorld()).Add(finish);
  } else {
    // Without a registry there is no World to queue the task on, so the work is done now and the
    // request is already complete when returned.
    finish();
  }
  return req;
}

void Archive::Unload(bool bUnloadAllLoadedObjects) {
  if (!m_bLoaded) return;
  // Cleared first, so a second Unload returns at once.
  m_bLoaded = false;
  std::shared_ptr<Assets> registry = m_kRegistry.lock();
  if (registry && bUnloadAllLoadedObjects) {
    // The list has to be gathered before m_kLoaded is cleared below. Some of the weak references
    // may have expired already.
    std::vector<std::weak_ptr<Asset>> loaded;
    for (const auto& [key, w] : m_kLoaded) loaded.push_back(w);
    registry->Release(loaded);
  }
  m_kLoaded.clear();
  if (m_pZip != nullptr) {
    // The zip goes before the bytes because it reads straight from them.
    zip_discard(m_pZip);
    m_pZip = nullptr;
  }
  m_kBytes.clear();
  m_kBytes.shrink_to_fit();
  // Last: the registry may hold the last reference to this archive.
  if (registry) registry->RemoveArchive(this);
}

std::optional<std::string> Archive::ReadEntry(const std::string& strEntry) {
  if (!m_bLoaded || m_pZip == nullptr) return std::nullopt;
  auto it = m_kIndex.find(strEntry);
  if (it == m_kIndex.end()) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(m_pZip, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return std::nullopt;
  // A stated size beyond what the stored bytes can give (deflate expands at most about 1032
  // times) is damage, not an entry to make room for.
  const bool bStored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
  // A stored entry must have equal sizes. For others, 1000 packed bytes may state at most 1000 *
  // 1100 + 1024 = 1101024 bytes. This runs before the buffer is allocated, so a false size costs
  // no memory.
  const bool bImpossible =
      (st.valid & ZIP_STAT_COMP_SIZE) &&
      (bStored ? st.size != st.comp_size : st.size > st.comp_size * 1100 + 1024);
  if (st.size > kMaxEntrySize || bImpossible) {
    Console::LogError(Describe() + ": entry " + strEntry + " states an impossible size");
    return std::nullopt;
  }
  zip_file_t* f = zip_fopen_index(m_pZip, it->second, 0);
  if (f == nullptr) {
    Console::LogError(Describe() + ": entry " + strEntry +
                      " cannot be read: " + zip_strerror(m_pZip));
    return std::nullopt;
  }
  std::string out(static_cast<std::size_t>(st.size), '\0');
  std::uint64_t got = 0;
  bool ok = true;
  // One read may deliver less than was asked for, so the loop goes on until the stated size is
  // reached. A result of 0 means the data ended early, and a negative one is a read error.
  while (got < st.size) {
    const zip_int64_t r = zip_fread(f, out.data() + got, st.size - got);
    if (r <= 0) {
      ok = false;
      break;
    }
    got += static_cast<std::uint64_t>(r);
  }
  char extra;
  if (ok && zip_fread(f, &extra, 1) != 0) ok = false;  // longer than stated, or a checksum error
  // Copied before zip_fclose, because the text belongs to the open file.
  const std::string why = zip_file_strerror(f);
  zip_fclose(f);
  if (!ok) {
    Console::LogError(Describe() + ": entry " + strEntry + " is damaged: " + why);
    return std::nullopt;
  }
  return out;
}

std::shared_ptr<Asset> Archive::LoadEntry(const std::string& strEntry, const AssetType& type) {
  if (!m_bLoaded) return nullptr;
  std::string name, ext;
  SplitEntryName(strEntry, &name, &ext);
  if (!AssetDecoders::CanDecode(type, ext)) return nullptr;
  // The type is part of the key, so one entry read as two types gives two separate objects.
  const std::string key = strEntry + "|" + type.Name();
  if (auto it = m_kLoaded.find(key); it != m_kLoaded.end()) {
    // An expired reference falls through to a fresh decode, and its slot is overwritten below.
    if (auto alive = it->second.lock()) return alive;
  }
  std::optional<std::string> bytes = ReadEntry(strEntry);
  if (!bytes) return nullptr;
  std::string why;
  DecodeInput input{strEntry, name, ext, *bytes, *this};
  std::shared_ptr<Asset> asset = AssetDecoders::Decode(type, input, &why);
  if (!asset) {
    // A decoder that fails without giving a reason is not logged.
    if (!why.empty()) Console::LogError(Describe() + ": " + strEntry + " cannot be read: " + why);
    return nullptr;
  }
  m_kLoaded[key] = asset;
  // The cache alone does not keep the asset alive. Without a registry it lives as long as the
  // caller holds it.
  if (auto registry = m_kRegistry.lock()) registry->Hold(asset);
  return asset;
}

// Expects a lower-case path without extension. With "ui/icon.json" and "ui/icon.png" stored,
// "ui/icon" gives the first whose extension fits the type. The name is returned as stored, since
// m_kIndex is keyed by that spelling.
std::string Archive::FindEntryFor(const std::string& strLowerPath, const AssetType& type) const {
  for (const auto& n : m_kNames) {
    const std::string l = ToLowerAscii(n);
    if (WithoutExtension(l) != strLowerPath) continue;
    std::string ext;
    SplitEntryName(l, nullptr, &ext);
    if (AssetDecoders::CanDecode(type, ext)) return n;
  }
  return "";
}

std::shared_ptr<Asset> Archive::ResolveReference(const std::string& strPath,
                                                 const AssetType& type) {
  const std::string lower = ToLowerAscii(strPath);
  // This archive's own entries win over those of other archives, which are tried in the registry's
  // order.
  if (const std::string e = FindEntryFor(lower, type); !e.empty()) return LoadEntry(e, type);
  if (auto registry = m_kRegistry.lock()) {
    for (const auto& other : registry->LoadedArchives()) {
      if (other.get() == this) continue;
      if (const std::string e = other->FindEntryFor(lower, type); !e.empty())
        return other->LoadEntry(e, type);
    }
  }
  return nullptr;
}

}  // namespace platform
