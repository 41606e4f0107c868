// The two UI touches of a 2D token's kit: its sprite by resource name and its number's colour.
#pragma once

#include <string>

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace matchview {

// Shows the sprite of that resource name on the image (nothing when either is missing).
void SetKitSprite(platform::Image* image, const std::string& strName);
// Black on light kits, white on the others.
void SetNumberColor(platform::Text* text, bool bDarkNumber);

}  // namespace matchview
