// The World's graphics settings that the client changes: the global shader level-of-detail
// ceiling (shaders above it fall back to simpler ones; no ceiling until one is set).
#pragma once

#include <limits>

namespace platform {

class World;

class Graphics {
 public:
  explicit Graphics(World&) {}
  static Graphics& Of(World& world);

  int GlobalShaderMaximumLOD() const { return m_iMaxLod; }
  void SetGlobalShaderMaximumLOD(int iLod) { m_iMaxLod = iLod; }

 private:
  int m_iMaxLod = std::numeric_limits<int>::max();
};

}  // namespace platform
