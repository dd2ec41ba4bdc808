#include "platform/PurchasePlugin.h"

#include <mutex>

namespace platform {

namespace {
std::mutex g_mutex;
std::shared_ptr<PurchasePlugin> g_installed;
}  // namespace

std::shared_ptr<PurchasePlugin> PurchasePlugin::Installed() {
  std::lock_guard lock(g_mutex);
  return g_installed;
}

void PurchasePlugin::Install(std::shared_ptr<PurchasePlugin> plugin) {
  std::lock_guard lock(g_mutex);
  g_installed = std::move(plugin);
}

}  // namespace platform
