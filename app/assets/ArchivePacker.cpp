/*
 * Turns a source folder tree into archive files plus a manifest archive. Pack checks the options,
 * then Collect walks the tree into a Walk holding files and folder modes, and ArchivePathOf picks
 * a file's archive from its path and those modes. The contents are read next, since references
 * found in JSON files give the direct dependencies, which a depth-first walk widens to full lists
 * in load order. Writing starts only after the files are read and grouped, so a name clash or an
 * unreadable file leaves the output folder untouched; the manifest archive comes last.
 */
#include "app/assets/ArchivePacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/assets/AssetBundleManager.h"
#include "app/config/AppConst.h"
#include "platform_api/assets/ArchiveManifest.h"
#include "platform_api/assets/ArchiveWriter.h"
#include "platform_api/assets/AssetDecoders.h"
#include "platform_api/crypto/Xxtea.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// A folder without a marker has no entry in Walk::modes and is treated as Folder.
enum class Mode { Folder, Tree, Each };

// Collect fills only rel. Pack sets archive and entry after the walk, because a marker in a higher
// folder can decide for files far below it.
struct SourceFile {
  std::string rel;      // as found, "/" between parts
  std::string archive;  // archive name
  std::string entry;    // lower-case entry name
};

struct Walk {
  std::vector<SourceFile> files;
  std::map<std::string, Mode> modes;  // folder rel path ("" = root) -> mode
  std::string error;
};

// Gives "" for a text of blanks only, so an empty marker file counts as an unknown mode and stops
// the packing.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Binary mode keeps the bytes as they are on disk. An empty file succeeds with an empty out.
bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool Hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Collects files and markers below dir; rel is dir relative to the source ("" for the source).
bool Collect(const fs::path& dir, const std::string& rel, Walk& w) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    w.error = "cannot read the folder " + dir.string() + ": " + ec.message();
    return false;
  }
  std::vector<fs::path> files, dirs;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      w.error = "cannot read the folder " + dir.string() + ": " + ec.message();
      return false;
    }
    const std::string name = it->path().filename().string();
    // The marker has to be tested before Hidden, since its own name begins with "." and it would
    // be skipped there.
    if (name == ArchivePacker::kMarkerFile) {
      std::string word;
      if (!ReadFile(it->path(), word)) {
        w.error = "cannot read " + it->path().string();
        return false;
      }
      word = Trim(word);
      if (word == "folder") {
        w.modes[rel] = Mode::Folder;
      } else if (word == "tree") {
        w.modes[rel] = Mode::Tree;
      } else if (word == "each") {
        w.modes[rel] = Mode::Each;
      } else {
        w.error = it->path().string() + ": unknown mode '" + word + "' (folder, tree or each)";
        return false;
      }
      continue;
    }
    // A hidden folder is dropped here before it reaches dirs, so nothing below it is visited
    // either.
    if (Hidden(name)) continue;
    if (it->is_directory(ec)) {
      dirs.push_back(it->path());
    } else if (it->is_regular_file(ec)) {
      files.push_back(it->path());
    }
  }
  // Directory iteration has no fixed order; sorting makes the walk, and with it the warnings and
  // clash messages, come out the same on each run.
  std::sort(files.begin(), files.end());
  std::sort(dirs.begin(), dirs.end());
  for (const auto& f : files)
    w.files.push_back(
        {rel.empty() ? f.filename().string() : rel + "/" + f.filename().string(), "", ""});
  for (const auto& d : dirs) {
    if (!Collect(d, rel.empty() ? d.filename().string() : rel + "/" + d.filename().string(), w))
      return false;
  }
  return true;
}

// Cuts at the last dot of the last path part only: "UI/a.tar.gz" gives "UI/a.tar", while
// "v1.2/readme" and "UI/.x" stay whole because their dot lies in a folder name or begins the file
// name.
std::string WithoutExtension(const std::string& s) {
  const std::size_t slash = s.rfind('/');
  const std::size_t dot = s.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == 0 ||
      (slash != std::string::npos && dot == slash + 1)) {
    return s;
  }
  return s.substr(0, dot);
}

std::string Folder(const std::string& rel) {
  const std::size_t slash = rel.rfind('/');
  return slash == std::string::npos ? "" : rel.substr(0, slash);
}

// Counts the separators, so "lua/net/http.lua" has depth 2.
std::size_t Depth(const std::string& s) {
  return static_cast<std::size_t>(std::count(s.begin(), s.end(), '/'));
}

