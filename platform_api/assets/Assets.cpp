/*
 * Keeps a World's loaded assets and archives alive by holding shared pointers to them. Hold adds
 * an asset once, and UnloadUnused and Release let assets go again.
 */
#include "platform_api/assets/Assets.h"

#include <algorithm>

#include "platform_api/assets/Archive.h"
#include "platform_api/scene/World.h"

namespace platform {

Assets& Assets::Of(World& world) { return world.Service<Assets>(); }

void Assets::Hold(const std::shared_ptr<Asset>& asset) {
  if (asset && !IsHeld(asset.get())) m_kHeld.push_back(asset);
}

bool Assets::IsHeld(const Asset* pAsset) const {
  return std::any_of(m_kHeld.begin(), m_kHeld.end(),
                     [&](const auto& p) { return p.get() == pAsset; });
}

std::size_t Assets::UnloadUnused() {
  std::size_t dropped = 0;
  for (;;) {
    const std::size_t before = m_kHeld.size();
    // Released one round at a time: dropping a sprite lowers its texture's count for the next.
    std::vector<std::shared_ptr<Asset>> keep;
    std::vector<std::shared_ptr<Asset>> drop;
    // A count of 1 means this list is the only owner. Moving the pointer into either list leaves
    // the count as it is.
    for (auto& p : m_kHeld) (p.use_count() == 1 ? drop : keep).push_back(std::move(p));
    m_kHeld.swap(keep);
    // Destroys this round's assets, which frees what they held. An unused sprite goes in round
    // one, its texture in round two, and round three finds nothing and returns 2.
    drop.clear();
    dropped += before - m_kHeld.size();
    if (m_kHeld.size() == before) return dropped;
  }
}

void Assets::Release(const std::vector<std::weak_ptr<Asset>>& kAssets) {
  for (const auto& w : kAssets) {
    const std::shared_ptr<Asset> p = w.lock();
    if (!p) continue;
    std::erase_if(m_kHeld, [&](const auto& h) { return h == p; });
  }
}

void Assets::AddArchive(const std::shared_ptr<Archive>& archive) {
  if (archive) m_kArchives.push_back(archive);
}

void Assets::RemoveArchive(const Archive* pArchive) {
  std::erase_if(m_kArchives, [&](const auto& p) { return p.get() == pArchive; });
}

std::vector<std::shared_ptr<Archive>> Assets::LoadedArchives() const { return m_kArchives; }

}  // namespace platform
