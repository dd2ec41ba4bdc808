// A downloaded promotion bundle's texts: the campaign index, and an offer with the
// triggers it names (here the same text stands for every trigger, so nesting is tried too).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PackageFile.h"
#include "promotions/engine/PromoBundleReader.h"

using namespace Quillon::PromoSystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  if (const auto index = PromoBundleReader::ParsePackageFile(text, "campaigns_info/CampaignsInfo")) {
    (void)index->CampaignIds();
    (void)index->CampaignsToDownload(1767225600);
  }
  const auto offer = PromoBundleReader::ParseOffer(
      text, "campaign/Offer", [&text](const std::string&) -> std::optional<std::string> { return text; });
  if (offer) (void)offer->displayConfigs.size();
  return 0;
}
