// Base of every texture a UI raw image or a material can show: its size in pixels.
#pragma once

#include "platform_api/assets/Asset.h"

namespace platform {

class Texture : public Asset {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;

 protected:
  Texture() = default;
};

}  // namespace platform
