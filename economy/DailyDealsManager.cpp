/*
 * Keeps the current set of limited-time offers, prices each by how often it was bought and tells
 * the subscribed views what changes. SetupDeals replaces the set and fills a list for positions
 * and a map for ids, both sharing the same DailyOffer objects. Update watches the end time and
 * signals it once per set. A confirmed purchase goes from BoughtResult to CardBoughtUpdate, which
 * raises the session count that the price step and the remaining count read. The per-user marks
 * are compared with the generation timestamp of the installed set.
 */
#include "economy/DailyDealsManager.h"

#include <algorithm>
#include <charconv>

#include "economy/PriceLadder.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(DailyDeals::DailyDealsManager, engine::Behaviour);

namespace DailyDeals {

// The server's counts stay as they arrived; purchases made since then enter through
// boughtInThisSession. With max_buyable 3, remaining 3 and one purchase the step is 1, the second
// entry of the ladder.
size_t DailyOffer::Step() const {
  return offerData ? PriceLadder::Step(offerData->max_buyable, boughtInThisSession, offerData->remaining) : 0;
}

// Price, currency and discount share one step, but their lists may differ in length: each holds
// its own last entry, and an empty one gives the fallback passed here.
int32_t DailyOffer::GetPrice() const { return offerData ? PriceLadder::At(offerData->prizes, Step(), 0) : 0; }

std::string DailyOffer::GetCurrency() const {
  return offerData ? PriceLadder::At(offerData->currencies, Step(), std::string()) : std::string();
}

int32_t DailyOffer::GetDiscount() const { return offerData ? PriceLadder::At(offerData->discounts, Step(), 0) : 0; }

void DailyDealsManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("isDailyDealsAvailable", isDailyDealsAvailable);
}

void DailyDealsManager::Update() {
  if (!thisDailyDealsOffers || dealIsEndingSignalled || GetThisDealRemainingTime() >= 5) return;
  // Raised before the listeners run, so that a listener installing a new set from its callback
  // leaves the signal armed for that set.
  dealIsEndingSignalled = true;
  for (IDealsListener* listener : Listeners()) listener->OnDealsAreEnding();
}

void DailyDealsManager::SetupDeals(const DailyOffers& serverData) {
  // The server sends a duration, so the end is fixed on the running clock at the moment the set is
  // installed.
  dealsEndsAtGameTime = engine::Time::realtimeSinceStartup() + serverData.seconds_remaining;
  dealsGenerationTimestamp = serverData.generation_timestamp;
  thisDailyDealsOffers.emplace();
  DailyDealsOfferDictionaryById.clear();
  for (const auto& data : serverData.offers) {
    // RequestDealUpdate and RequestAllDealUpdate read offerData unchecked and rely on null entries
    // being left out here.
    if (!data) continue;
    auto offer = std::make_shared<DailyOffer>();
    offer->offerData = data;
    offer->index = static_cast<int32_t>(thisDailyDealsOffers->size());
    thisDailyDealsOffers->push_back(offer);
    // If an id comes twice, the list holds both offers while the map points to the later one.
    DailyDealsOfferDictionaryById[data->offerID] = offer;
  }
  dealIsEndingSignalled = false;
  for (IDealsListener* listener : Listeners()) listener->OnDealsChanged();
}

int32_t DailyDealsManager::GetThisDealNumberOfCards() const {
  return thisDailyDealsOffers ? static_cast<int32_t>(thisDailyDealsOffers->size()) : 0;
}

std::shared_ptr<DailyOffer> DailyDealsManager::GetThisDealCard(int32_t offerNumber) const {
  if (!thisDailyDealsOffers || offerNumber < 0 || offerNumber >= GetThisDealNumberOfCards()) return nullptr;
  return (*thisDailyDealsOffers)[static_cast<size_t>(offerNumber)];
}

std::shared_ptr<DailyOffer> DailyDealsManager::GetCurrentOfferById(const std::string& dealId) const {
  auto found = DailyDealsOfferDictionaryById.find(dealId);
  return found == DailyDealsOfferDictionaryById.end() ? nullptr : found->second;
}

// A single offer is not enough. "OLD" is counted too, until GetSpecialOffers has dropped it.
bool DailyDealsManager::AreSpecialOffersAvailable() const { return GetThisDealNumberOfCards() > 1; }

std::vector<std::shared_ptr<DailyOffer>>& DailyDealsManager::GetSpecialOffers() {
  if (!thisDailyDealsOffers) {
    static std::vector<std::shared_ptr<DailyOffer>> none;
    // Callers get a mutable reference, so whatever one of them added to this shared list is
    // removed before the next use.
    none.clear();
    return none;
  }
  auto old = std::find_if(thisDailyDealsOffers->begin(), thisDailyDealsOffers->end(),
                          [](const auto& offer) { return offer->offerData && offer->offerData->offerID == "OLD"; });
  // Only the list loses the offer; the map still finds it, so a purchase of it can still be
  // counted.
  if (old != thisDailyDealsOffers->end()) thisDailyDealsOffers->erase(old);
  return *thisDailyDealsOffers;
}

