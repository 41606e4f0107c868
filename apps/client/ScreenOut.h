// The headless display: the drawn screen written as "frame-<N>.png" (N the frame count) into a
// folder every K frames and once more at the last frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform_api/scene/World.h"

namespace client {

class ScreenOut {
 public:
  // Creates the folder; false (and *pError set) when it cannot be made.
  bool Open(platform::World& world, const std::filesystem::path& dir, int iEvery,
            std::string* pError);
  // Writes the current frame unless it was just written (call after the last frame).
  void Finish();
  int Written() const { return m_iWritten; }

 private:
  void Write();

  platform::World* m_pWorld = nullptr;
  std::filesystem::path m_kDir;
  int m_iEvery = 30;
  std::int64_t m_iLastWritten = -1;
  int m_iWritten = 0;
};

}  // namespace client
