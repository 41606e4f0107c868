/*
 * Stores pixels for off-screen drawing and recycles short-lived textures through a pool that is a
 * World service. A request takes a free texture of the same size and depth or makes a new one; a
 * release moves it from the in-use list to the free list.
 */
#include "platform_api/render/RenderTexture.h"

#include <algorithm>

#include "platform_api/scene/World.h"

namespace platform {
namespace {

// Released textures wait here for a request of their size; a few are kept.
class TemporaryPool {
 public:
  explicit TemporaryPool(World&) {}

  std::shared_ptr<RenderTexture> Get(int w, int h, int depth) {
    for (auto it = m_kFree.begin(); it != m_kFree.end(); ++it) {
      if ((*it)->Width() == w && (*it)->Height() == h && (*it)->Depth() == depth) {
        // A reused texture keeps its old pixels and filter mode; a new one starts transparent.
        std::shared_ptr<RenderTexture> t = *it;
        m_kFree.erase(it);
        m_kInUse.push_back(t.get());
        return t;
      }
    }
    auto t = std::make_shared<RenderTexture>(w, h, depth);
    // The in-use list holds plain pointers for matching and counting, so it does not keep a
    // texture alive.
    m_kInUse.push_back(t.get());
    return t;
  }

  void Release(const std::shared_ptr<RenderTexture>& t) {
    auto it = std::find(m_kInUse.begin(), m_kInUse.end(), t.get());
    if (it == m_kInUse.end()) return;  // not one of ours, or released twice
    m_kInUse.erase(it);
    m_kFree.push_back(t);
    // A ninth free texture pushes out the one that was released earliest.
    if (m_kFree.size() > kKeep) m_kFree.erase(m_kFree.begin());
  }

  int InUse() const { return static_cast<int>(m_kInUse.size()); }

 private:
  static constexpr std::size_t kKeep = 8;
  std::vector<std::shared_ptr<RenderTexture>> m_kFree;
  std::vector<const RenderTexture*> m_kInUse;
};

}  // namespace

RenderTexture::RenderTexture(int iWidth, int iHeight, int iDepth)
    : m_iWidth(std::max(1, iWidth)),
      m_iHeight(std::max(1, iHeight)),
      m_iDepth(iDepth),
      m_kPixels(static_cast<std::size_t>(m_iWidth) * static_cast<std::size_t>(m_iHeight) * 4, 0) {}

std::uint32_t RenderTexture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return 0;
  // Rows are stored from the top, so y is flipped: in a texture 4 high, y = 0 reads row 3.
  const std::uint8_t* p =
      &m_kPixels[(static_cast<std::size_t>(m_iHeight - 1 - y) * m_iWidth + x) * 4];
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int iWidth, int iHeight, int iDepth) {
  World* world = World::Current();
  if (world == nullptr) return std::make_shared<RenderTexture>(iWidth, iHeight, iDepth);
  // Clamped as in the constructor, so a request for 0 by 0 can match a pooled 1 by 1 texture.
  return world->Service<TemporaryPool>().Get(std::max(1, iWidth), std::max(1, iHeight), iDepth);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& kTexture) {
  World* world = World::Current();
  if (world == nullptr || !kTexture) return;
  world->Service<TemporaryPool>().Release(kTexture);
}

int RenderTexture::TemporariesInUse(World& world) { return world.Service<TemporaryPool>().InUse(); }

}  // namespace platform
