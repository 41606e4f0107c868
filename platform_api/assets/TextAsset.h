// A text or bytes asset: the entry's bytes unchanged (any file an archive or the packaged
// resources hold can be read as one).
#pragma once

#include <string>

#include "platform_api/assets/Asset.h"

namespace platform {

class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string strBytes) : m_strBytes(std::move(strBytes)) {}
  // The bytes as they are stored (binary-safe).
  const std::string& Bytes() const { return m_strBytes; }
  // The bytes read as UTF-8 text; a leading byte-order mark is left out.
  std::string Text() const;

 private:
  std::string m_strBytes;
};

}  // namespace platform
