// The first scene of the client: the root object that lives for the whole run, with the UI root,
// the canvas root, the window attach nodes and the update screen below it, and the main
// component that starts everything.
#pragma once

#include "platform_api/scene/World.h"

namespace client {

constexpr const char* kRootName = "GameMain";
constexpr const char* kRootTag = "GameMain";

// Creates the root object (tagged, kept across scene loads) with
//   UIRoot (canvas, raycaster, scaler, rectangle, event system) / CanvasRoot (filling it)
//     / UIAttach (the windows), UpdateScreen (the update screen)
//   UIRoot_Perspective / UIAttach
// and puts the frame-rate governor and the main component on it, the latter linked to the update
// screen.
platform::SceneObject& SetUpRoot(platform::World& world);

}  // namespace client
