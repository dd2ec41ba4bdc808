/*
 * Keeps a process-wide list of requested addresses, with one mutex guarding each access.
 */
#include "platform/UrlOpener.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& Store() {
  static std::vector<std::string> opened;
  return opened;
}

}  // namespace

void UrlOpener::Open(const std::string& address) {
  std::lock_guard<std::mutex> guard(Lock());
  Store().push_back(address);
}

std::vector<std::string> UrlOpener::Opened() {
  std::lock_guard<std::mutex> guard(Lock());
  // The copy is made while the lock is held, so the caller's list is unaffected by later calls.
  return Store();
}

void UrlOpener::Reset() {
  std::lock_guard<std::mutex> guard(Lock());
  Store().clear();
}

}  // namespace platform
