/*
 * Runs the start-up update as a chain of routines sharing the component's members: PatchingEx
 * settles m_LocalVersion and seeds the persistent folder, Process sends that version to the
 * service and stores the reply, DownloadPatchFiles compares the manifests, DownloadAssets fetches
 * the differing files. Success ends in Finish, which runs the callback; an error stops the chain
 * and leaves the screen a quit or check-again action. Each file passes through an Incoming, whose
 * two threads write and hash while frames go on. Files are recorded after they are in place and
 * the version last, so a cut run resumes.
 */
#include "network/hotupdate/Patching.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "app/assets/AssetBundleManager.h"
#include "app/assets/ResourceManager.h"
#include "app/config/AppConst.h"
#include "app/core/AppFacade.h"
#include "app/files/FileUtils.h"
#include "app/log/AppLog.h"
#include "network/platform/PlatformHelper.h"
#include "platform_api/crypto/Md5.h"
#include "platform_api/files/Folders.h"
#include "platform_api/files/Prefs.h"
#include "platform_api/scene/World.h"
#include "platform_api/web/WebRequest.h"

namespace net {
namespace {

namespace fs = std::filesystem;
using app::HotupdateState;

constexpr const char* kLocalCheckText = "检查本地文件中";

// Binary megabytes for the progress display: 1572864 bytes give 1.5.
float Megabytes(std::int64_t bytes) {
  return static_cast<float>(bytes) * (1.0f / 1024.0f) * (1.0f / 1024.0f);
}

// Changes ASCII letters only and ignores the locale, which is enough for hex digests: "AB12"
// becomes "ab12".
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// One patch file streaming into its temporary file, with its running digest. The transfer's
// pieces are gathered into blocks; two worker threads take each block, one writing it to the file
// and one hashing it, so neither the disk nor the digest holds up the frame and the two overlap.
// At most kMaxQueued bytes wait for them (the sink then waits for room, as a direct write would
// wait for the disk). Blocks are reused, so the heap stays flat over a large file.
class Incoming {
 public:
  static constexpr std::size_t kBlock = 256u << 10;
  // With blocks of exactly 256 KiB capacity, sixteen fill the queue and the seventeenth Flush
  // waits.
  static constexpr std::size_t kMaxQueued = 4u << 20;

  std::int64_t iLimit = 0;    // the entry's size: more bytes are refused
  std::int64_t iWritten = 0;  // bytes taken from the transfer
  // Like iWritten and m_kFilling, this has no lock, so the sink and the routine that reads it must
  // not run at the same time.
  std::int64_t iFresh = 0;    // bytes since the routine last looked
  std::string strWhy;         // why the sink refused the data
  // Atomic because Push and the workers read it without the mutex.
  std::atomic<bool> bWriteError{false};
  platform::digest::Md5 md5;  // read once Close has returned

  Incoming() = default;
  Incoming(const Incoming&) = delete;
  Incoming& operator=(const Incoming&) = delete;
  // A std::thread destroyed while still joinable ends the process, so the workers are joined here
  // on every path. After an earlier Close this does nothing more.
  ~Incoming() { Close(true); }

