// Registration of the game-server link's script API (wrap_NetManager.cpp).
#pragma once

namespace platform {
class ScriptVm;
}

namespace net {

void BindNetManager(platform::ScriptVm& vm);

}  // namespace net
