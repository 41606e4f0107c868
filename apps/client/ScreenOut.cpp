/*
 * Writes drawn frames to disk as PNG files. Open makes the folder and adds a PostDraw hook that
 * calls Write at the chosen interval; Write reads the screen back and remembers the frame number,
 * which Finish compares so that the last frame is not written twice. The hook keeps a pointer to
 * this object, so the object must stay in place while frames run.
 */
#include "apps/client/ScreenOut.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "platform_api/log/Console.h"
#include "platform_api/render/UiRenderer.h"

namespace client {

bool ScreenOut::Open(platform::World& world, const std::filesystem::path& dir, int iEvery,
                     std::string* pError) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    if (pError) *pError = "the screen output folder cannot be made: " + dir.string();
    return false;
  }
  m_pWorld = &world;
  m_kDir = dir;
  // The hook divides by this interval, so 0 and negative values become 1, a picture every frame.
  m_iEvery = iEvery < 1 ? 1 : iEvery;
  platform::UiRenderer::Of(world);  // its draw hook runs before ours
  world.AddFrameHook(platform::FramePhase::PostDraw, [this] {
    if (m_pWorld->GetTime().FrameCount() % m_iEvery == 0) Write();
  });
  return true;
}

void ScreenOut::Finish() {
  if (m_pWorld != nullptr && m_iLastWritten != m_pWorld->GetTime().FrameCount()) Write();
}

void ScreenOut::Write() {
  platform::World& world = *m_pWorld;
  const std::int64_t frame = world.GetTime().FrameCount();
  const platform::Rect all{0, 0, static_cast<float>(world.GetScreen().Width()),
                           static_cast<float>(world.GetScreen().Height())};
  auto picture = platform::UiRenderer::Of(world).ReadScreen(all);
  // Noted before the checks below, so Finish does not try again for a frame whose picture failed.
  m_iLastWritten = frame;
  if (!picture) return;
  const std::vector<std::uint8_t> png = picture->EncodePng();
  const std::filesystem::path file = m_kDir / ("frame-" + std::to_string(frame) + ".png");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (png.empty() || !out) {
    platform::Console::LogError("ScreenOut: the picture cannot be written: " + file.string());
    return;
  }
  ++m_iWritten;
}

}  // namespace client
