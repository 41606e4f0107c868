// The root object of the client: the one object that lives for the whole run and carries the
// start-up component and the managers.
#pragma once

#include "platform_api/scene/World.h"

namespace client {

constexpr const char* kRootName = "GameMain";
constexpr const char* kRootTag = "GameMain";

// Creates the root object (tagged, kept across scene loads) and puts the start-up component on it.
platform::SceneObject& SetUpRoot(platform::World& world);

}  // namespace client
