// The client's first scene: the root object that lives for the whole run, with the UI camera, the
// UI root, the canvas root, the update screen and the window attach nodes below it, and the main
// component that starts everything. What draws the screen (the ui library's drawers) is added by
// the program on the UI camera ("GameMain/UICamera").
#pragma once

#include "platform_api/scene/World.h"

namespace net {

constexpr const char* kRootName = "GameMain";
constexpr const char* kRootTag = "GameMain";

// Creates the root object (tagged, kept across scene loads) with
//   UICamera (orthographic over the screen in pixels)
//   UIRoot (canvas, raycaster, scaler, rectangle, event system) / CanvasRoot (filling it)
//     / UpdateScreen (the update screen), UIAttach (the windows, drawn over it)
//   UIRoot_Perspective / UIAttach
// and puts the frame-rate governor and the main component on it, the latter linked to the update
// screen.
platform::SceneObject& SetUpFirstScene(platform::World& world);

}  // namespace net