float DailyDealsManager::GetThisDealRemainingTime() const {
  if (!thisDailyDealsOffers) return -1;
  return dealsEndsAtGameTime - engine::Time::realtimeSinceStartup();
}

bool DailyDealsManager::GetThisDealIsEndingIn5Secs() const {
  return thisDailyDealsOffers && GetThisDealRemainingTime() < 5;
}

void DailyDealsManager::Subscribe(IDealsListener* listener) {
  // The pointer is not owned, so a listener must unsubscribe before it is destroyed. A second
  // subscription is ignored, or each event would reach it twice.
  if (listener != nullptr && std::find(allListeners.begin(), allListeners.end(), listener) == allListeners.end())
    allListeners.push_back(listener);
}

void DailyDealsManager::Unsubscribe(IDealsListener* listener) {
  allListeners.erase(std::remove(allListeners.begin(), allListeners.end(), listener), allListeners.end());
}

void DailyDealsManager::RequestDealUpdate(const std::string& offerID) {
  if (!thisDailyDealsOffers || allListeners.empty()) return;
  // A callback may install a new set, which would pull the list from under this loop; Listeners()
  // is a copy for the same reason.
  const std::vector<std::shared_ptr<DailyOffer>> offers = *thisDailyDealsOffers;
  for (const auto& offer : offers) {
    if (offer->offerData->offerID != offerID) continue;
    for (IDealsListener* listener : Listeners()) listener->OnDealCardUpdated(offerID, offer);
  }
}

void DailyDealsManager::RequestAllDealUpdate() {
  if (!thisDailyDealsOffers || allListeners.empty()) return;
  const std::vector<std::shared_ptr<DailyOffer>> offers = *thisDailyDealsOffers;
  for (const auto& offer : offers)
    for (IDealsListener* listener : Listeners()) listener->OnDealCardUpdated(offer->offerData->offerID, offer);
}

// Looks at the network only; whether the offer has any left is answered by BuyDealCardRequest.
bool DailyDealsManager::TryBuyDeal(const std::string& /*dealId*/) {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool DailyDealsManager::BuyDealCardRequest(const std::string& dealId) {
  const std::shared_ptr<DailyOffer> offer = GetCurrentOfferById(dealId);
  return offer != nullptr && offer->GetCanBeBought();
}

bool DailyDealsManager::BoughtResult(const std::string& purchase_id) {
  if (GetCurrentOfferById(purchase_id) == nullptr) return false;
  CardBoughtUpdate(purchase_id);
  return true;
}

void DailyDealsManager::CardBoughtUpdate(const std::string& ID) {
  // This shared pointer keeps the offer alive through the loop even if a listener replaces the
  // set.
  const std::shared_ptr<DailyOffer> offer = GetCurrentOfferById(ID);
  if (!thisDailyDealsOffers || offer == nullptr) return;
  ++offer->boughtInThisSession;
  for (IDealsListener* listener : Listeners()) listener->OnDealCardUpdated(ID, offer);
}

// ---- per-user marks ----

int64_t DailyDealsManager::ReadMark(const std::string& key) {
  const std::string text = engine::PlayerPrefs::GetString(key);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number that fits 64 bits: "12x" stops before its end and reads as
  // 0, as do empty and overflowing text.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void DailyDealsManager::WriteMark(const std::string& key, int64_t value) {
  engine::PlayerPrefs::SetString(key, std::to_string(value));
  engine::PlayerPrefs::Save();
}

void DailyDealsManager::SaveCurrentDealsGenerationTimestamp(const std::string& forUser) {
  WriteMark(forUser + ppDealTimestamp, dealsGenerationTimestamp);
}

bool DailyDealsManager::isDealNew(const std::string& forUser) const {
  // Tests for difference, not for age, so a set with a lower timestamp than the saved one is new
  // as well.
  return GetSavedDealsGenerationTimestamp(forUser) != dealsGenerationTimestamp;
}

int64_t DailyDealsManager::GetSavedDealsGenerationTimestamp(const std::string& forUser) const {
  return ReadMark(forUser + ppDealTimestamp);
}

void DailyDealsManager::SaveCurrentDealsAsKilled(const std::string& forUser) {
  SaveCurrentDealsAsKilled(forUser, dealsGenerationTimestamp);
}

void DailyDealsManager::SaveCurrentDealsAsKilled(const std::string& forUser, int64_t timestamp) {
  WriteMark(forUser + ppDealKilled, timestamp);
}

bool DailyDealsManager::IsDealKilled(const std::string& forUser) const {
  // The mark hides one set only: with 7 saved, a set stamped 5 is shown again.
  return GetSavedDealsAsKilledTimestamp(forUser) == dealsGenerationTimestamp;
}

int64_t DailyDealsManager::GetSavedDealsAsKilledTimestamp(const std::string& forUser) const {
  return ReadMark(forUser + ppDealKilled);
}

}  // namespace DailyDeals

void DailyDeals::DailyDealsManager::ClearOffers() {
  // Leaves an empty list rather than no list, so GetThisDealRemainingTime goes on counting to the
  // old end instead of giving -1.
  thisDailyDealsOffers.emplace();
  DailyDealsOfferDictionaryById.clear();
}
