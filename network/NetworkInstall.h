// Installs the network subsystem into the framework at start-up: the platform bridge, the
// registrar of the network managers, the hot update (Patching on the root object) and the script
// binders. Call once, before the first frame.
#pragma once

namespace net {

void InstallNetworkServices();
// The network subsystem's script binders (also for tools that list the script API).
void AddNetworkScriptBinders();

}  // namespace net
