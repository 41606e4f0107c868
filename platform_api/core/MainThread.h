// Which thread is the main thread: the one that created the first World (or called
// MarkMainThread). Code that may be called from other threads uses this to queue work instead.
#pragma once

namespace platform {

void MarkMainThread();
bool IsMainThread();

}  // namespace platform
