// The sets data of an offer's display, as a downloaded campaign carries it:
// refused, or read into the plain values a display template applies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "promotions/engine/PromoSetComponent.h"

using namespace Quillon::PromoSystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto information = PromoSetComponent::ParseSetsData(std::string(fuzz::AsText(data, size)));
  if (!information) return 0;
  for (const auto& [key, value] : *information) (void)key.size(), (void)value.index();
  return 0;
}
