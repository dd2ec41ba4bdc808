// A stored offer document, as the promotion engine reads it back for an offer
// whose configuration has a trigger of every kind, a nested one among them. It is refused with
// StoredRecordError or read; what is read is written again, and that text
// must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoXml.h"
#include "promotions/engine/TriggerConfig.h"

using namespace Quillon::PromoSystem;

namespace {

const OfferConfig& Config() {
  static const std::shared_ptr<OfferConfig> config = [] {
    auto c = std::make_shared<OfferConfig>();
    c->name = "Fuzzed";
    auto events = std::make_shared<TriggerOnEventConfig>();
    events->activationEventConfig.EventsNames = {"A", "B"};
    auto delta = std::make_shared<TriggerOnDeltaTimeConfig>();
    delta->DeltaTime = 60;
    auto dates = std::make_shared<TriggerOnDateConfig>();
    dates->ActivationDates = {100, 300};
    auto recurring = std::make_shared<TriggerOnRecurringDateConfig>();
    recurring->ActivationDates = {{WeekDay::Monday, 9, 0}};
    c->startTriggerConfig = events;
    c->badgeEndTriggerConfig = delta;
    c->killTriggerConfig = dates;
    c->wakeUpTriggerConfig = recurring;
    c->resetTriggerConfig = events;
    auto nested = std::make_shared<TriggerOnNestedSequencedTriggersConfig>();
    nested->triggerConfigs = {events, delta};
    c->interruptTriggerConfig = nested;
    return c;
  }();
  return *config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string document(fuzz::AsText(data, size));
  std::unique_ptr<Offer> offer;
  try {
    offer = Offer::FromStored(&Config(), document);
  } catch (const StoredRecordError&) {
    return 0;
  }
  const std::string written = offer->ToStored();
  offer.reset();
  std::unique_ptr<Offer> again;
  try {
    again = Offer::FromStored(&Config(), written);
  } catch (const StoredRecordError& error) {
    fuzz::Fail(std::string("a written offer does not read back: ") + error.what());
  }
  if (again->ToStored() != written) fuzz::Fail("a written offer reads back otherwise");
  return 0;
}
