#include "match_view/KitImages.h"

#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"

namespace matchview {

void SetKitSprite(platform::Image* image, const std::string& strName) {
  if (image == nullptr) return;
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  if (res == nullptr) return;
  if (auto sprite = res->LoadSprite(strName)) image->SetSprite(std::move(sprite));
}

void SetNumberColor(platform::Text* text, bool bDarkNumber) {
  // TEMP until UI colours land
  (void)text;
  (void)bDarkNumber;
}

}  // namespace matchview