  // Creates or empties the file, then starts both workers. On failure no worker runs and Drained
  // would stay false, so the caller must not wait for it.
  bool Open(const fs::path& path) {
    m_pFile = std::fopen(path.c_str(), "wb");
    if (m_pFile == nullptr) return false;
    m_kWorkers[kWriter] = std::thread([this] { Run(kWriter); });
    m_kWorkers[kHasher] = std::thread([this] { Run(kHasher); });
    return true;
  }
  // Takes bytes from the transfer; false once a write has failed.
  bool Push(std::string_view b) {
    while (!b.empty()) {
      if (bWriteError) return false;
      if (m_kFilling.capacity() < kBlock) m_kFilling.reserve(kBlock);
      // Takes what still fits in the block. With 200 KiB already in it, a 100 KiB piece is split
      // into 56 KiB, which completes and flushes the block, and 44 KiB for the next one.
      const std::size_t n = std::min(b.size(), kBlock - m_kFilling.size());
      m_kFilling.append(b.data(), n);
      b.remove_prefix(n);
      if (m_kFilling.size() == kBlock && !Flush()) return false;
    }
    return !bWriteError;
  }
  // Hands the block being filled to the workers (waiting for room); false once a write has failed.
  bool Flush() {
    if (m_kFilling.empty()) return !bWriteError;
    std::unique_lock<std::mutex> lock(m_kMutex);
    // Room is tested before the block is added, so the queue can pass the limit by less than one
    // block. A write error also ends the wait, otherwise the transfer could hang on a failed disk.
    m_kRoom.wait(lock, [&] { return m_uQueued < kMaxQueued || bWriteError; });
    if (bWriteError) return false;
    // Counts the capacity, not the size: a short block flushed at a frame's end still holds its
    // whole allocation.
    m_uQueued += m_kFilling.capacity();
    m_kQueue.push_back(std::move(m_kFilling));
    // A moved-from string has an unspecified value; clearing it makes it a valid empty block even
    // when no spare one is at hand.
    m_kFilling.clear();
    if (!m_kSpare.empty()) {
      m_kFilling = std::move(m_kSpare.back());
      m_kSpare.pop_back();
      m_kFilling.clear();
    }
    m_kWork.notify_all();
    return true;
  }
  // Hands over the last bytes and lets the workers end once all is written; Drained tells when
  // they have.
  void Finish() {
    // Flush takes the mutex itself, so it has to run before the lock below. It also has to come
    // before m_bClosing, or the workers could leave without the last block.
    Flush();
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_bClosing = true;
    m_kWork.notify_all();
  }
  bool Drained() const { return m_iRunning == 0; }
  // Ends the workers (dropping what waits when discarding) and closes the file; true when every
  // byte was written.
  bool Close(bool bDiscard = false) {
    {
      std::lock_guard<std::mutex> lock(m_kMutex);
      m_bClosing = true;
      // Once set, discarding stays set, so a later plain Close cannot bring dropped blocks back.
      m_bDiscard = m_bDiscard || bDiscard;
      m_kWork.notify_all();
    }
    for (std::thread& t : m_kWorkers)
      if (t.joinable()) t.join();
    // Bytes still in m_kFilling were never handed over by Flush or Finish, so unless discarding
    // they count as not written.
    bool ok = !bWriteError && (bDiscard || m_kFilling.empty());
    if (m_pFile != nullptr) {
      // fclose writes out what stdio still buffers, so a full disk may show only here; its result
      // is part of the answer. It runs after the joins because the writer uses the file until
      // then.
      ok = std::fclose(m_pFile) == 0 && ok;
      m_pFile = nullptr;
    }
    return ok;
  }

 private:
  enum Worker { kWriter, kHasher };

  // Each worker goes through the queue in order; a block leaves it once both have taken it.
  void Run(Worker who) {
    for (;;) {
      const std::string* block = nullptr;
      {
        std::unique_lock<std::mutex> lock(m_kMutex);
        // Blocks are numbered from 0 over the whole file. With m_uFirst 5 and three blocks queued
        // (5, 6, 7), a worker whose next is 6 takes index 1, and one whose next is 8 waits.
        m_kWork.wait(lock, [&] {
          return m_bDiscard || m_uNext[who] < m_uFirst + m_kQueue.size() || m_bClosing;
        });
        // Closing alone does not end a worker: it leaves when discarding or when no block is left
        // for it, so blocks queued before Finish are still handled.
        if (m_bDiscard || m_uNext[who] == m_uFirst + m_kQueue.size()) break;
        // The pointer is used without the lock. A deque keeps references to its other elements
        // valid while blocks are added at the back or removed at the front, and this block cannot
        // leave before the worker's own number passes it.
        block = &m_kQueue[m_uNext[who] - m_uFirst];  // stays in place while this worker holds it
      }
      bool failed = false;
      // Blocks are still counted as taken after an error, so the queue empties and the workers can
      // end.
      if (bWriteError) {
        // Nothing more is kept: the blocks are only passed on.
      } else if (who == kHasher) {
        md5.Update(*block);
      } else {
        failed = std::fwrite(block->data(), 1, block->size(), m_pFile) != block->size();
      }
      std::lock_guard<std::mutex> lock(m_kMutex);
      if (failed) {
        // Set under the mutex, so a Flush about to wait for room cannot miss both the flag and the
        // wake-up.
        bWriteError = true;
        m_kRoom.notify_all();
      }
      ++m_uNext[who];
      bool freed = false;
      // Removes the front blocks both workers have passed. With first 5, writer next 7 and hasher
      // next 6, only block 5 goes; block 6 waits for the hasher.
      while (!m_kQueue.empty() && m_uNext[kWriter] > m_uFirst && m_uNext[kHasher] > m_uFirst) {
        // Read before the move, which takes the buffer away; it gives back the amount Flush added
        // for this block.
        m_uQueued -= m_kQueue.front().capacity();
        m_kSpare.push_back(std::move(m_kQueue.front()));
        m_kQueue.pop_front();
        ++m_uFirst;
        freed = true;
      }
      if (freed) m_kRoom.notify_all();
    }
    // Comes after the last block's bookkeeping, so once Drained is true the joins in Close have
    // next to nothing to wait for.
    --m_iRunning;
  }

