// A client world with the archive and resource managers registered, temporary data, streaming
// and persistent folders, and helpers that write a resource tree and pack it with the real
// packer into the streaming (or persistent) folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <map>
#include <string>

#include "tests/app/AppWorld.h"
#include "app/assets/ArchivePacker.h"
#include "app/assets/AssetBundleManager.h"
#include "app/assets/ResourceManager.h"
#include "app/config/AppConst.h"
#include "app/config/GameMode.h"
#include "app/core/AppFacade.h"
#include "app/log/LogManager.h"
#include "platform_api/assets/Archive.h"
#include "platform_api/assets/ArchiveWriter.h"
#include "platform_api/assets/Assets.h"
#include "platform_api/assets/Texture2D.h"
#include "platform_api/web/WebRequest.h"

namespace app::test {

using Tree = std::map<std::string, std::string>;  // relative path -> bytes

inline std::string PngBytes(int w, int h, std::uint32_t rgba = 0xFF0000FFu) {
  platform::Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel(x, y, rgba);
  const auto png = t.EncodePng();
  return std::string(png.begin(), png.end());
}

// Restores the build mode after a test that changes it.
class ModeGuard {
 public:
  explicit ModeGuard(GameMode eMode) : m_eSaved(CurrentGameMode()) { SetCurrentGameMode(eMode); }
  ~ModeGuard() { SetCurrentGameMode(m_eSaved); }

 private:
  GameMode m_eSaved;
};

class AssetWorld : public ::testing::Test {
 protected:
  AssetWorld() {
    m_w.Root()->DontDestroyOnLoad();
    AppFacade::Instance().AddManager<LogManager>();
    m_pAB = AppFacade::Instance().AddManager<AssetBundleManager>();
    m_pRes = AppFacade::Instance().AddManager<ResourceManager>();
  }

  std::string Streaming() const { return m_w.Tmp() / "data/StreamingAssets"; }
  std::string Persistent() const { return m_w.Persistent(); }
  std::string Data() const { return m_w.Tmp() / "data"; }

  // Writes the tree under a fresh source folder and packs it into `out` (default: streaming).
  void Pack(const Tree& tree, const std::string& out = {}, bool bPlain = false) {
    const std::string src = m_w.Tmp() / ("src" + std::to_string(++m_iSources));
    for (const auto& [rel, bytes] : tree)
      m_w.Tmp().Write("src" + std::to_string(m_iSources) + "/" + rel, bytes);
    PackOptions o;
    o.strSourceDir = src;
    o.strOutDir = out.empty() ? Streaming() : out;
    o.bPlain = bPlain;
    std::string error;
    ASSERT_TRUE(ArchivePacker::Pack(o, &m_kReport, &error)) << error;
  }
  // Packaged resources under the data folder.
  void Packaged(const std::string& rel, const std::string& bytes) {
    m_w.Tmp().Write("data/Resources/" + rel, bytes);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_w.Frame();
  }
  // Frames until the condition holds (transfers and archive reads finish over frames; a few
  // seconds at most).
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      m_w.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::int64_t FrameCount() { return m_w.World().GetTime().FrameCount(); }

  std::vector<std::string> LoadedArchiveNames() {
    std::vector<std::string> out;
    for (const auto& a : platform::Assets::Of(m_w.World()).LoadedArchives())
      out.push_back(a->Name());
    return out;
  }
  bool HasLine(const std::string& fragment) const {
    for (const testing_support::ConsoleCapture::Line& l : m_console.lines) {
      if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  testing_support::ConsoleCapture m_console;
  AppWorld m_w;
  AssetBundleManager* m_pAB = nullptr;
  ResourceManager* m_pRes = nullptr;
  PackReport m_kReport;
  int m_iSources = 0;
};

}  // namespace app::test
