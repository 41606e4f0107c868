// Template factories of the layering, drawer, blur, screenshot and screen-helper components.
#pragma once

namespace ui {

void RegisterGraphicsComponentFactories();

}  // namespace ui
