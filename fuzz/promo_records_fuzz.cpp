// The promotions' records as the stores hand them back (a store's file can
// hold anything): the lobby button's activation times, the served tiers and
// the activation counts read only their well-formed entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "promotions/ActivatedPromosRecords.h"
#include "promotions/LobbyButtonPersistence.h"
#include "promotions/ReroraTierPromotions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  for (const auto& [id, at] : Vel_LobbyButton::LobbyButtonPersistence::ParseSeenPromos(text))
    if (id.empty()) fuzz::Fail("an activation time without a promotion id");
  for (const auto& [tier, served] : ReroraTierPromotions::ParseTriggeredPromosByTierNumber(text))
    if (tier < 0) fuzz::Fail("a served tier below 0");
  for (const auto& [id, count] : ActivatedPromosRecords::ParseActivations(text))
    if (id.empty() || count < 0) fuzz::Fail("an activation count without an id or below 0");
  const auto waiting = ActivatedPromosRecords::ParseWaitingForDeactivation(text);
  for (size_t i = 0; i < waiting.size(); ++i)
    if (std::find(waiting.begin() + static_cast<std::ptrdiff_t>(i) + 1, waiting.end(), waiting[i]) != waiting.end())
      fuzz::Fail("a promotion waits for its deactivation twice");
  return 0;
}
