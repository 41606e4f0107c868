// Template factories of the wheel, the reel, the banner chooser and its tags, the banner reveal,
// the two-row toggle panel and the snapping slider. Fields are named as the components' members;
// object links are {"$object": path} references. Missing or malformed fields keep the defaults.
#pragma once

namespace ui {

void RegisterWheelComponentFactories();

}  // namespace ui
