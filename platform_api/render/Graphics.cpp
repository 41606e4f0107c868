#include "platform_api/render/Graphics.h"

#include "platform_api/scene/World.h"

namespace platform {

Graphics& Graphics::Of(World& world) { return world.Service<Graphics>(); }

}  // namespace platform
