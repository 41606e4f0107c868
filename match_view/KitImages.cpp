/*
 * Sets a token's kit sprite and the colour of its number, and does nothing when the image or text
 * passed in is null.
 */
#include "match_view/KitImages.h"

#include "app/assets/ImageLoader.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"

namespace matchview {

void SetKitSprite(platform::Image* image, const std::string& strName) {
  if (image != nullptr) app::ImageLoader::LoadImage(image, strName, 0, "");
}

void SetNumberColor(platform::Text* text, bool bDarkNumber) {
  if (text != nullptr)
    text->SetColor(bDarkNumber ? platform::Color::Black() : platform::Color::White());
}

}  // namespace matchview
