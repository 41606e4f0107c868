// Template factories of the carousel widgets. Fields are named as the components' members;
// object links are {"$object": path} references, curves in the animation-curve template form.
// Missing or malformed fields keep the defaults.
#pragma once

namespace ui {

void RegisterCarouselComponentFactories();
// The turnplate's components (called by RegisterCarouselComponentFactories).
void RegisterTurnplateFactories();

}  // namespace ui
