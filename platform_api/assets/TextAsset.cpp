/*
 * Gives the stored bytes as text; rfind from position 0 tests only the start for the mark.
 */
#include "platform_api/assets/TextAsset.h"

namespace platform {

std::string TextAsset::Text() const {
  if (m_strBytes.rfind("\xEF\xBB\xBF", 0) == 0) return m_strBytes.substr(3);
  return m_strBytes;
}

}  // namespace platform
