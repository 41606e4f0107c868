// Names of the 32 object layers. An unknown name maps to -1, an unnamed index to "".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

class LayerTable {
 public:
  static constexpr int kCount = 32;

  // Starts with 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  LayerTable();

  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int iLayer) const;
  // Names (or with "" clears) a layer; false for an index out of range.
  bool SetLayerName(int iLayer, std::string strName);

 private:
  std::array<std::string, kCount> m_kNames;
};

}  // namespace platform