// The archive path (before suffix and lower-casing) a file belongs to.
std::string ArchivePathOf(const std::string& rel, const std::map<std::string, Mode>& modes) {
  // The shallowest folder on the way down that packs its whole tree wins.
  std::string prefix;
  const std::string folder = Folder(rel);
  // For "Lua/net/http.lua" the loop tests "Lua", then "Lua/net". With tree set on "Lua" it returns
  // "Lua" at once, whatever mode "Lua/net" has.
  std::size_t start = 0;
  while (!folder.empty()) {
    const std::size_t slash = folder.find('/', start);
    prefix = folder.substr(0, slash);
    if (auto it = modes.find(prefix); it != modes.end() && it->second == Mode::Tree) return prefix;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // With no tree above, the file's own folder alone counts, so "each" does not pass down to
  // subfolders. A file directly in the source has no folder to lend a name and uses its own:
  // "Main.json" gives "Main".
  auto it = modes.find(folder);
  if (folder.empty() || (it != modes.end() && it->second == Mode::Each))
    return WithoutExtension(rel);
  return folder;
}

void CollectRefs(const nlohmann::json& j, std::vector<std::string>& out, int depth = 0) {
  // Bounds the recursion; references nested deeper than this are not collected.
  if (depth > 512) return;
  if (j.is_object()) {
    // An object with a string "$asset" is taken as a reference as a whole, and its other members
    // are not searched.
    if (auto it = j.find("$asset"); it != j.end() && it->is_string()) {
      out.push_back(it->get<std::string>());
      return;
    }
  }
  if (j.is_object() || j.is_array()) {
    for (const auto& v : j) CollectRefs(v, out, depth + 1);
  }
}

bool WriteOut(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::string* pError) {
  std::error_code ec;
  // The error code is not looked at here: if the folder is missing, opening the file fails and the
  // check below reports it.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out)
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    if (pError) *pError = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

bool ArchivePacker::Pack(const PackOptions& kOptions, PackReport* pReport, std::string* pError) {
  PackReport report;
  // Hands over the report gathered so far even on failure, so the caller still sees earlier
  // warnings. Both pointers may be null.
  auto fail = [&](const std::string& why) {
    if (pError) *pError = why;
    if (pReport) *pReport = report;
    return false;
  };
  std::error_code ec;
  const fs::path source(kOptions.strSourceDir);
  if (kOptions.strSourceDir.empty() || !fs::exists(source, ec))
    return fail("source folder not found: " + kOptions.strSourceDir);
  if (!fs::is_directory(source, ec))
    return fail("the source is not a folder: " + kOptions.strSourceDir);
  if (kOptions.strOutDir.empty()) return fail("no output folder given");
  // A key given in the options replaces the setting even when it is empty, and an empty key is
  // then refused unless bPlain is set.
  const std::string key = kOptions.strKey ? *kOptions.strKey : AppConst::EncryptKey();
  if (!kOptions.bPlain && key.empty()) return fail("the archive key must not be empty");

  Walk walk;
  if (!Collect(source, "", walk)) return fail(walk.error);

  // Archives and their entries.
  std::map<std::string, std::vector<SourceFile*>> archives;
  std::map<std::string, std::string> entryOwner;  // entry -> rel, to catch case clashes
  for (SourceFile& f : walk.files) {
    f.archive = AssetBundleManager::ArchiveName(ArchivePathOf(f.rel, walk.modes));
    f.entry = platform::ToLowerAscii(f.rel);
    // Entries are lower-cased, so "UI/A.json" and "ui/a.json" would become one entry. A failed
    // emplace returns the earlier owner, which lets the message name both files.
    if (auto [it, fresh] = entryOwner.emplace(f.entry, f.rel); !fresh) {
      return fail(it->second + " and " + f.rel + " differ only in case");
    }
    if (f.archive == AssetBundleManager::kManifestArchive)
      return fail(f.rel + " clashes with the manifest archive");
    // Points into walk.files, so that vector must not grow or be reordered from here on.
    archives[f.archive].push_back(&f);
  }
  for (auto& [name, files] : archives) {
    // Shallow entries come first: "lua/z.lua" stands before "lua/a/b.lua".
    std::stable_sort(files.begin(), files.end(), [](const SourceFile* a, const SourceFile* b) {
      const std::size_t da = Depth(a->entry), db = Depth(b->entry);
      return da != db ? da < db : a->entry < b->entry;
    });
  }

  // Where each asset lies, by its path without extension.
  std::map<std::string, std::string> assetArchive;
  // If two files share a path without extension, emplace keeps the archive of the one found first.
  for (const SourceFile& f : walk.files) assetArchive.emplace(WithoutExtension(f.entry), f.archive);

  // Direct dependencies from asset references in JSON files.
  std::map<std::string, std::set<std::string>> direct;
  std::map<std::string, std::string> contents;  // rel -> bytes
  for (const SourceFile& f : walk.files) {
    std::string bytes;
    if (!ReadFile(source / f.rel, bytes)) return fail("cannot read " + (source / f.rel).string());
    std::string ext;
    platform::SplitEntryName(f.entry, nullptr, &ext);
    if (ext == "json") {
      const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
      // A broken JSON file is only warned about and still packed; the discarded value is neither
      // object nor array, so it yields no references.
      if (doc.is_discarded()) report.kWarnings.push_back(f.rel + " is not a JSON text");
      std::vector<std::string> refs;
      CollectRefs(doc, refs);
      for (const std::string& ref : refs) {
        // References are looked up without extension and regardless of case: "UI/Login/Wnd" finds
        // the file "ui/login/wnd.json".
        auto it = assetArchive.find(platform::ToLowerAscii(ref));
        // A missing target is a warning, not a failure, and a reference within the same archive
        // adds no dependency.
        if (it == assetArchive.end()) {
          report.kWarnings.push_back(f.rel + " refers to " + ref + ", which no archive holds");
        } else if (it->second != f.archive) {
          direct[f.archive].insert(it->second);
        }
      }
    }
    // Kept for the writing step, so the bytes searched for references are the same ones that get
    // packed.
    contents[f.rel] = std::move(bytes);
  }

  // All dependencies, deepest first, each once.
  std::map<std::string, std::vector<std::string>> all;
  for (const auto& [name, files] : archives) {
    std::vector<std::string> order;
    std::set<std::string> seen{name};
    // Adds a dependency after its own dependencies: if a needs b and b needs c, the order for a is
    // c, b. Starting seen with the archive itself ends cycles and keeps it out of its own list.
    // direct[a] may insert an empty set during the loop, which leaves references into a std::map
    // valid.
    std::function<void(const std::string&)> visit = [&](const std::string& a) {
      for (const std::string& d : direct[a]) {
        if (!seen.insert(d).second) continue;
        visit(d);
        order.push_back(d);
      }
    };
    visit(name);
    all[name] = std::move(order);
  }

  const fs::path out(kOptions.strOutDir);
  fs::create_directories(out, ec);
  if (ec) return fail("cannot make the output folder " + kOptions.strOutDir + ": " + ec.message());

  // Builds, enciphers and writes one archive. The name may hold "/", in which case WriteOut makes
  // the subfolders; the report lists an archive only after it was written.
  auto emit = [&](const std::string& name, const std::vector<platform::ArchiveEntry>& entries) {
    std::string why;
    std::optional<std::vector<std::uint8_t>> bytes = platform::WriteArchive(name, entries, &why);
    if (!bytes) return fail("cannot build the archive " + name + ": " + why);
    // Uses the same name test as the loader's NeedsDecryption, so both sides must see the same
    // archive name.
    const bool cipher = !kOptions.bPlain && AssetBundleManager::IsEncipheredName(name);
    if (cipher) *bytes = platform::xxtea::Encrypt(*bytes, key);
    if (!WriteOut(out / name, *bytes, pError)) return false;
    report.kArchives.push_back(name);
    if (cipher) report.kEnciphered.push_back(name);
    return true;
  };
  for (const auto& [name, files] : archives) {
    std::vector<platform::ArchiveEntry> entries;
    for (const SourceFile* f : files) entries.push_back({f->entry, contents[f->rel]});
    if (!emit(name, entries)) return false;
  }
  // Built from all, which has an entry for each packed archive, even one without dependencies, but
  // none for the manifest archive itself.
  const platform::ArchiveManifest manifest(all);
  if (!emit(AssetBundleManager::kManifestArchive, {{kManifestEntry, manifest.ToJson()}}))
    return false;
  if (pReport) *pReport = std::move(report);
  return true;
}

}  // namespace app
