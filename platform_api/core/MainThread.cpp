/*
 * Keeps one atomic thread id, set during static initialisation and replaced by MarkMainThread, for
 * IsMainThread to compare with the caller's.
 */
#include "platform_api/core/MainThread.h"

#include <atomic>
#include <thread>

namespace platform {
namespace {
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
}

void MarkMainThread() { g_mainThread.store(std::this_thread::get_id()); }

bool IsMainThread() { return g_mainThread.load() == std::this_thread::get_id(); }

}  // namespace platform