  std::FILE* m_pFile = nullptr;
  std::string m_kFilling;  // the transfer's side: the block being filled
  std::mutex m_kMutex;
  std::condition_variable m_kWork;
  std::condition_variable m_kRoom;
  std::deque<std::string> m_kQueue;   // blocks not yet taken by both workers
  std::vector<std::string> m_kSpare;  // blocks both have finished, for reuse
  std::size_t m_uFirst = 0;           // the number of the queue's front block
  std::size_t m_uNext[2] = {0, 0};    // the block each worker takes next
  std::size_t m_uQueued = 0;          // the room the queued blocks take
  bool m_bClosing = false;
  bool m_bDiscard = false;
  std::atomic<int> m_iRunning{2};
  std::thread m_kWorkers[2];
};

// Aborts the download when the routine ends early (stopped, or its component destroyed).
struct AbortGuard {
  platform::World* pWorld = nullptr;
  std::shared_ptr<platform::WebDownload> download;
  ~AbortGuard() {
    // After a transfer that has ended, the guard goes out of scope with nothing to abort; it acts
    // when the coroutine frame is destroyed during a wait.
    if (download && !download->IsDone() && pWorld != nullptr)
      platform::Web::Of(*pWorld).Abort(download);
  }
};

}  // namespace

bool MoveFolderMerging(const std::string& strSrc, const std::string& strDst) {
  std::error_code ec;
  const fs::path src(strSrc);
  const fs::path dst(strDst);
  if (!fs::is_directory(src, ec)) return true;
  // Compares resolved paths, so two spellings of one folder count as the same. Without this test
  // the merge would rename each file onto itself and then remove the whole folder.
  if (fs::weakly_canonical(src, ec) == fs::weakly_canonical(dst, ec)) return true;
  // symlink_status does not follow links, so a dangling link also counts as present. A free target
  // takes the whole folder in one rename; if that fails, the files are moved singly below.
  if (!fs::exists(fs::symlink_status(dst, ec))) {
    fs::rename(src, dst, ec);
    if (!ec) return true;
  }
  // Merge: every file of the source replaces the one of the same name.
  bool ok = true;
  for (auto it = fs::recursive_directory_iterator(src, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // Keeps the path below the source: 1.2.5/ui/a.ab moves to 1.2.8/ui/a.ab.
    const fs::path target = dst / fs::relative(it->path(), src, ec);
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else {
      fs::create_directories(target.parent_path(), ec);
      fs::rename(it->path(), target, ec);
    }
    if (ec) {
      app::applog::Error("Moving " + it->path().string() + " failed: " + ec.message());
      ok = false;
      // Cleared so that one entry that fails does not end the loop; the rest is still moved.
      ec.clear();
    }
  }
  // After a failed move the source stays, so the file left behind is not lost.
  if (ok) fs::remove_all(src, ec);
  return ok;
}

std::string Patching::CheckUpdateUrl() { return app::AppConst::ServerUrl(app::CurrentGameMode()); }

std::string Patching::DownloadPath() const {
  return GetWorld().GetFolders().persistent.string() + "/";
}

std::string Patching::PersistentFile(const std::string& strName) const {
  return DownloadPath() + strName;
}

// Without a screen the callback is dropped too, so a step that relies on it to go on stops there.
void Patching::updateStatus(HotupdateState kState, std::function<void()> kCallbck,
                            std::vector<std::any> kArgs) {
  if (app::UpdateScreen* screen = m_UIScript.Get())
    screen->SetState(kState, std::move(kCallbck), std::move(kArgs));
}

// The action looks the component up when it is run, because the screen may hold it longer than the
// component lives; it then does nothing.
std::function<void()> Patching::QuitAction() {
  platform::Ref<Patching> self(this);
  return [self] {
    if (Patching* p = self.Get())
      p->StartRoutine(p->NetworkErrorCloseApp(), "NetworkErrorCloseApp");
  };
}

// Starts again at the service query, without a new version check or seeding. DownloadPatchFiles
// reads the local manifest from disk again, so files recorded before the failure count as present.
std::function<void()> Patching::CheckAgainAction() {
  platform::Ref<Patching> self(this);
  return [self] {
    if (Patching* p = self.Get()) p->StartRoutine(p->Process(), "Process");
  };
}

void Patching::Finish() {
  // Calling an empty std::function throws, so an unset callback is skipped.
  if (m_kPatchCb) m_kPatchCb();
}

void Patching::StartPatching(OnPatchFinished kPatchCb) {
  m_kPatchCb = std::move(kPatchCb);
  if (app::CurrentGameMode() == app::GameMode::DEV) {
    Finish();
    return;
  }
  StartRoutine(PatchingEx(), "PatchingEx");
}

std::string Patching::CombineData(int channelId, const std::string& version, int pkgVer,
                                  const std::string& producVer, const std::string& md5) {
  // ordered_json keeps insertion order. Channel 7, version "1.2", pkgVer 5, producVer "1.0" and
  // md5 "ab" give
  // {"data":{"channelId":7,"version":"1.2","pkgVer":5,"producVer":"1.0","md5":"ab"},"sign":"","ts":0}.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["data"] = nlohmann::ordered_json::object();
  body["sign"] = "";
  body["ts"] = 0;
  // Taken after "sign" and "ts" are in: ordered_json stores its members in a vector, and adding
  // one could move them and leave this reference dangling.
  nlohmann::ordered_json& data = body["data"];
  data["channelId"] = channelId;
  data["version"] = version;
  data["pkgVer"] = pkgVer;
  data["producVer"] = producVer;
  data["md5"] = md5;
  // Compact text; invalid UTF-8 in a value is replaced instead of making dump throw.
  return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool Patching::CheckLocalVersion(const std::string& versionStreamingContent,
                                 const std::string& projectStreamingContent,
                                 bool& bCopyCommontable) {
  (void)projectStreamingContent;
  bCopyCommontable = false;
  std::string packaged = versionStreamingContent;
  if (packaged.empty()) packaged = app::FileUtils::ReadStringByResource(VersionFile);
  m_strPackagedVersionText = packaged;
  const std::string stored = app::FileUtils::ReadStringByFile(PersistentFile(VersionFile));
  // With no text on either side m_LocalVersion is left as it was, and PatchingEx finishes without
  // asking the service.
  if (packaged.empty() && stored.empty()) return false;
  const PatchVersion packagedVersion = PatchVersion::FromManifest(packaged);
  const PatchVersion storedVersion = PatchVersion::FromManifest(stored);
  // An empty stored text reads as 0.0.0, so a first start with a packaged 1.2 / 5 weighs 0 against
  // 1002000 and seeds. Stored 1.2 / 7 against the same package is newer and is kept, as is an
  // equal version.
  if (storedVersion.Compare(packagedVersion) < 0) {
    m_LocalVersion = packagedVersion;
    bCopyCommontable = true;
  } else {
    m_LocalVersion = storedVersion;
  }
  return true;
}

void Patching::SetLocalVersions() {
  app::AppFacade& facade = app::AppFacade::Instance();
  if (app::AssetBundleManager* ab = facade.ABMgr()) ab->SetVersion(m_LocalVersion.ToString());
  if (app::ResourceManager* res = facade.ResMgr()) {
    res->SetLargeVersion(m_LocalVersion.LargeVersion());
    res->SetSmallVersion(m_LocalVersion.SmallVersion());
    res->SetProductVersion(m_LocalVersion.ProductVersion());
  }
}

bool Patching::UpdateVersionFile() {
  // The file comes first: if it cannot be written, the stored version stays the old one and the
  // managers are not told of a version the disk does not hold.
  if (!app::FileUtils::ReplaceFile(PersistentFile(VersionFile), m_ServerVersion.SaveStream()))
    return false;
  app::AppFacade& facade = app::AppFacade::Instance();
  if (app::AssetBundleManager* ab = facade.ABMgr()) ab->SetVersion(m_ServerVersion.ToString());
  if (app::ResourceManager* res = facade.ResMgr()) {
    res->SetLargeVersion(m_ServerVersion.LargeVersion());
    res->SetSmallVersion(m_ServerVersion.SmallVersion());
    res->SetProductVersion(m_ServerVersion.ProductVersion());
  }
  return true;
}

void Patching::cdnUpdate(const std::string& delta, const std::string& cdnUrl,
                         const std::string& cdnUpdateDesc, const std::string& updateSize,
                         const std::string& threadNum) {
  PlatformHelper::cdnUpdate(delta, cdnUrl, cdnUpdateDesc, updateSize, threadNum);
}

void Patching::serverDown(const std::string& noticeDesc) {
  if (app::UpdateScreen* screen = m_UIScript.Get()) screen->SetServerDown(noticeDesc);
}

void Patching::WipePersistent() {
  const fs::path root = GetWorld().GetFolders().persistent;
  std::error_code ec;
  // Names are gathered first and removed afterwards, because what a directory iterator shows of
  // entries removed during its walk is unspecified.
  std::vector<fs::path> doomed;
  for (const fs::directory_entry& e : fs::directory_iterator(root, ec)) {
    const std::string name = e.path().filename().string();
    // A prefix test, so files named after the preferences file with a suffix stay as well. Of the
    // logs, log_1.log stays and log_1.txt goes.
    const bool keep = name.rfind(platform::Prefs::kFileName, 0) == 0 ||
                      (name.rfind("log_", 0) == 0 && name.size() > 4 &&
                       name.compare(name.size() - 4, 4, ".log") == 0);
    if (!keep) doomed.push_back(e.path());
  }
  for (const fs::path& p : doomed) fs::remove_all(p, ec);
}

bool Patching::PackageServerAllowed(const std::string& strUrl) const {
  const std::string url = platform::Web::LoggableUrl(strUrl);
  if (url.empty()) return false;
  const std::string service = platform::Web::OriginOf(CheckUpdateUrl());
  // When the update service itself is reached over https, the package server may not fall back to
  // a plain connection.
  if (service.rfind("https:", 0) == 0 && url.rfind("https:", 0) != 0) return false;
  for (const std::string& prefix : app::AppConst::PackageServerUrls(app::CurrentGameMode())) {
    const std::string allowed = platform::Web::LoggableUrl(prefix);
    // Both sides went through LoggableUrl, so they are compared in the same form. An empty entry
    // is skipped because each address starts with the empty string and would match.
    if (!allowed.empty() && url.rfind(allowed, 0) == 0) return true;
  }
  return false;
}

platform::Routine Patching::PatchingEx() {
  // The text is made a std::string because std::any keeps the exact type; a bare literal would be
  // stored as a const char*.
  updateStatus(HotupdateState::Text, nullptr, {std::string("检查资源中")});
  co_await platform::NextFrame{};
  std::string versionContent;
  std::string projectContent;
  {
    auto read = platform::ReadPackagedFileAsync(GetWorld(), VersionFile);
    co_await platform::WaitUntilDone(read);
    if (read->strError.empty())
      versionContent = read->bytes;
    else
      app::applog::Info("Patching.PatchingEx: streaming version file not found");
  }
  {
    auto read = platform::ReadPackagedFileAsync(GetWorld(), ProjectFile);
    co_await platform::WaitUntilDone(read);
    if (read->strError.empty())
      projectContent = read->bytes;
    else
      app::applog::Info("Patching.PatchingEx: streaming project file not found");
  }
  bool seed = false;
  const bool found = CheckLocalVersion(versionContent, projectContent, seed);
  if (!found) {
    if (app::AssetBundleManager* ab = app::AppFacade::Instance().ABMgr())
      ab->SetVersion(m_LocalVersion.ToString());
    updateStatus(HotupdateState::Text, nullptr, {std::string(kLocalCheckText)});
    co_await platform::NextFrame{};
    Finish();
    co_await platform::NextFrame{};
    co_return;
  }
  if (seed) {
    // Removes the old version.manifest too, so until the last write below the stored version reads
    // as 0.0.0 and a seeding cut short is repeated at the next start.
    WipePersistent();
    {
      auto read = platform::ReadPackagedFileAsync(GetWorld(), TableFile);
      co_await platform::WaitUntilDone(read);
      if (read->strError.empty())
        app::FileUtils::ReplaceFile(PersistentFile(TableFile), read->bytes);
      else
        app::applog::Info("Patching.PatchingEx: streaming common.table file not found");
    }
    {
      auto read = platform::ReadPackagedFileAsync(GetWorld(), "key");
      co_await platform::WaitUntilDone(read);
      if (read->strError.empty()) {
        std::string key;
        // Drops blanks and line ends anywhere in the text: "ab c\r\n" is stored as "abc".
        for (char c : read->bytes)
          if (c != '\n' && c != ' ' && c != '\t' && c != '\r') key.push_back(c);
        GetWorld().GetPrefs().SetString("common_md5", key);
      } else {
        app::applog::Info("Patching.PatchingEx: streaming key file not found");
      }
    }
    // The version text last: it marks the seeding as done.
    app::FileUtils::ReplaceFile(PersistentFile(ProjectFile), projectContent);
    // versionContent may be empty when the version came from the resource fallback; storing that
    // would make each start seed again.
    app::FileUtils::ReplaceFile(PersistentFile(VersionFile), m_strPackagedVersionText);
  }
  StartRoutine(Process(), "Process");
  co_await platform::NextFrame{};
}

// Asks the service and takes the first branch that applies: server down, whole package, patch
// files, nothing to do. Without a screen it finishes at once and asks nothing. The error branches
// do not call Finish, so the start-up callback stays unrun.
platform::Routine Patching::Process() {
  if (m_UIScript.Get() == nullptr) {
    Finish();
    co_return;
  }
  app::applog::Info("Patching Process");
  const std::string md5 = PlatformHelper::GetMD5();
  updateStatus(HotupdateState::Download_Version);
  {
    auto req =
        platform::Web::Of(GetWorld())
            .Post(CheckUpdateUrl() + "/getUpdateInfo",
                  CombineData(app::AppConst::ServerChannelID(), m_LocalVersion.LargeVersion(),
                              m_LocalVersion.SmallVersion(), m_LocalVersion.ProductVersion(), md5),
                  {{"Content-Type", "application/json"}});
    co_await platform::WaitUntilDone(req);
    if (!req->strError.empty()) {
      app::applog::Error("Update query failed: " + req->strError);
      updateStatus(HotupdateState::Network_Error, QuitAction());
      co_return;
    }
    if (!m_serverData.Init(req->strBody)) {
      app::applog::Error("Update reply refused: " + m_serverData.Error());
      updateStatus(HotupdateState::Network_Error, QuitAction());
      co_return;
    }
  }
  co_await platform::NextFrame{};
  // The reply's own code, apart from the transport error tested above.
  if (m_serverData.Code() != 200) {
    updateStatus(HotupdateState::Network_Error, QuitAction());
    co_return;
  }
  if (m_serverData.ServerStatus() == 0) {
    StartRoutine(ServerDown(), "ServerDown");
    co_return;
  }
  m_ServerVersion =
      PatchVersion(m_serverData.Version(), m_serverData.PkgVer(), m_serverData.ProducVer());
  m_downloadUrl = m_serverData.PkgUrl();
  // Comes before the patch branch, so a reply that sets both gets the whole package. No folder is
  // named from the version here, so its form is not checked.
  if (m_serverData.Has() == 1) {
    StartRoutine(FullUpdateFromChannel(), "FullUpdateFromChannel");
    co_return;
  }
  if (m_serverData.HasPkg() == 1) {
    // The version becomes a folder name and part of an address, so a large version such as "1.x"
    // is refused first. This check and the next one precede the folder move, so a refused reply
    // leaves the disk as it was.
    if (!m_ServerVersion.IsWellFormed()) {
      app::applog::Error("Update reply refused: the version " + m_ServerVersion.LargeVersion() +
                         " / " + std::to_string(m_ServerVersion.SmallVersion()) +
                         " is not made of non-negative decimals");
      updateStatus(HotupdateState::Network_Error, QuitAction());
      co_return;
    }
    if (!PackageServerAllowed(m_downloadUrl)) {
      app::applog::Error("Package server address refused: " + m_downloadUrl);
      updateStatus(HotupdateState::Network_Error, QuitAction());
      co_return;
    }
    // Files the new version shares with the old one need no download: 1.2 / 5 going to 1.2 / 8
    // moves folder 1.2.5 to 1.2.8. If the run is then cut short, the next one finds no 1.2.5,
    // which counts as moved, and goes on with 1.2.8.
    if (m_LocalVersion.IsWellFormed() &&
        !MoveFolderMerging(DownloadPath() + m_LocalVersion.ToString(),
                           DownloadPath() + m_ServerVersion.ToString())) {
      updateStatus(HotupdateState::Network_Error, QuitAction());
      co_return;
    }
    co_await DownloadPatchFiles();
    co_return;
  }
  app::applog::Info("No Need Update");
  SetLocalVersions();
  updateStatus(HotupdateState::Text, nullptr, {std::string(kLocalCheckText)});
  co_await platform::NextFrame{};
  Finish();
  co_await platform::NextFrame{};
}

platform::Routine Patching::ServerDown() {
  serverDown(m_serverData.NoticeDesc());
  co_await platform::NextFrame{};
}

// Ends without Finish: the platform layer takes over and the start-up callback is not run from
// here.
platform::Routine Patching::FullUpdateFromChannel() {
  cdnUpdate(m_serverData.Delta(), m_serverData.Url(), m_serverData.UpdateDesc(),
            m_serverData.UpdateSize(), "1");
  co_await platform::NextFrame{};
}

platform::Routine Patching::NetworkErrorCloseApp() {
  PlatformHelper::quitGame();
  co_await platform::NextFrame{};
}

// Fetches the server manifest and compares it with the local one. An unreadable local manifest is
// only a warning, while a missing or malformed server manifest ends the update.
platform::Routine Patching::DownloadPatchFiles() {
  m_LocalList.InitFromFile(PersistentFile(ProjectFile));
  if (m_LocalList.Malformed())
    app::applog::Warning("Local manifest read as empty: " + m_LocalList.Error());
  m_fTotalSize = 0.0f;
  {
    auto req = platform::Web::Of(GetWorld()).Get(DownloadUrl() + ProjectFile, {});
    co_await platform::WaitUntilDone(req);
    if (!req->strError.empty()) {
      app::applog::Error("Server manifest failed: " + req->strError);
      // A status of 400 or more, such as 404, means the server answered without the manifest;
      // other failures are reported as network errors.
      updateStatus(
          req->iResponseCode >= 400 ? HotupdateState::DiffFile_Miss : HotupdateState::Network_Error,
          QuitAction());
      co_return;
    }
    m_ServerList.Init(req->strBody);
    if (m_ServerList.Malformed()) {
      app::applog::Error("Server manifest refused: " + m_ServerList.Error());
      updateStatus(HotupdateState::DiffFile_Miss, QuitAction());
      co_return;
    }
  }
  co_await platform::NextFrame{};
  m_fCurUpdateSize = 0.0f;
  std::vector<std::string> names = m_LocalList.Compare(m_ServerList, m_fTotalSize);
  // Changed files with a total above zero wait for the screen's action; with a total of zero they
  // are fetched at once; with none the version is stored directly.
  if (!names.empty() && m_fTotalSize > 0.0f) {
    platform::Ref<Patching> self(this);
    // The action holds its own copy of the names, since this routine and its locals are gone by
    // the time it runs.
    updateStatus(HotupdateState::Download_DiffFile,
                 [self, names] {
                   if (Patching* p = self.Get())
                     p->StartRoutine(p->DownloadAssets(names, false), "DownloadAssets");
                 },
                 {m_fTotalSize});
    co_return;
  }
  if (!names.empty()) {
    bool complete = false;
    // With onOnce true the closing steps stay with this routine. DownloadAssets also returns
    // normally after an error, so the flag is what tells success apart.
    co_await DownloadAssets(std::move(names), true, &complete);
    if (!complete) co_return;
  }
  updateStatus(HotupdateState::Download_End);
  co_await platform::NextFrame{};
  if (!UpdateVersionFile()) {
    updateStatus(HotupdateState::Network_Error, QuitAction());
    co_return;
  }
  co_await platform::NextFrame{};
  updateStatus(HotupdateState::Text, nullptr, {std::string(kLocalCheckText)});
  co_await platform::NextFrame{};
  Finish();
}

platform::Routine Patching::DownloadAssets(std::vector<std::string> kFileList, bool onOnce,
                                           bool* bComplete) {
  // Set false first, so each early return reports an incomplete download.
  if (bComplete != nullptr) *bComplete = false;
  const std::string savePath = DownloadPath() + m_ServerVersion.ToString() + "/";
  const fs::path staging = fs::path(DownloadPath()) / kDownloadFolder;
  {
    std::error_code ec;
    // Partial files are not continued: what an earlier run left here is removed, and resuming
    // works by whole files.
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
  }
  platform::FrameTime& time = GetWorld().GetTime();
  // These counters live outside the file loop, so the speed shown carries over from one small file
  // to the next.
  double windowStart = time.GameTime();
  float windowMB = 0.0f;
  float lastWindowMB = 0.0f;
  std::size_t next = 0;
  for (;;) {
    if (next == kFileList.size()) {
      if (onOnce) {
        if (bComplete != nullptr) *bComplete = true;
        co_return;
      }
      updateStatus(HotupdateState::Download_End);
      co_await platform::NextFrame{};
      if (!UpdateVersionFile()) {
        updateStatus(HotupdateState::Network_Error, QuitAction());
        co_return;
      }
      co_await platform::NextFrame{};
      Finish();
      co_return;
    }
    const std::string name = kFileList[next];
    app::applog::Info("AAAAA" + name);
    const PatchData* found = m_ServerList.Find(name);
    const std::optional<std::string> rel = SafeEntryName(name);
    // A name must be in the server manifest and give a usable relative path before a path or
    // address is built from it.
    if (found == nullptr || !rel) {
      app::applog::Error("Patch file " + name + " refused: the name is not a safe path");
      updateStatus(HotupdateState::Asset_Miss, CheckAgainAction());
      co_return;
    }
    // Copied, so the frames waited for below do not depend on m_ServerList staying unchanged.
    const PatchData entry = *found;
    // A name containing common.table goes to the persistent root, where seeding puts that file;
    // under version 1.2.8, ui/a.ab goes to 1.2.8/ui/a.ab.
    const std::string target =
        name.find(TableFile) != std::string::npos ? PersistentFile(TableFile) : savePath + *rel;
    // One name is enough because files are fetched one at a time.
    const fs::path partial = staging / "incoming.part";
    auto incoming = std::make_shared<Incoming>();
    incoming->iLimit = entry.Size();
    if (!incoming->Open(partial)) {
      app::applog::Error("Patch file " + name + " cannot be written to " + partial.string());
      updateStatus(HotupdateState::Network_Error, QuitAction());
      co_return;
    }
    const std::string url = DownloadUrl() + m_ServerVersion.ToString() + "/" + name;
    AbortGuard guard;
    guard.pWorld = &GetWorld();
    // The sink shares ownership of the Incoming and does not touch the component, so it stays
    // valid if the routine's frame is destroyed.
    guard.download = platform::Web::Of(GetWorld()).Download(url, [incoming](std::string_view b) {
      // Tested before anything is taken: with a limit of 1000 and 900 received, a piece of 200 is
      // refused whole. A failed write leaves strWhy empty, which is how the two are told apart
      // later.
      if (incoming->iWritten + static_cast<std::int64_t>(b.size()) > incoming->iLimit) {
        incoming->strWhy = "more bytes than its size";
        return false;
      }
      if (!incoming->Push(b)) return false;
      incoming->iWritten += static_cast<std::int64_t>(b.size());
      incoming->iFresh += static_cast<std::int64_t>(b.size());
      return true;
    });
    const std::shared_ptr<platform::WebDownload> download = guard.download;
    // Drops the partial file, logs why and reports: a refused body may be fetched again, a
    // transfer broken in the middle of the body ends the update.
    auto fail = [&](HotupdateState state, const std::string& line) {
      // Joins the workers and closes the file before it is removed.
      incoming->Close(true);
      std::error_code ec;
      fs::remove(partial, ec);
      app::applog::Error(line);
      updateStatus(state, state == HotupdateState::Asset_Miss ? CheckAgainAction() : QuitAction());
    };
    auto refuse = [&](const std::string& why) {
      fail(HotupdateState::Asset_Miss, "Patch file " + name + " refused: " + why);
    };
    bool lengthChecked = false;
    for (;;) {
      if (download->bHeadersDone && !lengthChecked) {
        lengthChecked = true;
        // A negative length means none was announced, and the count at the end decides. A wrong
        // one is caught before the body is fetched in full.
        if (download->iContentLength >= 0 && download->iContentLength != entry.Size()) {
          platform::Web::Of(GetWorld()).Abort(download);
          refuse("the server announces " + std::to_string(download->iContentLength) +
                 " bytes, the manifest " + std::to_string(entry.Size()));
          co_return;
        }
      }
      if (incoming->iFresh > 0) {
        // Hands over the part-filled block each time, so a slow transfer is also written and
        // hashed as it goes.
        incoming->Flush();  // a write failure shows in the transfer's end
        const std::int64_t n = incoming->iFresh;
        incoming->iFresh = 0;
        m_fCurUpdateSize += Megabytes(n);
        windowMB += Megabytes(n);
        // The speed shown is the amount of the last closed window, not divided by its length, and
        // stays 0 until the first one closes. A window closes only when new bytes arrive.
        if (time.GameTime() - windowStart > 1.0) {
          lastWindowMB = windowMB;
          windowMB = 0.0f;
          windowStart = time.GameTime();
        }
        updateStatus(HotupdateState::Download_Asset, nullptr,
                     {m_fTotalSize, m_fCurUpdateSize, 1, lastWindowMB});
        app::applog::Info("Read Length " + std::to_string(n));
      }
      // Tested after the fresh bytes are counted, so the last piece still reaches the progress
      // display.
      if (download->IsDone()) break;
      co_await platform::NextFrame{};
    }
    // The last bytes are written and hashed while frames go on.
    incoming->Finish();
    while (!incoming->Drained()) co_await platform::NextFrame{};
    if (!download->strError.empty()) {
      // Looked at first, because a refusal by the sink arrives here as a transfer error too.
      if (!incoming->strWhy.empty()) {
        refuse(incoming->strWhy);
      } else if (!download->bHeadersDone) {
        fail(HotupdateState::Asset_Miss,
             "Get Response Failed! " + platform::Web::LoggableUrl(url) + ": " + download->strError);
      } else {
        fail(HotupdateState::Network_Error,
             "Patch file " + name + " failed: " +
                 (incoming->bWriteError ? std::string("the file cannot be written")
                                        : download->strError));
      }
      co_return;
    }
    // Catches a write that failed after the last piece was pushed, which the transfer could not
    // report. It also joins the hasher, so the digest below is complete.
    if (!incoming->Close()) {
      fail(HotupdateState::Network_Error,
           "Patch file " + name + " failed: the file cannot be written");
      co_return;
    }
    // The sink stops a body that is too long; this finds one that is too short, such as 990 bytes
    // of 1000.
    if (incoming->iWritten != entry.Size()) {
      refuse(std::to_string(incoming->iWritten) + " bytes, the manifest says " +
             std::to_string(entry.Size()));
      co_return;
    }
    const std::string digest = incoming->md5.FinalHex();
    if (digest != Lower(entry.MD5())) {
      refuse("its MD5 is " + digest + ", the manifest says " + entry.MD5());
      co_return;
    }
    {
      std::error_code ec;
      fs::create_directories(fs::path(target).parent_path(), ec);
      // The rename replaces an older file of that name in one step, so the target holds the old
      // content or the checked new one.
      fs::rename(partial, target, ec);
      if (ec) {
        fail(HotupdateState::Network_Error,
             "Patch file " + name + " cannot be put in place: " + ec.message());
        co_return;
      }
    }
    // Recorded after the rename: a stop between the two only costs another download, while the
    // reverse order could list a file that is not there.
    if (!m_LocalList.Update(name, entry)) {
      updateStatus(HotupdateState::Network_Error, QuitAction());
      co_return;
    }
    ++next;
  }
}

}  // namespace net
