/*
 * Maps layer numbers to names and back over a fixed array, where an empty string marks an unnamed
 * layer. Names are not checked for duplicates; a lookup returns the lowest matching index.
 */
#include "platform_api/scene/LayerTable.h"

#include <utility>

namespace platform {

LayerTable::LayerTable() {
  m_kNames[0] = "Default";
  m_kNames[1] = "TransparentFX";
  m_kNames[2] = "Ignore Raycast";
  m_kNames[4] = "Water";
  m_kNames[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Without this, an empty name would match the first unnamed slot, 3 at the start.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (m_kNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerTable::LayerToName(int iLayer) const {
  static const std::string kNone;
  if (iLayer < 0 || iLayer >= kCount) return kNone;
  return m_kNames[static_cast<std::size_t>(iLayer)];
}

bool LayerTable::SetLayerName(int iLayer, std::string strName) {
  if (iLayer < 0 || iLayer >= kCount) return false;
  m_kNames[static_cast<std::size_t>(iLayer)] = std::move(strName);
  return true;
}

}  // namespace platform
