// The desktop store's product file, read as the store reads it at start-up;
// every product it keeps is asked for its price as a purchase page would.
// The same bytes are read as the store's file of owned purchases.
#include <cstddef>
#include <cstdint>
#include <string>

#include "economy/purchase_flow/InAppProduct.h"
#include "fuzz/FuzzHarness.h"
#include "platform/DesktopPurchasePlugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string error;
  const std::string text(fuzz::AsText(data, size));
  const platform::DesktopStoreCatalogue catalogue = platform::DesktopStoreCatalogue::Parse(text, &error);
  const auto owned = platform::DesktopPurchasePlugin::ParseOwned(text, &error);
  if (owned.size() > platform::kMaxOwned) __builtin_trap();
  for (const platform::PluginTransaction& t : owned) {
    if (t.token.empty() || t.productId.empty()) __builtin_trap();
  }
  if (catalogue.products.size() > platform::DesktopStoreCatalogue::kMaxProducts) __builtin_trap();
  for (const platform::DesktopStoreProduct& product : catalogue.products) {
    if (product.id.empty() || product.id.find('.') != std::string::npos) __builtin_trap();
    const InAppsFlowWrapper::Utils::InAppProduct shown("com.fuzz." + product.id, product.priceString);
    if (shown.DisplayPrice.empty()) __builtin_trap();
  }
  return 0;
}
