// The network subsystem's script binders, one per wrap file.
#pragma once

namespace platform {
class ScriptVm;
}

namespace net {

// The game-server link: "Packet", "NetManager", "GSNetManager" and the delegate types.
void BindNetManager(platform::ScriptVm& vm);
void BindNetworkManager(platform::ScriptVm& vm);
void BindPlatformHelper(platform::ScriptVm& vm);
void BindSDKManager(platform::ScriptVm& vm);

}  // namespace net
