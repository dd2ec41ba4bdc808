/*
 * Remembers which tiers have had their promotion activated and which single promotion is requested
 * but not yet active, both in memory and in the shared preferences. TriggerPromoForTier records
 * the request and raises its start event; a later OnPromoActivated with the same id marks the tier
 * as served. OnPomActivation drops the request without marking anything. Stored data is read in
 * Awake, or once the preferences have loaded.
 */
#include "promotions/ReroraTierPromotions.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "config/ConfigurationManager.h"
#include "engine/TypeRegistry.h"
#include "persistence/Mlp.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ReroraPromoEvents.h"

ENGINE_REGISTER_TYPE(ReroraTierPromotions, engine::Behaviour);

using TierPrefs = RYPlayerPref::PlayerPrefWrapper;

void ReroraTierPromotions::Awake() {
  Manager<ReroraTierPromotions>::Awake();
  if (TierPrefs::IsInitialized()) {
    LoadData();
    return;
  }
  // The callback holds a bare this, so OnDestroy must unsubscribe it if the data has not arrived
  // by then.
  waitToken_ = TierPrefs::OnSharedDataLoaded().Subscribe([this] {
    TierPrefs::OnSharedDataLoaded().Unsubscribe(waitToken_);
    // The callback serves once; a zero token tells OnDestroy that nothing is left to remove.
    waitToken_ = 0;
    LoadData();
  });
}

void ReroraTierPromotions::OnDestroy() {
  if (waitToken_ != 0) TierPrefs::OnSharedDataLoaded().Unsubscribe(waitToken_);
  Manager<ReroraTierPromotions>::OnDestroy();
}

std::map<int32_t, bool> ReroraTierPromotions::ParseTriggeredPromosByTierNumber(const std::string& text) {
  std::map<int32_t, bool> served;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the result is an empty map.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) return served;
  for (const auto& [name, value] : parsed.items()) {
    int32_t tier = -1;
    // The whole name must be a number: from {"3":true, "4x":true, "-1":true, "5":1} only tier 3 is
    // kept, since "4x" has a rest, -1 is negative and 1 is no boolean.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), tier);
    // Bad entries are skipped one by one; the rest still count.
    if (error != std::errc() || end != name.data() + name.size() || tier < 0 || !value.is_boolean()) continue;
    served[tier] = value.get<bool>();
  }
  return served;
}

void ReroraTierPromotions::LoadData() {
  triggeredPromosByTierNumber = ParseTriggeredPromosByTierNumber(TierPrefs::GetSharedString(pprefsKey_triggeredPromosByTierNum, ""));
  // -1 stands for no tier requested yet.
  lastRequestedTierPromotion = TierPrefs::GetSharedInt(pprefsKey_lastRequestedTierPromo, -1);
  promoIdWaitingToBeActivated = TierPrefs::GetSharedString(pprefsKey_promoIdWaitingToBeActivated, "");
  loaded_ = true;
}

void ReroraTierPromotions::TriggerPromoForTier(const std::string& promoId, int32_t tierNumber) {
  // One request can wait at a time, so a new one replaces the last. It is recorded and saved
  // before the event is raised, so an activation that follows at once already finds its id
  // waiting.
  promoIdWaitingToBeActivated = promoId;
  lastRequestedTierPromotion = tierNumber;
  TierPrefs::SaveSharedString(pprefsKey_promoIdWaitingToBeActivated, promoId);
  TierPrefs::SaveSharedInt(pprefsKey_lastRequestedTierPromo, tierNumber);
  TierPrefs::SaveSharedData();
  ReroraPromoEvents::TriggerStartEvent(promoId);
}

bool ReroraTierPromotions::HasEverTriggeredPromoForTier(int32_t tierNumber) const {
  const auto found = triggeredPromosByTierNumber.find(tierNumber);
  // An entry stored as false counts the same as no entry.
  return found != triggeredPromosByTierNumber.end() && found->second;
}

void ReroraTierPromotions::OnPromoActivated(const std::string& promoId) {
  if (promoIdWaitingToBeActivated.empty() || promoId != promoIdWaitingToBeActivated) return;
  // The tier comes from the last request, not from the promotion id: after a trigger of some id
  // for tier 4, its activation sets entry 4 to true.
  triggeredPromosByTierNumber[lastRequestedTierPromotion] = true;
  promoIdWaitingToBeActivated.clear();
  SaveTriggered();
  TierPrefs::DeleteSharedKeyIfPresent(pprefsKey_promoIdWaitingToBeActivated);
  TierPrefs::SaveSharedData();
}

void ReroraTierPromotions::OnPomActivation() {
  // With the id gone, a late activation of that promotion returns early and its tier stays
  // unserved.
  promoIdWaitingToBeActivated.clear();
  TierPrefs::DeleteSharedKeyIfPresent(pprefsKey_promoIdWaitingToBeActivated);
  TierPrefs::SaveSharedData();
}

void ReroraTierPromotions::ClearData() {
  triggeredPromosByTierNumber.clear();
  lastRequestedTierPromotion = -1;
  promoIdWaitingToBeActivated.clear();
  // The stored keys go together with the fields; otherwise the next LoadData would bring the old
  // values back.
  TierPrefs::DeleteSharedKeyIfPresent(pprefsKey_triggeredPromosByTierNum);
  TierPrefs::DeleteSharedKeyIfPresent(pprefsKey_lastRequestedTierPromo);
  TierPrefs::DeleteSharedKeyIfPresent(pprefsKey_promoIdWaitingToBeActivated);
  TierPrefs::SaveSharedData();
}

void ReroraTierPromotions::SaveTriggered() {
  nlohmann::json all = nlohmann::json::object();
  // JSON object names are strings, so tiers are written as decimal text that the parser above
  // reads back. Writing the data out is left to the caller's SaveSharedData.
  for (const auto& [tier, served] : triggeredPromosByTierNumber) all[std::to_string(tier)] = served;
  TierPrefs::SaveSharedString(pprefsKey_triggeredPromosByTierNum, all.dump());
}

std::string ReroraTierPromotions::OldLookup(int32_t tierNumber) {
  if (tierNumber == 3) return "STARTERPACK_GL";
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration the threshold is 5, and reaching it is enough: a value of 5.0 gives
  // the high pack, 4.9 the low one. Tier 3 never gets this far.
  const int32_t threshold = config != nullptr ? config->GetGeneralParameter("promoTierpack1MlpThreshold", 5) : 5;
  return Mlp::Value >= static_cast<float>(threshold) ? "TIER_PACK_1_HIGH" : "TIER_PACK_1_LOW";
}
