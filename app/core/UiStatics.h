// Values of the UI toolkit that start-up writes: whether popups are backed by a plain dark tint
// instead of a blurred snapshot of the screen (GenBlur.bClose). They live here so the app library
// never reaches up into the UI toolkit; the toolkit's GenBlur reads this same variable.
#pragma once

namespace app {

struct UiStatics {
  static inline bool GenBlurClose = false;
};

}  // namespace app
