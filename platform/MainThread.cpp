#include "platform/MainThread.h"

#include <atomic>

namespace platform {

namespace {

// Static initialisation runs on the process's initial thread.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

} // namespace

std::thread::id MainThread::Id() { return g_mainThread.load(std::memory_order_acquire); }

bool MainThread::IsMainThread() { return std::this_thread::get_id() == Id(); }

void MainThread::SetCurrentAsMain() { g_mainThread.store(std::this_thread::get_id(), std::memory_order_release); }

} // namespace platform
